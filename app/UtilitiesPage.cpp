#include "UtilitiesPage.h"

#include "page/ResultPage.h"

#include <QUrl>

namespace tamsel::app {

const QStringList& UtilityCaptions() {
    static const QStringList captions =
        QString::fromUtf8("IP地址查询 手机号码 度量衡计算 世界时间 邮编电话 mp3下载搜索 "
                          "天气预报 电视节目 列车时刻 天气预报 新车报价 学历查询 "
                          "网站排行 本机 IP 在线地图 周公解梦 翻译在线 外汇牌价 "
                          "万年历查询 妇女安全期 股票行情 网页加解密 英汉翻译 网上算命 "
                          "网站排名 所得税计算 在线杀毒 客运时刻表 生肖属相 智能计算器 "
                          "星座查询 中国黄历 电话区号 身份证号码 域名查询 在线词典 "
                          "体育彩票 营养成分 标准体重 疾病查询 展会查询 身份证号码 "
                          "福利彩票 外汇牌价 手机报价 汽车报价 农产品价格 引经据典")
            .replace(QStringLiteral("本机 IP"), QStringLiteral("本机\u00a0IP"))
            .split(u' ')
            .replaceInStrings(QStringLiteral("\u00a0"), QStringLiteral(" "));
    return captions;
}

QString UtilityAddress(const QString& caption) {
    // Each tool is found through a web search for its name: the addresses of
    // single tool sites come and go, the search keeps answering.
    QUrl url(QStringLiteral("https://www.baidu.com/s"));
    url.setQuery(QStringLiteral("wd=") + QString::fromUtf8(QUrl::toPercentEncoding(caption)));
    return url.toString(QUrl::FullyEncoded);
}

QStringList UtilitiesPage() {
    QStringList page;
    page << QStringLiteral("<html>") << QStringLiteral("<head>")
         << QStringLiteral("<meta http-equiv=\"Content-Language\" content=\"zh-cn\">")
         << QStringLiteral("<meta name=\"description\" content=\"Tamsel算命 实用功能\">")
         << QStringLiteral(
                "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">")
         << QStringLiteral("<title>IP地址查询</title>")
         << QStringLiteral("<base target=\"_blank\">") << QStringLiteral("<style>")
         << QStringLiteral("BODY {") << QStringLiteral("SCROLLBAR-FACE-COLOR:#eeeeee;")
         << QStringLiteral("SCROLLBAR-3DLIGHT-COLOR:#eeeeee;")
         << QStringLiteral("SCROLLBAR-DARKSHADOW-COLOR:#eeeeee;")
         << QStringLiteral("SCROLLBAR-BASE-COLOR:#eeeeee") << QStringLiteral("}")
         << QStringLiteral("A:link { color: #000000; text-decoration: none }")
         << QStringLiteral("A:visited { color: #000000; text-decoration: none }")
         << QStringLiteral("A:active { color: #000000; text-decoration: none }")
         << QStringLiteral("A:hover { color: #000000; text-decoration: none }")
         << QStringLiteral("A { cursor: pointer }") << QStringLiteral("TD { padding: 0 }")
         << QStringLiteral("TD { font-size: 9pt }") << QStringLiteral("</style>")
         << QStringLiteral("</head>")
         << QStringLiteral("<body topmargin=\"0\" leftmargin=\"0\" style=\"margin: 0\">")
         << QStringLiteral("<!-- 实用功能：每个链接在新的浏览器窗口中打开 -->")
         << QStringLiteral("<div align=\"left\">")
         << QStringLiteral("<table width=\"433\" height=\"184\" cellspacing=\"1\" border=\"1\" "
                           "bgcolor=\"#CDE4CF\" bordercolorlight=\"#008000\" "
                           "bordercolordark=\"#FFFFFF\" style=\"border-color: #008000\">");
    const QStringList& captions = UtilityCaptions();
    for (int row = 0; row < 8; ++row) {
        page << QStringLiteral("  <!-- %1 -->").arg(row + 1) << QStringLiteral("  <tr>");
        for (int col = 0; col < 6; ++col) {
            const QString& caption = captions.at(row * 6 + col);
            page << QStringLiteral("    <td width=\"%1\" height=\"%2\" align=\"center\">")
                        .arg(col == 0 ? 71 : 72)
                        .arg(row < 3 ? 43 : 44)
                 << QStringLiteral("      <a href=\"%1\">%2</a>")
                        .arg(UtilityAddress(caption), page::HtmlEscape(caption))
                 << QStringLiteral("    </td>");
        }
        page << QStringLiteral("  </tr>");
    }
    page << QStringLiteral("</table>") << QStringLiteral("</div>");
    // The colours and the script that keeps the context menu and the right and
    // middle buttons away, as on every result page.
    page << page::PageStyleBlock().mid(1, 48);
    page << QStringLiteral("</body>") << QStringLiteral("</html>");
    return page;
}

} // namespace tamsel::app
