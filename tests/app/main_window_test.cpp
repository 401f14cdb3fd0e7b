// The main window through its controls: start-up, the profile, the views, the
// result page and its outputs, the saved inputs, skins and the utilities page.

#include "app/Application.h"
#include "app/ClickSound.h"
#include "app/Skins.h"
#include "app/Unit1.h"
#include "app/Unit5.h"
#include "app/Unit7.h"
#include "app/UtilitiesPage.h"
#include "app/Widgets.h"
#include "data/DataPaths.h"
#include "data/Gbk.h"
#include "data/IniFile.h"
#include "page/ResultPage.h"
#include "tests/support/WindowSession.h"
#include "web/Messages.h"
#include "web/Unit3.h"
#include "web/Unit4.h"
#include "web/Unit6.h"
#include "web/Unit8.h"
#include "web/Unit9.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>
#include <QWebEngineView>
#include <memory>

using namespace tamsel;
using namespace tamsel::testing;

namespace {

// Receives what the desktop would open.
class DesktopCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() { qunsetenv("TAMSEL_DATA_DIR"); }

    void startUpPreparesTheWindow();
    void birthChartWindowAsDesignedWhenFirstShown();
    void hiddenPanelsMadeWhenFirstNeeded();
    void closingWhileThePageIsKeptLeavesNothingBehind();
    void missingDatabase();
    void damagedDatabase();
    void nameFilterSwallowsSpaceDigitsAndLetters_data();
    void nameFilterSwallowsSpaceDigitsAndLetters();
    void nameCheckOnLeaving_data();
    void nameCheckOnLeaving();
    void buttonClickChecksTheNameFirstButEnterDoesNot();
    void togglesTurnCaptions_data();
    void togglesTurnCaptions();
    void viewSwitching();
    void commandButtonLiesOverTheGameButton();
    void resultPageFileAndShownCopy();
    void printingGoesToThePrinter();
    void printingWithoutPrinterSaysSo();
    void textAndHtmlOutput();
    void textOutputNamesThatAreNoFileNames_data();
    void textOutputNamesThatAreNoFileNames();
    void cleanUpOnClose();
    void savedInputsRoundTrip();
    void settingsWithOnlyTheSectionHeader();
    void settingsThatCannotBeWritten();
    void skinsRestyleEveryWindowAndScreenshots();
    void missingSkinChangesNothing();
    void utilitiesPageLinksOpenOnTheDesktop();
    void rightButtonPressesReachNoWindow();
    void errorBoxFullStopRule_data();
    void errorBoxFullStopRule();
    void popupMenus();
    void makerLinks();
    void browserShowsLocalFilesAsGbkHtml_data();
    void browserShowsLocalFilesAsGbkHtml();
    void browserFillsAndSubmitsForms();
};

void MainWindowTest::startUpPreparesTheWindow() {
    Session session({}, Settings(kGoodSettings));
    TForm1& form = session.Start();
    const app::WindowRegistry& windows = form.windows();
    QCOMPARE(form.windowTitle(), S("Tamsel算命 V2005 build 11.01"));
    QCOMPARE(form.size(), QSize(606, 439));
    QVERIFY(session.messages.isEmpty());
    QVERIFY(form.hasDatabase());
    // The start time is now; the saved date was applied over it.
    QCOMPARE(form.StartTime.date(), QDate::currentDate());
    QCOMPARE(Control<QDateEdit>(form, "DateTimePicker1")->date(), QDate(1984, 2, 2));
    QCOMPARE(Control<QListWidget>(form, "FlatListBox1")->currentRow(), 0);
    // The page view with the utilities page, its copy saved as temp.html.
    QVERIFY(Control<tamsel::web::Browser>(form, "WebBrowser1")->isVisible());
    QVERIFY(!Control<QFrame>(form, "FlatPanel1")->isVisible() &&
            !Control<QFrame>(form, "FlatPanel7")->isVisible());
    QCOMPARE(Control<tamsel::web::Browser>(form, "WebBrowser1")->Url().path(),
             session.File(S("zerk.dcu")));
    QCOMPARE(Control<tamsel::web::Browser>(form, "WebBrowser1")->Title(), S("IP地址查询"));
    QVERIFY(gbk::Decode(ReadBytes(session.File(S("temp.html")))).contains(S("身份证号码")));
    // The secondary windows exist, hidden, with their captions.
    const QList<QPair<QWidget*, QString>> secondary = {
        {windows.form3(), S("查看万年历")},
        {windows.form4(), S("Tamsel算命今日黄历")},
        {windows.form5(), S("Tamsel算命-科学育儿")},
        {windows.form6(), S("Tamsel算命 - 姻缘注定")},
        {windows.form7(), S("中国古代胎儿性别鉴定")},
        {windows.form8(), S("命造简批")},
        {windows.form9(), S("Tamsel起名")}};
    for (const auto& [window, caption] : secondary) {
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), caption);
        QVERIFY(!window->isVisible());
    }
    // A window that shows a page is the only one of its kind that the
    // features rely on having been created before FormShow: the date today
    // when there is no saved date is covered by the next case.
}

void MainWindowTest::damagedDatabase() {
    QTemporaryDir data;
    QVERIFY(WriteBytes(data.filePath(S("ssdata.dat")), "this is no database at all"));
    Session session(data.path(), Settings(kGoodSettings));
    TForm1& form = session.Start(false);
    QCOMPARE(session.messages.size(), 1);
    QCOMPARE(session.messages.first().icon, QMessageBox::Critical);
    QVERIFY(!form.hasDatabase());
    QVERIFY(!Control<tamsel::web::Browser>(form, "WebBrowser1")->isVisible());
    web::RunHandler(&form, [&] { form.Database().Lookup(ReferenceDb::Form::EightyOne, S("1")); });
    QCOMPARE(session.messages.last().text, S("缺少连接或连接字符串."));
}

void MainWindowTest::birthChartWindowAsDesignedWhenFirstShown() {
    Session session({}, Settings(kGoodSettings));
    TForm8& w = *session.Start().windows().form8();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The controls in the tab chain in the order of the design, the browser
    // last, whenever they were made.
    const QStringList designed = {S("Edit2"),     S("ComboBox5"), S("ComboBox1"), S("ComboBox2"),
                                  S("ComboBox3"), S("ComboBox4"), S("ComboBox8"), S("ComboBox6"),
                                  S("ComboBox7"), S("Button4"),   S("Memo2"),     S("WebBrowser2")};
    QStringList chain;
    for (QWidget* at = w.nextInFocusChain(); at != &w; at = at->nextInFocusChain())
        if (designed.contains(at->objectName()) && !chain.contains(at->objectName()))
            chain << at->objectName();
    QCOMPARE(chain, designed);
    // The reading lies over the browser, which the user never sees.
    const QPoint middle = w.WebBrowser2->geometry().center();
    QWidget* top = w.FlatPanel1->childAt(middle);
    QVERIFY(top && (top == w.Memo2 || w.Memo2->isAncestorOf(top)));
    // The designed first texts (shown without the main window's profile).
    const QList<QPair<QWidget*, QString>> texts = {
        {w.Edit2, S("张三")},      {w.ComboBox5, S("男")},
        {w.ComboBox1, S("2010")},  {w.ComboBox2, S("1")},
        {w.ComboBox3, S("1")},     {w.ComboBox4, S("1")},
        {w.ComboBox8, S("0")},     {w.ComboBox6, S("不换算（北京时间）")},
        {w.ComboBox7, S("早子时")}};
    for (const auto& [control, text] : texts) {
        auto* box = qobject_cast<QComboBox*>(control);
        QCOMPARE(box ? box->currentText() : qobject_cast<QLineEdit*>(control)->text(), text);
    }
    QVERIFY(w.Memo2->toPlainText().isEmpty());
}

void MainWindowTest::hiddenPanelsMadeWhenFirstNeeded() {
    const QRect whole(0, 0, 454, 365);
    {
        // Used before the first page: made then, in place and shown.
        Session session({}, Settings(kGoodSettings));
        session.windows = std::make_unique<app::Windows>();
        TForm1& form = session.windows->main();
        form.show();
        QVERIFY(!form.findChild<QFrame*>(S("FlatPanel1")));
        QVERIFY(!form.findChild<QFrame*>(S("FlatPanel7")));
        QTest::mouseClick(Control<QToolButton>(form, "FlatButton12"), Qt::LeftButton);
        QFrame* names = Control<QFrame>(form, "FlatPanel1");
        QVERIFY(names->isVisible());
        QCOMPARE(names->geometry(), whole);
        QCOMPARE(names->parentWidget(), Control<QFrame>(form, "FlatPanel2"));
        QVERIFY(Control<QListWidget>(form, "FlatListBox1")->count() > 0);
        QVERIFY(!Control<tamsel::web::Browser>(form, "WebBrowser1")->isVisible());
        QTest::mouseClick(Control<QToolButton>(form, "FlatButton7"), Qt::LeftButton);
        QFrame* gender = Control<QFrame>(form, "FlatPanel7");
        QVERIFY(gender->isVisible());
        QVERIFY(!names->isVisible());
        QCOMPARE(gender->geometry(), whole);
        QVERIFY(session.messages.isEmpty());
    }
    {
        // Not used: made once the first page has been shown, still hidden,
        // the first stroke combination chosen.
        Session session({}, Settings(kGoodSettings));
        session.windows = std::make_unique<app::Windows>();
        TForm1& form = session.windows->main();
        QSignalSpy saved(&form, &TForm1::ShownPageSaved);
        form.show();
        QVERIFY(saved.wait(20000));
        QVERIFY(WaitFor([&] {
            return form.findChild<QFrame*>(S("FlatPanel1")) &&
                   form.findChild<QFrame*>(S("FlatPanel7"));
        }));
        QVERIFY(!Control<QFrame>(form, "FlatPanel1")->isVisible());
        QVERIFY(!Control<QFrame>(form, "FlatPanel7")->isVisible());
        QCOMPARE(Control<QListWidget>(form, "FlatListBox1")->currentRow(), 0);
        QVERIFY(Control<tamsel::web::Browser>(form, "WebBrowser1")->isVisible());
    }
}

void MainWindowTest::closingWhileThePageIsKeptLeavesNothingBehind() {
    // The windows close while the first page's copy is being written: the
    // unfinished copy reports to a closing window, and nothing it sets off
    // may run once the windows are gone (the next run of the program in this
    // process would meet it).
    Session session({}, Settings(kGoodSettings));
    session.windows = std::make_unique<app::Windows>();
    TForm1& form = session.windows->main();
    bool closed = false;
    QObject::connect(Control<tamsel::web::Browser>(form, "WebBrowser1"),
                     &tamsel::web::Browser::DocumentComplete, qApp, [&] {
                         QMetaObject::invokeMethod(
                             qApp,
                             [&] {
                                 session.Stop();
                                 closed = true;
                             },
                             Qt::QueuedConnection);
                     });
    form.show();
    QVERIFY(WaitFor([&] { return closed; }, 20000));
    Pause(300);
    // A new run in the same process starts and shows its page.
    TForm1& again = session.Start();
    QVERIFY(again.isVisible());
    QCOMPARE(Control<tamsel::web::Browser>(again, "WebBrowser1")->Title(), S("IP地址查询"));
}

void MainWindowTest::missingDatabase() {
    QTemporaryDir emptyData;
    Session session(emptyData.path(), Settings(kGoodSettings));
    TForm1& form = session.Start(false);
    // One message at start; the window opens without a page.
    QCOMPARE(session.messages.size(), 1);
    QVERIFY(session.messages.first().text.contains(S("ssdata.dat")));
    QVERIFY(form.isVisible());
    QVERIFY(!Control<tamsel::web::Browser>(form, "WebBrowser1")->isVisible());
    QVERIFY(!QFile::exists(session.File(S("zerk.dcu"))));
    // The saved inputs are still loaded.
    QCOMPARE(Control<QLineEdit>(form, "FlatEdit1")->text(), S("李四"));
    // Every look-up then fails with the connection error.
    web::RunHandler(&form,
                    [&] { form.Database().Lookup(ReferenceDb::Form::CharacterStrokes, S("王")); });
    QCOMPARE(session.messages.size(), 2);
    QCOMPARE(session.messages.last().text, S("缺少连接或连接字符串."));
    QCOMPARE(session.messages.last().icon, QMessageBox::Critical);
}

void MainWindowTest::nameFilterSwallowsSpaceDigitsAndLetters_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("letters") << S("abzAZ") << S("");
    QTest::newRow("digits") << S("0159") << S("");
    QTest::newRow("space") << S(" ") << S("");
    QTest::newRow("chinese among them") << S("a王5 小Z明") << S("王小明");
    QTest::newRow("punctuation passes") << S("王，-明") << S("王，-明");
}

void MainWindowTest::nameFilterSwallowsSpaceDigitsAndLetters() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    Session session({}, Settings(kGoodSettings));
    TForm1& form = session.Start(false);
    Control<QLineEdit>(form, "FlatEdit1")->clear();
    Control<QLineEdit>(form, "FlatEdit1")->setFocus();
    TypeText(Control<QLineEdit>(form, "FlatEdit1"), typed);
    QCOMPARE(Control<QLineEdit>(form, "FlatEdit1")->text(), kept);
}

void MainWindowTest::nameCheckOnLeaving_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("after");
    QTest::newRow("five characters keep four") << S("王小明张三") << S("王小明张");
    QTest::newRow("four characters stay") << S("欧阳小明") << S("欧阳小明");
    QTest::newRow("one character stays") << S("王") << S("王");
    QTest::newRow("empty") << S("") << S("输入有误");
    QTest::newRow("one single byte") << S("-") << S("输入有误");
    QTest::newRow("two single bytes") << S("-,") << S("-,");
    // The eighth byte is the first half of 张: the whole character goes.
    QTest::newRow("never inside a character") << S("-王小明张") << S("-王小明");
}

void MainWindowTest::nameCheckOnLeaving() {
    QFETCH(QString, name);
    QFETCH(QString, after);
    Session session({}, Settings(kGoodSettings));
    TForm1& form = session.Start(false);
    Control<QLineEdit>(form, "FlatEdit1")->setFocus();
    QVERIFY(Control<QLineEdit>(form, "FlatEdit1")->hasFocus());
    Control<QLineEdit>(form, "FlatEdit1")->setText(name);
    Control<QPushButton>(form, "FlatButton1")->setFocus(); // the focus leaves the name
    QCOMPARE(Control<QLineEdit>(form, "FlatEdit1")->text(), after);
    QVERIFY(session.messages.isEmpty());
}

void MainWindowTest::buttonClickChecksTheNameFirstButEnterDoesNot() {
    Session session({}, Settings(kGoodSettings));
    TForm1& form = session.Start();
    const int clicks = form.clickSound()->playCount();
    Control<QLineEdit>(form, "FlatEdit1")->setFocus();
    Control<QLineEdit>(form, "FlatEdit1")->setText(S("王小明张三"));
    // Enter runs the name analysis on the name as typed.
    QTest::keyClick(Control<QLineEdit>(form, "FlatEdit1"), Qt::Key_Return);
    QCOMPARE(form.clickSound()->playCount(), clicks + 1);
    QCOMPARE(Control<QLineEdit>(form, "FlatEdit1")->text(), S("王小明张三"));
    QVERIFY(Control<QLineEdit>(form, "FlatEdit1")->hasFocus());
    // A click on the button takes the focus first: the check runs before.
    QString nameSeen;
    form.connect(Control<QToolButton>(form, "FlatButton3"), &QToolButton::clicked, &form,
                 [&] { nameSeen = Control<QLineEdit>(form, "FlatEdit1")->text(); });
    QTest::mouseClick(Control<QToolButton>(form, "FlatButton3"), Qt::LeftButton);
    QCOMPARE(nameSeen, S("王小明张"));
    QCOMPARE(form.clickSound()->playCount(), clicks + 2);
}

void MainWindowTest::togglesTurnCaptions_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("男") << S("FlatButton1") << S("男") << S("女");
    QTest::newRow("女") << S("FlatButton1") << S("女") << S("男");
    QTest::newRow("empty gender") << S("FlatButton1") << S("") << S("男");
    QTest::newRow("other gender") << S("FlatButton1") << S("x") << S("男");
    QTest::newRow("单姓") << S("FlatButton2") << S("单姓") << S("复姓");
    QTest::newRow("复姓") << S("FlatButton2") << S("复姓") << S("单姓");
    QTest::newRow("empty surname") << S("FlatButton2") << S("") << S("单姓");
}

void MainWindowTest::togglesTurnCaptions() {
    QFETCH(QString, button);
    QFETCH(QString, before);
    QFETCH(QString, after);
    Session session({}, Settings(kGoodSettings));
    TForm1& form = session.Start(false);
    auto* toggle = form.findChild<QPushButton*>(button);
    QVERIFY(toggle);
    toggle->setText(before);
    const int clicks = form.clickSound()->playCount();
    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(toggle->text(), after);
    QCOMPARE(form.clickSound()->playCount(), clicks); // toggles are silent
}

void MainWindowTest::viewSwitching() {
    Session session({}, Settings(kGoodSettings));
    TForm1& form = session.Start();
    const QRect whole(0, 0, 454, 365);
    auto only = [&](QWidget* shown) {
        for (QWidget* view :
             {static_cast<QWidget*>(Control<tamsel::web::Browser>(form, "WebBrowser1")),
              static_cast<QWidget*>(Control<QFrame>(form, "FlatPanel1")),
              static_cast<QWidget*>(Control<QFrame>(form, "FlatPanel7"))}) {
            if (view->isVisible() != (view == shown)) return false;
        }
        return shown->geometry() == whole;
    };
    QTest::mouseClick(Control<QToolButton>(form, "FlatButton12"), Qt::LeftButton);
    QVERIFY(only(Control<QFrame>(form, "FlatPanel1")));
    QTest::mouseClick(Control<QToolButton>(form, "FlatButton7"), Qt::LeftButton);
    QVERIFY(only(Control<QFrame>(form, "FlatPanel7")));
    // "转换到实用功能" from the gender panel: back to the page view.
    QSignalSpy saved(&form, &TForm1::ShownPageSaved);
    Control<tamsel::app::SideBarMenu>(form, "PopupMenu2")
        ->findChild<QAction*>(S("MenuItem1"))
        ->trigger();
    QVERIFY(only(Control<tamsel::web::Browser>(form, "WebBrowser1")));
    QVERIFY(saved.wait(20000));
    QCOMPARE(Control<tamsel::web::Browser>(form, "WebBrowser1")->Title(), S("IP地址查询"));
}

void MainWindowTest::commandButtonLiesOverTheGameButton() {
    Session session({}, Settings(kGoodSettings));
    TForm1& form = session.Start(false);
    const app::WindowRegistry& windows = form.windows();
    QCOMPARE(Control<QToolButton>(form, "FlatButton9")->geometry(), QRect(8, 253, 60, 56));
    QCOMPARE(Control<QToolButton>(form, "FlatButton17")->geometry(), QRect(8, 253, 60, 56));
    QCOMPARE(form.childAt(QPoint(38, 281)), Control<QToolButton>(form, "FlatButton17"));
    QVERIFY(!windows.form8()->isVisible());
    // Through the window, as the pointer would: the topmost button takes it.
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, QPoint(38, 281));
    QVERIFY(windows.form8()->isVisible());
    QVERIFY(session.messages.isEmpty()); // not the game's handler
    // Every button of the column at its place, 60 x 56.
    const QList<std::tuple<QToolButton*, int, int, QString>> column = {
        {Control<QToolButton>(form, "FlatButton3"), 8, 8, S("测算姓名")},
        {Control<QToolButton>(form, "FlatButton12"), 76, 8, S("科学起名")},
        {Control<QToolButton>(form, "FlatButton15"), 8, 69, S("属相运程")},
        {Control<QToolButton>(form, "FlatButton13"), 76, 69, S("星座运程")},
        {Control<QToolButton>(form, "FlatButton6"), 8, 130, S("一生祸福")},
        {Control<QToolButton>(form, "FlatButton7"), 76, 130, S("生男生女")},
        {Control<QToolButton>(form, "FlatButton14"), 8, 192, S("姻缘注定")},
        {Control<QToolButton>(form, "FlatButton20"), 76, 192, S("今日黄历")},
        {Control<QToolButton>(form, "FlatButton18"), 76, 253, S("手机吉凶")},
        {Control<QToolButton>(form, "FlatButton8"), 8, 314, S("万年历法")},
        {Control<QToolButton>(form, "FlatButton10"), 8, 376, S("内容输出")},
        {Control<QToolButton>(form, "FlatButton16"), 76, 376, S("附加功能")}};
    for (const auto& [button, left, top, caption] : column) {
        QCOMPARE(button->geometry(), QRect(left, top, 60, 56));
        QCOMPARE(button->text(), caption);
    }
}

void MainWindowTest::resultPageFileAndShownCopy() {
    Session session({}, Settings(kGoodSettings));
    TForm1& form = session.Start();
    QSignalSpy saved(&form, &TForm1::ShownPageSaved);
    form.ShowPageView();
    ShowResultPage(form, S("第一页"), page::ReportBody({S("一")}));
    QVERIFY(saved.wait(20000));
    const QString title = S("<script>alert(1)</script>王&小明");
    ShowResultPage(form, title, page::ReportBody({S("甲\n乙"), S("<b>丙</b>")}));
    QVERIFY(saved.wait(20000));
    // The page file: GBK, CR LF, frame, escaped texts, the 51-line block.
    const QByteArray bytes = ReadBytes(PageFile());
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QStringList lines = gbk::Decode(bytes).split(S("\r\n"));
    QCOMPARE(lines.takeLast(), QString()); // the last line ends in CR LF
    QCOMPARE(lines.mid(0, 4),
             (QStringList{S("<html>"), S("<Body bgcolor=\"white\">"),
                          S("<p style=\"margin-bottom: 0\" align=\"center\"><b><font size=\"5\">"
                            "&lt;script&gt;alert(1)&lt;/script&gt;王&amp;小明</font></b></P>"),
                          S("<Hr width=\"80%\"><BR>")}));
    QCOMPARE(lines.mid(4, 6), (QStringList{S("甲"), S("<p>"), S("乙"), S("<p>"),
                                           S("&lt;b&gt;丙&lt;/b&gt;"), S("<p>")}));
    QCOMPARE(lines.mid(10, 51), page::PageStyleBlock());
    QCOMPARE(lines.mid(61), QStringList{S("</BODY></HTML>")});
    QVERIFY(!bytes.contains(gbk::Encode(S("第一页")))); // only the last page is kept
    // The browser shows it as HTML and its copy is temp.html.
    QCOMPARE(Control<tamsel::web::Browser>(form, "WebBrowser1")->Title(), QString());
    QCOMPARE(Control<tamsel::web::Browser>(form, "WebBrowser1")
                 ->BodyOuterText()
                 .section(S("\r\n"), 0, 0),
             title);
    const QString copy = gbk::Decode(ReadBytes(session.File(S("temp.html"))));
    QVERIFY(copy.contains(S("&lt;b&gt;丙&lt;/b&gt;")));
    QVERIFY(copy.contains(S("charset=gbk")));
    QCOMPARE(Control<tamsel::web::Browser>(form, "WebBrowser1")
                 ->Evaluate(S("document.body.style.overflowX"))
                 .toString(),
             S("hidden"));
    const QString shots = qEnvironmentVariable("TAMSEL_SCREENSHOTS");
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        ShowResultPage(form, S("姓名测算结果"),
                       page::ReportBody({S("姓名：王小明"), S("天格：5 人格：7 地格：12"),
                                         S("三才：土金木  吉凶：中吉")}));
        QVERIFY(saved.wait(20000));
        Pause(300);
        QVERIFY(form.grab().save(shots + S("/main-window-result-page.png")));
    }
}

void MainWindowTest::printingGoesToThePrinter() {
    Session session({}, Settings(kGoodSettings));
    TForm1& form = session.Start();
    const QString pdf = session.File(S("printed.pdf"));
    form.outputMenu().SetPrinterFactory([pdf] {
        auto printer = std::make_unique<QPrinter>();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return printer;
    });
    QSignalSpy done(&form, &TForm1::PrintDone);
    const int clicks = form.clickSound()->playCount();
    Control<tamsel::app::SideBarMenu>(form, "PopupMenu1")->findChild<QAction*>(S("N1"))->trigger();
    QVERIFY(done.wait(30000));
    QCOMPARE(done.first().first().toBool(), true);
    QVERIFY(ReadBytes(pdf).startsWith("%PDF"));
    QCOMPARE(form.clickSound()->playCount(), clicks + 1);
    QVERIFY(session.messages.isEmpty());
}

void MainWindowTest::printingWithoutPrinterSaysSo() {
    Session session({}, Settings(kGoodSettings));
    TForm1& form = session.Start();
    form.outputMenu().SetPrinterFactory([] { return std::unique_ptr<QPrinter>(); });
    Control<tamsel::app::SideBarMenu>(form, "PopupMenu1")->findChild<QAction*>(S("N1"))->trigger();
    QCOMPARE(session.Texts(), QStringList{S("没有可用的打印机，无法打印.")});
    QCOMPARE(session.messages.first().icon, QMessageBox::Critical);
}

void MainWindowTest::textAndHtmlOutput() {
    Session session({}, Settings(kGoodSettings));
    TForm1& form = session.Start();
    DesktopCatcher desktop;
    QDesktopServices::setUrlHandler(S("file"), &desktop, "open");
    QSignalSpy saved(&form, &TForm1::ShownPageSaved);
    ShowResultPage(form, S("姓名测算"), page::ReportBody({S("第一行"), S("第二行")}));
    QVERIFY(saved.wait(20000));
    // The page stays while the name changes: the file takes the new name.
    Control<QLineEdit>(form, "FlatEdit1")->setText(S("赵六"));
    form.ShowNamePanel();
    const int clicks = form.clickSound()->playCount();
    Control<tamsel::app::SideBarMenu>(form, "PopupMenu1")->findChild<QAction*>(S("XT1"))->trigger();
    const QString txt = session.File(S("赵六.txt"));
    const QString text = gbk::Decode(ReadBytes(txt));
    QVERIFY(text.startsWith(S("姓名测算\r\n")));
    QVERIFY(text.contains(S("第一行\r\n")) && text.contains(S("第二行")));
    QVERIFY(text.endsWith(S("\r\n")));
    Control<tamsel::app::SideBarMenu>(form, "PopupMenu1")
        ->findChild<QAction*>(S("HTM1"))
        ->trigger();
    QCOMPARE(desktop.opened, (QList<QUrl>{QUrl::fromLocalFile(txt),
                                          QUrl::fromLocalFile(session.File(S("temp.html")))}));
    QCOMPARE(form.clickSound()->playCount(), clicks); // both outputs are silent
    QDesktopServices::unsetUrlHandler(S("file"));
    // The text output says where the file went; the HTML output says nothing.
    QCOMPARE(session.Texts(), QStringList{S("文本已保存到：\n") + txt});
}

void MainWindowTest::textOutputNamesThatAreNoFileNames_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("slash") << S("王/小明");
    QTest::newRow("parent") << S("../../王");
    QTest::newRow("dots") << S("..");
    QTest::newRow("question mark") << S("王?");
    QTest::newRow("colon") << S("王:");
}

void MainWindowTest::textOutputNamesThatAreNoFileNames() {
    QFETCH(QString, name);
    Session session({}, Settings(kGoodSettings));
    TForm1& form = session.Start();
    DesktopCatcher desktop;
    QDesktopServices::setUrlHandler(S("file"), &desktop, "open");
    const QStringList before = QDir(session.home.path()).entryList(QDir::Files);
    QDir parent(session.home.path());
    parent.cdUp();
    const QStringList parentBefore = parent.entryList(QDir::Files);
    Control<QLineEdit>(form, "FlatEdit1")->setText(name);
    Control<tamsel::app::SideBarMenu>(form, "PopupMenu1")->findChild<QAction*>(S("XT1"))->trigger();
    QDesktopServices::unsetUrlHandler(S("file"));
    QCOMPARE(session.Texts(),
             QStringList{S("不能创建文件 %1.").arg(session.File(name + S(".txt")))});
    QCOMPARE(QDir(session.home.path()).entryList(QDir::Files), before);
    QCOMPARE(parent.entryList(QDir::Files), parentBefore);
    QVERIFY(desktop.opened.isEmpty());
}

void MainWindowTest::cleanUpOnClose() {
    Session session({}, Settings(kGoodSettings));
    TForm1& form = session.Start();
    QSignalSpy saved(&form, &TForm1::ShownPageSaved);
    ShowResultPage(form, S("页"), page::ReportBody({S("一")}));
    QVERIFY(saved.wait(20000));
    for (const char* name : {"movu.html", "wnl.htm", "tem.tmp", "李四.txt", "2005-02-10.tmp"})
        QVERIFY(WriteBytes(session.File(S(name)), {}));
    QVERIFY(QFile::exists(PageFile()) && QFile::exists(session.File(S("zerk.dcu"))));
    session.Stop();
    QStringList left = QDir(session.home.path()).entryList(QDir::Files, QDir::Name);
    QCOMPARE(left, (QStringList{S("2005-02-10.tmp"), S("setup.dll"), S("李四.txt")}));
}

void MainWindowTest::savedInputsRoundTrip() {
    QByteArray settings;
    {
        Session session({}, Settings(kGoodSettings));
        TForm1& form = session.Start(false);
        QCOMPARE(Control<QLineEdit>(form, "FlatEdit1")->text(), S("李四"));
        QCOMPARE(Control<QPushButton>(form, "FlatButton1")->text(), S("女"));
        QCOMPARE(Control<QPushButton>(form, "FlatButton2")->text(), S("复姓"));
        QCOMPARE(Control<QComboBox>(form, "FlatComboBox6")->currentText(), S("5-7时"));
        QCOMPARE(Control<QComboBox>(form, "FlatComboBox6")->currentIndex(), 3);
        QCOMPARE(Control<QComboBox>(form, "FlatComboBox1")->currentText(), S("AB型"));
        // Change all six; only the five are written at exit.
        QTest::mouseClick(Control<QPushButton>(form, "FlatButton1"), Qt::LeftButton);
        QTest::mouseClick(Control<QPushButton>(form, "FlatButton2"), Qt::LeftButton);
        Control<QDateEdit>(form, "DateTimePicker1")->setDate(QDate(2003, 1, 22));
        Control<QComboBox>(form, "FlatComboBox6")->setCurrentIndex(11);
        Control<QComboBox>(form, "FlatComboBox1")->setCurrentIndex(2);
        Control<QLineEdit>(form, "FlatEdit1")->setText(S("张三"));
        session.Stop();
        settings = ReadBytes(session.File(S("setup.dll")));
        QCOMPARE(settings,
                 Settings("[setup]\nname=李四\nxinbie=男\ndanxin=单姓\nchushen=2003-01-22\n"
                          "shichen=21-23时\nxuexin=B型\n"));
        QVERIFY(session.messages.isEmpty());
    }
    {
        Session session({}, settings);
        TForm1& form = session.Start(false);
        QCOMPARE(Control<QLineEdit>(form, "FlatEdit1")->text(),
                 S("李四")); // the name of the last analysis
        QCOMPARE(Control<QPushButton>(form, "FlatButton1")->text(), S("男"));
        QCOMPARE(Control<QPushButton>(form, "FlatButton2")->text(), S("单姓"));
        QCOMPARE(Control<QDateEdit>(form, "DateTimePicker1")->date(), QDate(2003, 1, 22));
        QCOMPARE(Control<QComboBox>(form, "FlatComboBox6")->currentText(), S("21-23时"));
        QCOMPARE(Control<QComboBox>(form, "FlatComboBox1")->currentText(), S("B型"));
        // After an analysis the name is written at once.
        Control<QLineEdit>(form, "FlatEdit1")->setText(S("张三"));
        form.SaveName();
        QCOMPARE(IniFile(form.SettingsPath()).Read(S("setup"), S("name")), S("张三"));
    }
    {
        // A saved hour that is no item is shown as it is.
        Session session({}, Settings("[setup]\nchushen=1990-1-5\nshichen=午时\nxuexin=O型\n"));
        TForm1& form = session.Start(false);
        QCOMPARE(Control<QComboBox>(form, "FlatComboBox6")->currentText(), S("午时"));
        QCOMPARE(Control<QDateEdit>(form, "DateTimePicker1")->date(), QDate(1990, 1, 5));
        QVERIFY(session.messages.isEmpty());
    }
}

void MainWindowTest::settingsWithOnlyTheSectionHeader() {
    {
        // First start: no settings file at all. Nothing to apply, no error.
        Session session;
        TForm1& form = session.Start(false);
        QVERIFY(session.Texts().isEmpty());
        QVERIFY(!Control<QLineEdit>(form, "FlatEdit1")->text().isEmpty());
        QCOMPARE(Control<QPushButton>(form, "FlatButton1")->text(), S("男"));
        QCOMPARE(Control<QPushButton>(form, "FlatButton2")->text(), S("单姓"));
        QCOMPARE(Control<QDateEdit>(form, "DateTimePicker1")->date(), form.StartTime.date());
    }
    for (const QByteArray& settings : {Settings("[setup]\n"), QByteArray("")}) {
        Session session({}, settings);
        TForm1& form = session.Start(false);
        QCOMPARE(session.Texts(), QStringList{S("'' 不是一个有效的日期.")});
        QCOMPARE(Control<QLineEdit>(form, "FlatEdit1")->text(), QString());
        QCOMPARE(Control<QPushButton>(form, "FlatButton1")->text(), QString());
        QCOMPARE(Control<QPushButton>(form, "FlatButton2")->text(), QString());
        QCOMPARE(Control<QComboBox>(form, "FlatComboBox6")->currentText(), S("23-1时"));
        QCOMPARE(Control<QComboBox>(form, "FlatComboBox1")->currentText(), S("O型"));
        QCOMPARE(Control<QDateEdit>(form, "DateTimePicker1")->date(), form.StartTime.date());
        QTest::mouseClick(Control<QPushButton>(form, "FlatButton2"), Qt::LeftButton);
        QCOMPARE(Control<QPushButton>(form, "FlatButton2")->text(), S("单姓"));
    }
}

void MainWindowTest::settingsThatCannotBeWritten() {
    Session session({}, Settings(kGoodSettings));
    TForm1& form = session.Start(false);
    const QString path = form.SettingsPath();
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkdir(path)); // a directory in the way
    web::RunHandler(&form, [&] { form.SaveName(); });
    const QString box = S("写 %1 失败.").arg(path);
    QCOMPARE(session.Texts(), QStringList{box});
    session.Stop(); // the error box at exit, once: the other keys are not tried
    QCOMPARE(session.Texts(), (QStringList{box, box}));
}

void MainWindowTest::skinsRestyleEveryWindowAndScreenshots() {
    Session session({}, Settings(kGoodSettings));
    TForm1& form = session.Start();
    const app::WindowRegistry& windows = form.windows();
    const QString shots = qEnvironmentVariable("TAMSEL_SCREENSHOTS");
    const QList<QPair<const char*, int>> entries = {{"MenuItem3", 1}, {"MenuItem4", 3}, {"N3", 2}};
    for (const auto& [entry, number] : entries) {
        Control<tamsel::app::SideBarMenu>(form, "PopupMenu2")
            ->findChild<QAction*>(S(entry))
            ->trigger();
        const QString sheet = gbk::Decode(ReadBytes(app::SkinFile(number)));
        QVERIFY(!sheet.isEmpty());
        QCOMPARE(qApp->styleSheet(), sheet);
        // A hidden window takes the skin as well: its background follows.
        windows.form7()->ensurePolished();
        const QColor hidden = windows.form7()->palette().color(QPalette::Window);
        QVERIFY(!windows.form7()->isVisible());
        QVERIFY2(sheet.contains(hidden.name()), qPrintable(hidden.name()));
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            Pause(300);
            QVERIFY(form.grab().save(
                QStringLiteral("%1/main-window-skin%2.png").arg(shots).arg(number)));
        }
    }
    QVERIFY(session.messages.isEmpty());
}

void MainWindowTest::missingSkinChangesNothing() {
    QTemporaryDir data; // no skins, no sound, no database
    Session session(data.path(), Settings(kGoodSettings));
    qApp->setStyleSheet(S("QWidget { color: #010203; }"));
    QVERIFY(!app::LoadSkin(app::SkinFile(3)));
    QCOMPARE(qApp->styleSheet(), S("QWidget { color: #010203; }"));
    qApp->setStyleSheet(QString());
    TForm1& form = session.Start(false);
    QCOMPARE(qApp->styleSheet(), QString()); // the default look
    Control<tamsel::app::SideBarMenu>(form, "PopupMenu2")
        ->findChild<QAction*>(S("MenuItem4"))
        ->trigger();
    QCOMPARE(session.messages.size(), 1); // only the missing database
}

void MainWindowTest::utilitiesPageLinksOpenOnTheDesktop() {
    const QStringList pageLines = app::UtilitiesPage();
    QCOMPARE(pageLines.size(), 247);
    QCOMPARE(app::UtilityCaptions().size(), 48);
    QCOMPARE(app::UtilityCaptions().at(13), S("本机 IP"));
    QCOMPARE(app::UtilityCaptions().last(), S("引经据典"));

    Session session({}, Settings(kGoodSettings));
    TForm1& form = session.Start();
    DesktopCatcher desktop;
    QDesktopServices::setUrlHandler(S("https"), &desktop, "open");
    const QUrl shown = Control<tamsel::web::Browser>(form, "WebBrowser1")->Url();
    QCOMPARE(Control<tamsel::web::Browser>(form, "WebBrowser1")
                 ->Evaluate(S("document.links.length"))
                 .toInt(),
             48);
    QCOMPARE(Control<tamsel::web::Browser>(form, "WebBrowser1")
                 ->Evaluate(S("document.querySelectorAll('td').length"))
                 .toInt(),
             48);
    Control<tamsel::web::Browser>(form, "WebBrowser1")->RunScript(S("document.links[19].click()"));
    QVERIFY(WaitFor([&] { return !desktop.opened.isEmpty(); }));
    QDesktopServices::unsetUrlHandler(S("https"));
    QCOMPARE(desktop.opened.first(), QUrl(app::UtilityAddress(S("妇女安全期"))));
    Pause(300);
    QCOMPARE(Control<tamsel::web::Browser>(form, "WebBrowser1")->Url(),
             shown); // the main view stays
}

namespace {
class PressCounter : public QWidget {
public:
    int presses = 0, releases = 0, menus = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
    void contextMenuEvent(QContextMenuEvent*) override { ++menus; }
};
} // namespace

void MainWindowTest::rightButtonPressesReachNoWindow() {
    PressCounter widget;
    widget.resize(50, 50);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QTest::mousePress(&widget, Qt::RightButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&widget, Qt::RightButton, {}, QPoint(10, 10));
    QCOMPARE(widget.presses, 0);
    QCOMPARE(widget.menus, 0);
    QCOMPARE(widget.releases, 1);
    QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(widget.presses, 1);
}

void MainWindowTest::errorBoxFullStopRule_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("chinese") << S("缺少连接或连接字符串") << S("缺少连接或连接字符串.");
    QTest::newRow("quote") << S("'' 不是一个有效的日期") << S("'' 不是一个有效的日期.");
    QTest::newRow("parenthesis") << S("列表索引越界 (7)") << S("列表索引越界 (7)");
    QTest::newRow("digit") << S("a 1") << S("a 1.");
    QTest::newRow("full stop") << S("完.") << S("完.");
    QTest::newRow("slash") << S("写 /a/b/") << S("写 /a/b/.");
    QTest::newRow("empty") << S("") << S("");
}

void MainWindowTest::errorBoxFullStopRule() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(web::ErrorBoxText(message), shown);
}

void MainWindowTest::popupMenus() {
    Session session({}, Settings(kGoodSettings));
    TForm1& form = session.Start(false);
    auto captions = [](QMenu* menu) {
        QStringList list;
        for (QAction* a : menu->actions())
            list << (a->isSeparator() ? S("-") : a->text());
        return list;
    };
    QCOMPARE(captions(Control<tamsel::app::SideBarMenu>(form, "PopupMenu1")),
             (QStringList{S("输出到 打印机"), S("-"), S("输出到 TXT文件"), S("输出到 HTML文件")}));
    QCOMPARE(captions(Control<tamsel::app::SideBarMenu>(form, "PopupMenu2")),
             (QStringList{S("转换到实用功能"), S("读心游戏"), S("-"), S("更换到淡雅界面"),
                          S("更换到经典界面"), S("更换到标准界面"), S("-"), S("访问软件网站"),
                          S("联系Tamsel信箱")}));
    // "内容输出" and "附加功能" sound and open their menus.
    const int clicks = form.clickSound()->playCount();
    QTest::mouseClick(Control<QToolButton>(form, "FlatButton16"), Qt::LeftButton);
    QVERIFY(WaitFor(
        [&] { return Control<tamsel::app::SideBarMenu>(form, "PopupMenu2")->isVisible(); }));
    Control<tamsel::app::SideBarMenu>(form, "PopupMenu2")->hide();
    QCOMPARE(form.clickSound()->playCount(), clicks + 1);
    // The side bar is drawn: the left edge of the menu is not the item colour.
    Control<tamsel::app::SideBarMenu>(form, "PopupMenu1")->popup(form.mapToGlobal(QPoint(10, 10)));
    QVERIFY(WaitFor(
        [&] { return Control<tamsel::app::SideBarMenu>(form, "PopupMenu1")->isVisible(); }));
    const QImage image = Control<tamsel::app::SideBarMenu>(form, "PopupMenu1")->grab().toImage();
    Control<tamsel::app::SideBarMenu>(form, "PopupMenu1")->hide();
    const QString shots = qEnvironmentVariable("TAMSEL_SCREENSHOTS");
    if (!shots.isEmpty() && QDir().mkpath(shots)) image.save(shots + S("/output-menu.png"));
    QVERIFY(image.pixelColor(5, image.height() - 5) != QColor(0xF2, 0xF2, 0xF2));
    QCOMPARE(image.pixelColor(image.width() - 4, image.height() / 2), QColor(0xF2, 0xF2, 0xF2));
}

void MainWindowTest::makerLinks() {
    Session session({}, Settings(kGoodSettings));
    TForm1& form = session.Start(false);
    DesktopCatcher desktop;
    QDesktopServices::setUrlHandler(S("file"), &desktop, "open");
    QDesktopServices::setUrlHandler(S("mailto"), &desktop, "open");
    const int clicks = form.clickSound()->playCount();
    Control<tamsel::app::SideBarMenu>(form, "PopupMenu2")->findChild<QAction*>(S("N5"))->trigger();
    Control<tamsel::app::SideBarMenu>(form, "PopupMenu2")->findChild<QAction*>(S("N6"))->trigger();
    QTest::mouseClick(Control<tamsel::app::LinkLabel>(form, "XP_Url2"), Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(S("file"));
    QDesktopServices::unsetUrlHandler(S("mailto"));
    QCOMPARE(desktop.opened.size(), 3);
    QVERIFY(QFile::exists(desktop.opened.at(0).toLocalFile())); // the delivered page
    for (const QUrl& mail : {desktop.opened.at(1), desktop.opened.at(2)}) {
        QCOMPARE(mail.scheme(), S("mailto"));
        QCOMPARE(QUrlQuery(mail).queryItemValue(S("subject"), QUrl::FullyDecoded), S("联系Tamsel"));
    }
    QVERIFY(Control<tamsel::app::LinkLabel>(form, "XP_Url2")->visited());
    QCOMPARE(Control<tamsel::app::LinkLabel>(form, "XP_Url2")->toolTip(), S("联系作者"));
    QCOMPARE(form.clickSound()->playCount(), clicks); // no sound for these entries
}

void MainWindowTest::browserShowsLocalFilesAsGbkHtml_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"zerk.htm1", "zerk.dcu", "tem.tmp", "zhouyi.dat", "page.html"})
        QTest::newRow(name) << S(name);
}

void MainWindowTest::browserShowsLocalFilesAsGbkHtml() {
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(
        WriteGbk(path, S("<html><head><title>命造简批</title></head><body><b>甲子</b>\n<p>乙丑</p>"
                         "</body></html>")));
    web::Browser browser;
    browser.resize(300, 200);
    browser.page(); // a browser never shown makes its engine view when asked for it
    QSignalSpy complete(&browser, &web::Browser::DocumentComplete);
    browser.Navigate(path);
    QVERIFY(complete.wait(20000));
    QCOMPARE(browser.Title(), S("命造简批"));
    QCOMPARE(browser.Evaluate(S("document.querySelector('b').textContent")).toString(), S("甲子"));
    QCOMPARE(browser.BodyOuterText(), S("甲子\r\n\r\n乙丑"));
}

void MainWindowTest::browserFillsAndSubmitsForms() {
    QTemporaryDir dir;
    const auto write = [&](const char* name, const char* html) {
        WriteGbk(dir.filePath(S(name)), S(html));
    };
    write(
        "request.dat",
        "<html><head><title>请求</title></head><body>"
        "<form action=\"reply.tmp\" method=\"get\"><input name=\"sex\"><input name=\"year\"></form>"
        "<form action=\"reply.tmp\"><input name=\"sex\"></form></body></html>");
    write("reply.tmp",
          "<html><head><title>四柱八字在线免费算命系统</title></head><body>答</body></html>");
    web::Browser browser;
    browser.page(); // a browser never shown makes its engine view when asked for it
    QSignalSpy complete(&browser, &web::Browser::DocumentComplete);
    browser.Navigate(dir.filePath(S("request.dat")));
    QVERIFY(complete.wait(20000));
    QVERIFY(browser.SetFormFieldValue(S("sex"), S("1")));
    QVERIFY(!browser.SetFormFieldValue(S("month"), S("1")));
    QCOMPARE(
        browser
            .Evaluate(S("Array.from(document.getElementsByName('sex')).map(e => e.value).join()"))
            .toString(),
        S("1,1"));
    browser.SubmitAllForms();
    QVERIFY(WaitFor(
        [&] { return browser.isLoaded() && browser.Url().path().endsWith(S("reply.tmp")); }));
    QCOMPARE(browser.Title(), S("四柱八字在线免费算命系统"));
    // A page without forms: nothing set, nothing submitted.
    QVERIFY(!browser.SetFormFieldValue(S("sex"), S("0")));
}

int main(int argc, char** argv) {
    return RunWindowTests<MainWindowTest>(argc, argv);
}

#include "main_window_test.moc"
