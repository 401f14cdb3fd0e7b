#include "NameGenerator.h"

#include "FiveGrid.h"
#include "NameSuggestion.h"
#include "data/ReferenceDb.h"

#include <set>

namespace tamsel::readings {
namespace {

// 百家姓: the single surnames in common use, then the first characters of the
// compound surnames (欧阳 司马 上官 诸葛 东方 皇甫 尉迟 公孙 慕容 长孙 宇文
// 司徒 令狐 夏侯 端木 轩辕 南宫 闻人 赫连 呼延 独孤 西门 百里 澹台 万俟).
const QString kSurnames = QStringLiteral(
    "赵钱孙李周吴郑王冯陈褚卫蒋沈韩杨朱秦尤许何吕施张孔曹严华金魏陶姜戚谢邹喻柏水窦章云苏潘葛"
    "奚范彭郎鲁韦昌马苗凤花方俞任袁柳酆鲍史唐费廉岑薛雷贺倪汤滕殷罗毕郝邬安常乐于时傅皮卞齐康"
    "伍余元卜顾孟平黄和穆萧尹姚邵湛汪祁毛禹狄米贝明臧计伏成戴谈宋茅庞熊纪舒屈项祝董梁杜阮蓝闵"
    "席季麻强贾路娄危江童颜郭梅盛林刁钟徐邱骆高夏蔡田樊胡凌霍虞万支柯昝管卢莫经房裘缪干解应宗"
    "丁宣贲邓郁单杭洪包诸左石崔吉钮龚程嵇邢滑裴陆荣翁荀羊於惠甄曲家封芮羿储靳汲邴糜松井段富巫"
    "乌焦巴弓牧隗山谷车侯宓蓬全郗班仰秋仲伊宫宁仇栾暴甘钭厉戎祖武符刘景詹束龙叶幸司韶郜黎蓟薄"
    "印宿白怀蒲邰从鄂索咸籍赖卓蔺屠蒙池乔阴胥能苍双闻莘党翟谭贡劳逄姬申扶堵冉宰郦雍却璩桑桂濮"
    "牛寿通边扈燕冀郏浦尚农温别庄晏柴瞿阎充慕连茹习宦艾鱼容向古易慎戈廖庾终暨居衡步都耿满弘匡"
    "国文寇广禄阙东欧殳沃利蔚越夔隆师巩厍聂晁勾敖融冷訾辛阚那简饶空曾毋沙乜养鞠须丰巢关蒯相查"
    "后荆红游竺权逯盖益桓公仉督岳帅缑亢况郈有琴归海晋楚闫法汝鄢涂钦商牟佘佴伯赏墨哈谯笪年爱阳"
    "佟覃付代练兰闫母肖庹衣"
    "欧司上诸皇尉慕长宇令端轩南赫呼独西百澹");

// Name characters of good meaning, by gender.
const QString kMaleCharacters = QStringLiteral(
    "浩宇轩然泽博文杰明俊伟涛鹏辉磊强军斌勇毅峰成康健睿哲思远航昊晨阳瑞祥安宁正德仁义智信忠诚"
    "华国志荣凯林森山海嘉豪乐永恒昌盛廷彬铭翔瀚宏锦骏子天立川中逸飞卓越鸿达振兴家建");
const QString kFemaleCharacters = QStringLiteral(
    "欣怡婷雅静琳雪梅兰芳丽娟秀慧敏颖悦璐瑶琪萱涵菲晴妍蕾佳蓉莹倩婉淑玲珊月清诗梦雨霞燕青美嘉"
    "可心宁安若馨芸艺洁思语彤薇春秋蕊晓丹虹媛娜文素");

int Reduce81(int n) {
    return n > 81 ? n - 81 : n;
}

QString Element(int grid) {
    return ElementOfDigit(grid % 10);
}

} // namespace

QString NameServiceTitle() {
    return QStringLiteral("名典在线神算") + QString::fromUtf16(kNameServiceDomain) +
           QStringLiteral("--姓名产生器");
}

QString NameServiceStartMarker() {
    return QStringLiteral("名典在线神算") + QString::fromUtf16(kNameServiceDomain) +
           QStringLiteral("---姓名产生器 ");
}

QString NameServiceEndMarker() {
    return QStringLiteral("[取名服务]\u3000  [改名服务]\u3000  [取(改)名申请]\u3000  [请你留言]   ");
}

bool IsKnownSurname(const QString& surname) {
    return surname.size() == 1 && kSurnames.contains(surname);
}

QString GradeOf(const QString& reading) {
    if (!reading.startsWith(u'【'))
        return {};
    const qsizetype end = reading.indexOf(u'】');
    return end > 1 ? reading.mid(1, end - 1) : QString{};
}

NameGenerator::NameGenerator(const ReferenceDb& db) : db_(db) {}

int NameGenerator::Strokes(const QString& character) const {
    bool ok = false;
    const int n = db_.Lookup(ReferenceDb::Form::CharacterStrokes, character).toInt(&ok);
    return ok ? n : 0;
}

const std::map<int, QStringList>& NameGenerator::CharactersByStrokes(NameGender gender) const {
    std::lock_guard lock(mutex_);
    const int key = gender == NameGender::Male ? 0 : 1;
    auto it = byStrokes_.find(key);
    if (it != byStrokes_.end())
        return it->second;
    std::map<int, QStringList> m;
    const QString& chars = gender == NameGender::Male ? kMaleCharacters : kFemaleCharacters;
    for (const QChar c : chars) {
        const QString ch{c};
        const int n = Strokes(ch);
        if (n > 0 && !m[n].contains(ch))
            m[n].append(ch);
    }
    return byStrokes_.emplace(key, std::move(m)).first->second;
}

NameProposal NameGenerator::Propose(const QString& surname, NameGender gender, int count) const {
    const std::pair<int, QString> key{(gender == NameGender::Male ? 0 : 1) * 1000 + count, surname};
    if (IsKnownSurname(surname)) {
        std::lock_guard lock(mutex_);
        const auto it = answers_.find(key);
        if (it != answers_.end())
            return it->second;
    }
    NameProposal p;
    p.surname = surname;
    if (!IsKnownSurname(surname)) {
        p.error = QStringLiteral("“%1”不是常见的中华姓氏用字，请输入正确的姓氏（复姓只输入第一个字）。")
                      .arg(surname);
        return p;
    }
    p.surnameStrokes = Strokes(surname);
    if (p.surnameStrokes <= 0) {
        p.error = QStringLiteral("查不到“%1”的笔划数。").arg(surname);
        return p;
    }
    const int s = p.surnameStrokes;
    const QStringList combinations = SplitCombinations(
        db_.Lookup(ReferenceDb::Form::NameStrokes, QString::number(s)));
    const auto& chars = CharactersByStrokes(gender);

    // Each good stroke combination in the database's order, one name per
    // combination a round, the characters taken in turn so the rounds differ;
    // the surname decides where the turn starts.
    const int seed = static_cast<int>(surname.at(0).unicode());
    std::set<QString> taken;
    for (int round = 0; round < 8 && static_cast<int>(p.names.size()) < count; ++round) {
        for (const QString& combo : combinations) {
            if (static_cast<int>(p.names.size()) >= count)
                break;
            bool okA = false, okB = false;
            const int a = combo.left(2).toInt(&okA);
            const int b = combo.mid(2, 2).toInt(&okB);
            const auto ia = chars.find(a);
            const auto ib = chars.find(b);
            if (!okA || !okB || ia == chars.end() || ib == chars.end())
                continue;
            const QStringList& la = ia->second;
            const QStringList& lb = ib->second;
            const QString c1 = la.at((seed + round) % la.size());
            const QString c2 = lb.at((seed / 7 + 2 * round + 1) % lb.size());
            const QString given = c1 + c2;
            if (c1 == c2 || c1 == surname || c2 == surname || taken.contains(given))
                continue;
            taken.insert(given);

            ProposedName n;
            n.given = given;
            n.heaven = s + 1;
            n.person = s + a;
            n.earth = a + b;
            n.outer = b + 1;
            n.total = Reduce81(s + a + b);
            n.sancai = Element(n.heaven) + Element(n.person) + Element(n.earth);
            n.sancaiGrade = GradeOf(db_.Lookup(ReferenceDb::Form::Sancai, n.sancai));
            n.totalGrade = GradeOf(db_.Lookup(ReferenceDb::Form::EightyOne, QString::number(n.total)));
            p.names.push_back(n);
        }
    }
    if (p.names.empty())
        p.error = QStringLiteral("没有找到适合姓“%1”的吉祥笔划组合。").arg(surname);
    std::lock_guard lock(mutex_);
    answers_.emplace(key, p);
    return p;
}

QStringList NameGenerator::ReplyLines(const NameProposal& proposal, NameGender gender) {
    QStringList lines;
    if (!proposal.error.isEmpty()) {
        lines << QStringLiteral("出现错误：") + proposal.error;
        return lines;
    }
    lines << QStringLiteral("姓氏：%1（%2划）　性别：%3　为您推荐以下%4个名字：")
                 .arg(proposal.surname)
                 .arg(proposal.surnameStrokes)
                 .arg(gender == NameGender::Male ? QStringLiteral("男") : QStringLiteral("女"))
                 .arg(proposal.names.size());
    int i = 0;
    for (const ProposedName& n : proposal.names) {
        lines << QStringLiteral("%1. %2%3　天格%4 人格%5 地格%6 外格%7 总格%8　三才%9（%10）　总格评%11")
                     .arg(++i)
                     .arg(proposal.surname, n.given)
                     .arg(n.heaven)
                     .arg(n.person)
                     .arg(n.earth)
                     .arg(n.outer)
                     .arg(n.total)
                     .arg(n.sancai, n.sancaiGrade, n.totalGrade);
    }
    return lines;
}

} // namespace tamsel::readings
