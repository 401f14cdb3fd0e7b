// The web-backed windows end to end over loop-back: today's almanac, the birth
// chart, the name generator, the marriage page, the game page, the connection
// test and the offline notice. tamsel-services runs on a free port for the
// tests that need it; a small stub server answers where the service cannot
// produce a case.

#include "app/Application.h"
#include "app/Skins.h"
#include "app/Unit1.h"
#include "data/DataPaths.h"
#include "data/Gbk.h"
#include "data/GbkFile.h"
#include "data/ReferenceDb.h"
#include "readings/NameGenerator.h"
#include "tests/support/WindowSession.h"
#include "web/Browser.h"
#include "web/Messages.h"
#include "web/Online.h"
#include "web/PageText.h"
#include "web/ServiceAddress.h"
#include "web/SlidingNotice.h"
#include "web/Unit4.h"
#include "web/Unit6.h"
#include "web/Unit8.h"
#include "web/Unit9.h"
#include "web/WebPages.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <QWheelEvent>
#include <algorithm>
#include <memory>

using namespace tamsel;
using tamsel::testing::Control;
using tamsel::testing::Pause;
using tamsel::testing::ReadBytes;
using tamsel::testing::S;

namespace {

QByteArray GbkLines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& l : lines)
        bytes += gbk::Encode(l) + "\r\n";
    return bytes;
}

bool WaitLong(const std::function<bool()>& condition, int ms = 40000) {
    return testing::WaitFor(condition, ms);
}

quint16 FreePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// tamsel-services of the build tree on a free loop-back port.
class Service {
public:
    Service() : port(FreePort()) {
        process.setProgram(QDir(QCoreApplication::applicationDirPath())
                               .filePath(QStringLiteral("tamsel-services")));
        process.setArguments(
            {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:%1").arg(port)});
        process.start();
        started = process.waitForStarted(5000) &&
                  WaitLong([this] { return web::ServiceAnswers(base(), 100); }, 10000);
    }
    ~Service() { Stop(); }
    void Stop() {
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            if (!process.waitForFinished(3000)) process.kill();
            process.waitForFinished(3000);
        }
    }
    QUrl base() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)); }

    quint16 port;
    QProcess process;
    bool started = false;
};

// Answers every request with one fixed HTTP reply and records the request lines.
class StubServer : public QObject {
public:
    StubServer() {
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                auto answer = [this, socket] {
                    QByteArray& pending = buffer[socket];
                    pending += socket->readAll();
                    if (!pending.contains("\r\n\r\n")) return;
                    const QByteArray head = std::exchange(pending, QByteArray());
                    buffer.remove(socket);
                    const QByteArray path = head.split(' ').value(1);
                    if (path != "/favicon.ico") // the browser's own asking
                        requests << head.left(head.indexOf("\r\n"));
                    const QByteArray body = bodies.value(path, defaultBody);
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=GBK\r\n"
                                  "Connection: close\r\nContent-Length: " +
                                  QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    socket->disconnectFromHost();
                };
                connect(socket, &QTcpSocket::readyRead, socket, answer);
                // A connection that waited in the queue may hold its request already.
                if (socket->bytesAvailable() > 0) answer();
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QUrl base() const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()));
    }

    QTcpServer server;
    QByteArray defaultBody;
    QMap<QByteArray, QByteArray> bodies; // by request path with query
    QList<QByteArray> requests;
    QMap<QTcpSocket*, QByteArray> buffer;
};

struct Message {
    QMessageBox::Icon icon;
    QString text;
};

// One run of the program in a fresh per-user directory whose settings name
// the service address.
class Session {
public:
    explicit Session(const QUrl& service = {}) {
        qunsetenv("TAMSEL_DATA_DIR");
        QString settings = S("[setup]\nname=李四\nxinbie=男\ndanxin=单姓\nchushen=1984-02-02\n"
                             "shichen=5-7时\nxuexin=A型\n");
        if (service.isValid()) settings += S("[services]\naddress=%1\n").arg(service.toString());
        tamsel::testing::WriteGbk(home.filePath(QStringLiteral("setup.dll")),
                                  settings.replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
        web::SetMessageSink([this](QMessageBox::Icon icon, const QString& text) {
            messages.append({icon, text});
        });
    }
    ~Session() {
        if (windows) windows->main().close();
        windows.reset();
        web::SetMessageSink({});
    }
    TForm1& Start() {
        windows = std::make_unique<app::Windows>();
        TForm1& form = windows->main();
        form.show();
        if (!QTest::qWaitForWindowExposed(&form)) qWarning("window not exposed");
        windows->Complete();
        return form;
    }
    QStringList Texts() const {
        QStringList t;
        for (const Message& m : messages)
            t << m.text;
        return t;
    }
    QString File(const QString& name) const { return home.filePath(name); }

    tamsel::testing::TemporaryHome home;
    QList<Message> messages;
    std::unique_ptr<app::Windows> windows;
};

// Runs a handler as the window does: an error ends it in the error box.
void Run(TForm1& form, void (TForm1::*handler)()) {
    web::RunHandler(&form, [&] { (form.*handler)(); });
}

void Screenshot(QWidget* window, const QString& name) {
    const QString dir = qEnvironmentVariable("TAMSEL_SCREENSHOTS");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    Pause(400); // let the page paint
    window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

bool ShowsFile(web::Browser* browser, const QString& path) {
    return browser->isLoaded() && browser->Url().path() == QFileInfo(path).absoluteFilePath();
}

} // namespace

class WebWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void isOnlineRule_data();
    void isOnlineRule();
    void lastAddressDecides();
    void serviceAddressSetting_data();
    void serviceAddressSetting();
    void localServiceIsStartedWhenNothingAnswers();
    void almanacFetchThenStoredFile();
    void almanacPageNumbers_data();
    void almanacPageNumbers();
    void almanacMarkerCases();
    void almanacTransportFailure();
    void almanacDateCheck_data();
    void almanacDateCheck();
    void offlineNotice();
    void birthChartCycle();
    void birthChartMarkerCases();
    void nameGeneratorCycle();
    void nameGeneratorFillsRadioAndSurname();
    void nameGeneratorShowsEveryNameAndTheNextTwenty();
    void nameLinesBreakOnlyBetweenTheirParts_data();
    void nameLinesBreakOnlyBetweenTheirParts();
    void errorTextPointsStandOnLinesOfTheirOwn();
    void radioIndicatorsInEverySkin();
    void surnameCheck_data();
    void surnameCheck();
    void marriageCoefficientsShown();
    void gamePageInvariant();
};

// ---- Connection test ----------------------------------------------------------

void WebWindowsTest::isOnlineRule_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("online");
    QTest::newRow("loop-back") << S("127.0.0.1") << false;
    QTest::newRow("second and third parts zero") << S("10.0.0.7") << false;
    QTest::newRow("private network") << S("192.168.1.5") << true;
    QTest::newRow("public") << S("203.0.113.9") << true;
    QTest::newRow("failed look-up") << QString() << true;
    QTest::newRow("short, the part after the first dot") << S("1.0.0") << false;
    QTest::newRow("no dot: the first three characters") << S("0.0x").remove(1, 1) << true;
}

void WebWindowsTest::isOnlineRule() {
    QFETCH(QString, address);
    QFETCH(bool, online);
    QCOMPARE(web::IsOnlineAddress(address), online);
}

void WebWindowsTest::lastAddressDecides() {
    const QHostAddress lan(S("192.168.1.5")), zero(S("10.0.0.7")), v6(S("fe80::1"));
    QCOMPARE(web::LastDottedAddress({zero, lan}), S("192.168.1.5"));
    QCOMPARE(web::LastDottedAddress({lan, zero}), S("10.0.0.7"));
    QCOMPARE(web::LastDottedAddress({lan, zero, v6}), S("10.0.0.7")); // IPv6 has no dotted form
    QCOMPARE(web::LastDottedAddress({v6}), QString());
    QVERIFY(!web::IsOnlineAddress(web::LastDottedAddress({lan, zero})));
    // The local host's own answer is one of its addresses, or empty.
    const QString own = web::LocalHostAddress();
    QVERIFY(own.isEmpty() || !QHostAddress(own).isNull());
}

void WebWindowsTest::serviceAddressSetting_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("base");
    QTest::addColumn<bool>("needsInternet");
    QTest::newRow("missing") << QString() << S("http://127.0.0.1:8295") << false;
    QTest::newRow("other local port")
        << S("http://127.0.0.1:9000") << S("http://127.0.0.1:9000") << false;
    QTest::newRow("no scheme") << S("localhost:8300") << S("http://localhost:8300") << false;
    QTest::newRow("remote") << S("http://203.0.113.9:8295/") << S("http://203.0.113.9:8295")
                            << true;
    QTest::newRow("remote, port 80")
        << S("http://203.0.113.9") << S("http://203.0.113.9:80") << true;
    QTest::newRow("other scheme") << S("ftp://203.0.113.9") << S("http://127.0.0.1:8295") << false;
    QTest::newRow("with a path") << S("http://203.0.113.9/x") << S("http://127.0.0.1:8295")
                                 << false;
    QTest::newRow("garbage") << S("::::") << S("http://127.0.0.1:8295") << false;
}

void WebWindowsTest::serviceAddressSetting() {
    QFETCH(QString, setting);
    QFETCH(QString, base);
    QFETCH(bool, needsInternet);
    Session session(setting.isEmpty() ? QUrl() : QUrl(S("http://placeholder")));
    QVERIFY(tamsel::testing::WriteGbk(
        session.File(S("setup.dll")),
        S("[setup]\r\nname=李四\r\n[services]\r\naddress=%1\r\n").arg(setting)));
    QCOMPARE(web::ServiceBase().toString(), base);
    QCOMPARE(web::ServiceNeedsInternet(), needsInternet);
    // The delivered pages follow the address.
    const QStringList pointed = web::PointToService(web::MarriagePage(), web::ServiceBase());
    QVERIFY(pointed.join(u'\n').contains(base + S("/hunpei/java/hunpei/hunpeie.js")));
}

void WebWindowsTest::localServiceIsStartedWhenNothingAnswers() {
    const quint16 port = FreePort();
    const QUrl base(S("http://127.0.0.1:%1").arg(port));
    Session session(base);
    QVERIFY(!web::ServiceAnswers(base));
    QVERIFY(web::EnsureLocalService());
    QVERIFY(web::ServiceAnswers(base));
    // The address changes: the service started for the old one gives way to
    // one for the new address instead of being waited on in vain.
    const QUrl moved(S("http://127.0.0.1:%1").arg(FreePort()));
    Session elsewhere(moved);
    QVERIFY(web::EnsureLocalService());
    QVERIFY(web::ServiceAnswers(moved));
    QVERIFY(!web::ServiceAnswers(base));
    // A remote address is left alone and reports nothing to start.
    Session remote(QUrl(S("http://203.0.113.9:8295")));
    QVERIFY(web::EnsureLocalService());
}

// ---- Today's almanac ------------------------------------------------------------

void WebWindowsTest::almanacFetchThenStoredFile() {
    Service service;
    QVERIFY(service.started);
    Session session(service.base());
    TForm1& form = session.Start();
    const app::WindowRegistry& windows = form.windows();
    QCOMPARE(windows.form4()->Today, QDate::currentDate());
    QCOMPARE(windows.form4()->windowTitle(), S("Tamsel算命今日黄历"));
    QCOMPARE(windows.form4()->size(), QSize(383, 408));
    const QString file = session.File(QDate::currentDate().toString(S("yyyy-MM-dd")) + S(".tmp"));
    QCOMPARE(windows.form4()->AlmanacFile(), file);
    QVERIFY(!QFile::exists(file));

    Run(form, &TForm1::FlatButton20Click);
    QCOMPARE(session.Texts(), QStringList());
    QVERIFY(windows.form4()->isVisible());
    QVERIFY(QFile::exists(file));
    // The file: the template, then the rows cut from the reply, GBK, CR LF.
    QVERIFY(!windows.form4()->Memo2.isEmpty());
    QCOMPARE(ReadBytes(file), GbkLines(web::AlmanacTemplate() + windows.form4()->Memo2));
    QCOMPARE(windows.form4()->Memo4, web::AlmanacTemplate() + windows.form4()->Memo2);
    QCOMPARE(windows.form4()->Memo2, TForm4::CutRows(windows.form4()->Memo1));
    QVERIFY(WaitLong([&] { return ShowsFile(windows.form4()->WebBrowser1, file); }));
    // Both scroll bars hidden; today's entry on the page.
    QVERIFY(WaitLong([&] {
        return windows.form4()->WebBrowser1->Evaluate(
                   S("document.body.style.overflowY + document.body.style.overflowX")) ==
               S("hiddenhidden");
    }));
    const QString shown = windows.form4()->WebBrowser1->BodyOuterText();
    QVERIFY(shown.contains(S("Tamsel算命-今日黄历")));
    QVERIFY2(shown.contains(S("宜")) && shown.contains(S("忌")), qPrintable(shown));
    Screenshot(windows.form4(), S("form4-almanac"));

    // Second press with the service gone: the stored file, no request.
    service.Stop();
    windows.form4()->hide();
    windows.form4()->WebBrowser1->Navigate(S("about:blank"));
    QVERIFY(WaitLong([&] { return windows.form4()->WebBrowser1->isLoaded(); }));
    Run(form, &TForm1::FlatButton20Click);
    QCOMPARE(session.Texts(), QStringList());
    QVERIFY(windows.form4()->isVisible());
    QVERIFY(WaitLong([&] { return ShowsFile(windows.form4()->WebBrowser1, file); }));
}

void WebWindowsTest::almanacPageNumbers_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("path");
    QTest::newRow("anchor") << QDate(2005, 2, 10) << S("/jian/3895.shtml");
    QTest::newRow("2005-03-01") << QDate(2005, 3, 1) << S("/jian/3914.shtml");
    QTest::newRow("last of 2005") << QDate(2005, 12, 31) << S("/jian/4219.shtml");
    QTest::newRow("first of 2005") << QDate(2005, 1, 1) << S("/jian/3855.shtml");
    QTest::newRow("first served day") << QDate(1901, 1, 1) << S("/jian/-34131.shtml");
}

void WebWindowsTest::almanacPageNumbers() {
    QFETCH(QDate, today);
    QFETCH(QString, path);
    StubServer stub;
    stub.defaultBody = "<html></html>\r\n";
    Session session(stub.base());
    TForm1& form = session.Start();
    const app::WindowRegistry& windows = form.windows();
    windows.form4()->SetToday(today);
    Run(form, &TForm1::FlatButton20Click);
    QCOMPARE(session.Texts(), QStringList());
    QCOMPARE(stub.requests, QList<QByteArray>{"GET " + path.toLatin1() + " HTTP/1.1"});
    QVERIFY(QFile::exists(session.File(today.toString(S("yyyy-MM-dd")) + S(".tmp"))));
}

void WebWindowsTest::almanacMarkerCases() {
    StubServer stub;
    Session session(stub.base());
    TForm1& form = session.Start();
    const app::WindowRegistry& windows = form.windows();
    const QString start = S("<tr><td width=5%></td>");
    const QString end = S("<td width=5%></td></tr>");
    struct Case {
        const char* name;
        QStringList reply;
        QStringList rows;
    };
    const QStringList ten = {S("l0"), S("l1"), S("l2"), S("l3"), S("l4"),
                             S("l5"), S("l6"), S("l7"), S("l8"), S("l9")};
    const QList<Case> cases = {
        {"both markers",
         {S("head"), start, S("<td>宜 祭祀</td>"), S("<td>忌 动土</td>"), S("last"), end,
          S("tail")},
         {S("<td>宜 祭祀</td>"), S("<td>忌 动土</td>")}},
        {"only the end marker", {S("a"), S("b"), S("c"), end, S("d")}, {S("a"), S("b")}},
        {"start on 10, end on 12", ten + QStringList{start, S("x"), end}, {}},
        {"start in capitals", {S("<TR><TD WIDTH=5%></TD>"), S("r1"), S("r2"), end}, {S("r1")}},
        {"start with a trailing blank",
         {start + S(" "), S("r1"), S("r2"), end},
         {start + S(" "), S("r1")}},
        {"no markers", {S("<html>"), S("error page"), S("</html>")}, {}},
        {"only the start marker", {start, S("r1"), S("r2")}, {}},
    };
    QDate day(2005, 6, 1);
    for (const Case& c : cases) {
        day = day.addDays(1);
        windows.form4()->SetToday(day);
        stub.defaultBody = GbkLines(c.reply);
        Run(form, &TForm1::FlatButton20Click);
        QVERIFY2(session.Texts().isEmpty(), c.name);
        QVERIFY2(windows.form4()->Memo2 == c.rows, c.name);
        QVERIFY2(ReadBytes(windows.form4()->AlmanacFile()) ==
                     GbkLines(web::AlmanacTemplate() + c.rows),
                 c.name);
    }
    // A reply with LF line ends is split the same way.
    windows.form4()->SetToday(day.addDays(1));
    stub.defaultBody = gbk::Encode(S("a\n%1\nrow\nlast\n%2\n").arg(start, end));
    Run(form, &TForm1::FlatButton20Click);
    QCOMPARE(windows.form4()->Memo2, QStringList{S("row")});
}

void WebWindowsTest::almanacTransportFailure() {
    // Something accepts connections there (so nothing is started) but drops
    // every one at once.
    QTcpServer refusing;
    QVERIFY(refusing.listen(QHostAddress::LocalHost, 0));
    connect(&refusing, &QTcpServer::newConnection, &refusing, [&] {
        while (QTcpSocket* s = refusing.nextPendingConnection())
            s->abort();
    });
    Session session(QUrl(S("http://127.0.0.1:%1").arg(refusing.serverPort())));
    TForm1& form = session.Start();
    const app::WindowRegistry& windows = form.windows();
    windows.form4()->SetToday(QDate(2005, 3, 1));
    Run(form, &TForm1::FlatButton20Click);
    QCOMPARE(session.messages.size(), 1);
    QCOMPARE(session.messages[0].icon, QMessageBox::Critical);
    QVERIFY(!session.messages[0].text.isEmpty());
    QVERIFY(windows.form4()->isVisible());
    QVERIFY(!QFile::exists(windows.form4()->AlmanacFile())); // the next press tries again
}

void WebWindowsTest::almanacDateCheck_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bool>("refused");
    QTest::newRow("day before the first") << QDate(1900, 12, 31) << true;
    QTest::newRow("first") << QDate(1901, 1, 1) << false;
    QTest::newRow("the old single year's end") << QDate(2006, 1, 1) << false;
    QTest::newRow("last") << QDate(2100, 12, 31) << false;
    QTest::newRow("day after the last") << QDate(2101, 1, 1) << true;
}

void WebWindowsTest::almanacDateCheck() {
    QFETCH(QDate, today);
    QFETCH(bool, refused);
    StubServer stub;
    stub.defaultBody = "<html></html>\r\n";
    Session session(stub.base());
    TForm1& form = session.Start();
    const app::WindowRegistry& windows = form.windows();
    windows.form4()->SetToday(today);
    // A stored file does not get past the check.
    if (refused) SaveGbkLines(windows.form4()->AlmanacFile(), {S("old")});
    Run(form, &TForm1::FlatButton20Click);
    if (refused) {
        QCOMPARE(session.Texts(), QStringList{S("当前系统时间") + today.toString(S("yyyy-MM-dd")) +
                                              S("设置有误，\r\r请重新校正后重启动程序再试")});
        QVERIFY(!windows.form4()->isVisible());
        QVERIFY(stub.requests.isEmpty());
    } else {
        QCOMPARE(session.Texts(), QStringList());
        QVERIFY(windows.form4()->isVisible());
        QCOMPARE(stub.requests.size(), 1);
    }
}

void WebWindowsTest::offlineNotice() {
    Session session;
    TForm1& form = session.Start();
    form.webFeatures().ShowOfflineNotice();
    web::SlidingNotice* notice = Control<tamsel::web::SlidingNotice>(form, "suiMSNPopForm1");
    QVERIFY(notice && notice->isVisible());
    QCOMPARE(notice->animationMs, 400);
    QCOMPARE(notice->shownMs, 2000);
    QCOMPARE(notice->text(), S("你的机器尚未联接到互联网\n\n本功能需要实时在线！"));
    QVERIFY(WaitLong(
        [&] { return notice->geometry() == QRect(QPoint(300, 100), notice->fullSize()); }, 3000));
    Screenshot(notice, S("notice"));
    QVERIFY(WaitLong([&] { return !notice->isVisible(); }, 6000)); // closes by itself
    // A click closes it at once.
    form.webFeatures().ShowOfflineNotice();
    QVERIFY(notice->isVisible());
    QTest::mouseClick(notice, Qt::LeftButton, {}, QPoint(20, 40));
    QVERIFY(!notice->isVisible());
}

// ---- Birth chart --------------------------------------------------------------------

void WebWindowsTest::birthChartCycle() {
    Service service;
    QVERIFY(service.started);
    Session session(service.base());
    TForm1& form = session.Start();
    const app::WindowRegistry& windows = form.windows();
    Control<QLineEdit>(form, "FlatEdit1")->setText(S("王小明"));
    Control<QDateEdit>(form, "DateTimePicker1")->setDate(QDate(1980, 5, 7));
    QSignalSpy handled(windows.form8(), &TForm8::PageHandled);
    Run(form, &TForm1::FlatButton17Click);
    QCOMPARE(session.Texts(), QStringList());
    QVERIFY(windows.form8()->isVisible());
    QCOMPARE(windows.form8()->windowTitle(), S("命造简批"));
    QCOMPARE(windows.form8()->size(), QSize(585, 385));
    QCOMPARE(windows.form8()->Edit2->text(), S("王小明"));
    QCOMPARE(windows.form8()->ComboBox1->currentText(), S("1980"));
    QCOMPARE(windows.form8()->ComboBox2->currentText(), S("5"));
    QCOMPARE(windows.form8()->ComboBox3->currentText(), S("7"));
    // The request page points to the configured service.
    QCOMPARE(windows.form8()->RequestPage, session.File(S("zhouyi.dat")));
    QVERIFY(gbk::Decode(ReadBytes(windows.form8()->RequestPage))
                .contains(service.base().toString() + S("/bazi/paipan")));
    QVERIFY(WaitLong([&] { return !handled.isEmpty(); }));
    QCOMPARE(handled.takeFirst().value(0).toBool(), false); // the request page: nothing happens

    windows.form8()->ComboBox4->setEditText(S("14"));
    windows.form8()->ComboBox5->setCurrentIndex(0);
    windows.form8()->Button4->click();
    QVERIFY(WaitLong([&] {
        return std::any_of(handled.begin(), handled.end(),
                           [](const QList<QVariant>& a) { return a.value(0).toBool(); });
    }));
    const QStringList shown = web::MemoLines(windows.form8()->Memo2->toPlainText());
    QVERIFY2(shown.size() > 3, qPrintable(shown.join(u'\n')));
    QCOMPARE(shown.first(), S("姓名：王小明"));
    QVERIFY(!shown.contains(TForm8::kStartMarker) && !shown.contains(TForm8::kEndMarker));
    QVERIFY2(shown.join(u'\n').contains(S("1980")), qPrintable(shown.join(u'\n')));
    QCOMPARE(windows.form8()->Memo2->textCursor().selectionStart(), 1);
    QCOMPARE(windows.form8()->Memo2->textCursor().selectionEnd(), 3);
    // The request page is loaded again for the next reading.
    QVERIFY(WaitLong(
        [&] { return ShowsFile(windows.form8()->WebBrowser2, windows.form8()->RequestPage); }));
    QCOMPARE(session.Texts(), QStringList());
    Screenshot(windows.form8(), S("form8-birth-chart"));

    // A birthplace typed by name and the 晚子时 convention reach the service.
    handled.clear();
    windows.form8()->ComboBox6->setEditText(S("乌鲁木齐"));
    windows.form8()->ComboBox7->setCurrentIndex(1);
    windows.form8()->Button4->click();
    QVERIFY(WaitLong([&] {
        return std::any_of(handled.begin(), handled.end(),
                           [](const QList<QVariant>& a) { return a.value(0).toBool(); });
    }));
    const QString placed = windows.form8()->Memo2->toPlainText();
    QVERIFY2(placed.contains(S("出生地：乌鲁木齐市（东经87.62°）")) &&
                 placed.contains(S("真太阳时：")) && placed.contains(S("子时算法：晚子时")),
             qPrintable(placed));
    QVERIFY(WaitLong(
        [&] { return ShowsFile(windows.form8()->WebBrowser2, windows.form8()->RequestPage); }));

    // The year list starts at 1924; a typed 1920 is sent as it is.
    StubServer stub;
    stub.defaultBody =
        GbkLines({S("<html><head><title>x</title></head><body>"),
                  S("<form action=\"%1/reply\" method=\"get\">").arg(stub.base().toString()),
                  S("<input name=\"china95_year\"><input name=\"china95_month\">"),
                  S("<input name=\"china95_day\"><input name=\"china95_time\">"),
                  S("<input name=\"sex\"><input name=\"sex\"></form></body></html>")});
    windows.form8()->RequestPage = stub.base().toString() + S("/form");
    handled.clear();
    windows.form8()->WebBrowser2->Navigate(windows.form8()->RequestPage);
    QVERIFY(WaitLong([&] { return !handled.isEmpty(); }));
    windows.form8()->ComboBox1->setEditText(S("1920"));
    windows.form8()->ComboBox5->setEditText(S("未知"));
    windows.form8()->Button4->click();
    QVERIFY(WaitLong([&] { return stub.requests.size() == 2; }));
    QCOMPARE(stub.requests[1],
             QByteArray("GET /reply?china95_year=1920&china95_month=5&china95_day=7"
                        "&china95_time=14&sex=-1&sex=-1 HTTP/1.1"));
}

void WebWindowsTest::birthChartMarkerCases() {
    StubServer stub;
    Session session(stub.base());
    session.Start();
    const app::WindowRegistry& windows = *session.windows;
    QSignalSpy handled(windows.form8(), &TForm8::PageHandled);
    windows.form8()->Edit2->setText(S("李四"));
    windows.form8()->RequestPage.clear(); // no reload between the cases
    windows.form8()->show();              // its browser is made when the window is first shown
    struct Case {
        const char* name;
        QString title;
        QStringList text;
        QStringList shown; // null: Memo2 unchanged
    };
    const QString start = TForm8::kStartMarker, end = TForm8::kEndMarker;
    const QList<Case> cases = {
        {"markers on 3 and 7",
         TForm8::kReplyTitle,
         {S("l1"), S("l2"), start, S("四"), S("五"), S("六"), end, S("l8")},
         {S("姓名：李四"), S("四"), S("五"), S("六")}},
        {"only the end marker",
         TForm8::kReplyTitle,
         {S("a"), S("b"), end, S("c")},
         {S("姓名：李四"), S("a"), S("b")}},
        {"no markers", TForm8::kReplyTitle, {S("a"), S("b")}, {S("姓名：李四")}},
        {"another title", S("错误"), {start, S("x"), end}, {}},
    };
    QStringList previous;
    for (const Case& c : cases) {
        QStringList page = {S("<html><head><title>%1</title></head><body><pre>").arg(c.title)};
        page << c.text << S("</pre></body></html>");
        stub.defaultBody = GbkLines(page);
        handled.clear();
        windows.form8()->WebBrowser2->Navigate(stub.base().toString() +
                                               S("/case%1").arg(stub.requests.size()));
        QVERIFY2(WaitLong([&] { return !handled.isEmpty(); }), c.name);
        const QStringList shown = web::MemoLines(windows.form8()->Memo2->toPlainText());
        QVERIFY2(shown == (c.shown.isEmpty() ? previous : c.shown), c.name);
        previous = shown;
    }
}

// ---- Name generator --------------------------------------------------------------------

void WebWindowsTest::nameGeneratorCycle() {
    Service service;
    QVERIFY(service.started);
    Session session(service.base());
    session.Start();
    const app::WindowRegistry& windows = *session.windows;
    QCOMPARE(windows.form9()->windowTitle(), S("Tamsel起名"));
    QCOMPARE(windows.form9()->size(), QSize(425, 440));
    QCOMPARE(windows.form9()->Edit1->text(), S("刘"));
    QCOMPARE(windows.form9()->RadioGroup1Text(), S("男"));
    windows.form9()->show();
    windows.form9()->Edit1->setText(S("王"));
    windows.form9()->RadioFemale->setChecked(true);
    QSignalSpy handled(windows.form9(), &TForm9::PageHandled);
    windows.form9()->Button1->click();
    // The generator page: filled and submitted, the error text meanwhile.
    QVERIFY(WaitLong([&] { return handled.size() >= 1; }));
    // The reply: the names.
    QVERIFY(WaitLong([&] { return handled.size() >= 2; }));
    QVERIFY(WaitLong([&] { return windows.form9()->Label1->text() != TForm9::kErrorText; }, 5000));
    const QString names = windows.form9()->Label1->text();
    QVERIFY2(names.endsWith(S("\r\n")), qPrintable(names));
    const QStringList lines = names.split(S("\r\n"), Qt::SkipEmptyParts);
    QVERIFY2(lines.size() >= 20, qPrintable(names));
    QVERIFY2(names.contains(S("王")), qPrintable(names));
    QCOMPARE(windows.form9()->Memo2.size(), names.count(S("\r\n")));
    QVERIFY(QUrlQuery(windows.form9()->WebBrowser1->Url())
                    .queryItemValue(S("xb"), QUrl::FullyDecoded)
                    .size() > 0 ||
            windows.form9()->WebBrowser1->Url().path().endsWith(S("ming.asp")));
    QCOMPARE(session.Texts(), QStringList());
    Screenshot(windows.form9(), S("form9-names"));

    // A service that cannot be reached: the error text.
    service.Stop();
    windows.form9()->GeneratorPage = [&] {
        return QUrl(S("http://127.0.0.1:%1/chest/ming.htm").arg(FreePort()));
    };
    handled.clear();
    windows.form9()->Button1->click();
    QVERIFY(WaitLong([&] { return !handled.isEmpty(); }));
    QCOMPARE(windows.form9()->Label1->text(), TForm9::kErrorText);
}

void WebWindowsTest::nameGeneratorFillsRadioAndSurname() {
    StubServer stub;
    Session session(stub.base());
    session.Start();
    const app::WindowRegistry& windows = *session.windows;
    const QString title = readings::NameServiceTitle();
    stub.bodies["/chest/ming.htm"] = GbkLines(
        {S("<html><head><title>起名</title></head><body>"),
         S("<form action=\"/chest/ming.asp\" method=\"get\"><input type=\"text\" name=\"xing\">"),
         S("<input type=\"radio\" name=\"xb\" value=\"男\" checked><input type=\"radio\" "
           "name=\"xb\" value=\"女\">"),
         S("</form></body></html>")});
    QStringList reply = {S("<html><head><title>%1</title></head><body><pre>").arg(title)};
    reply << S("a") << readings::NameServiceStartMarker() << S("六") << S("七") << S("八")
          << readings::NameServiceEndMarker() << S("z") << S("</pre></body></html>");
    stub.defaultBody = GbkLines(reply);
    windows.form9()->GeneratorPage = [&] {
        return QUrl(stub.base().toString() + S("/chest/ming.htm"));
    };
    windows.form9()->Edit1->setText(S("张"));
    windows.form9()->RadioFemale->setChecked(true);
    windows.form9()->show(); // its browser is made when the window is first shown
    QSignalSpy handled(windows.form9(), &TForm9::PageHandled);
    windows.form9()->Button1->click();
    const bool replied = WaitLong([&] { return handled.size() >= 2; }, 40000);
    QVERIFY2(replied, qPrintable(session.Texts().join(u'|') + S(" requests: ") +
                                 QString::fromLatin1(stub.requests.join(' '))));
    QCOMPARE(stub.requests.size(), 2);
    const QByteArray query = stub.requests[1].split(' ').value(1);
    QVERIFY2(query.startsWith("/chest/ming.asp?"), query.constData());
    // The form's fields as the browser encodes them (GBK page: GBK bytes).
    QCOMPARE(query, "/chest/ming.asp?xing=" + gbk::Encode(S("张")).toPercentEncoding() +
                        "&xb=" + gbk::Encode(S("女")).toPercentEncoding());
    QCOMPARE(windows.form9()->Label1->text(), S("六\r\n七\r\n八\r\n"));
}

// Waits for the reply page of a naming cycle of generator started by a click on button.
bool NamesShown(const TForm9& generator, QPushButton* button, QSignalSpy& handled) {
    handled.clear();
    button->click();
    return WaitLong([&] { return handled.size() >= 2; }, 20000) &&
           WaitLong([&] { return generator.Label1->text() != TForm9::kErrorText; }, 5000);
}

// The names of the lines "N. 王浩宇　天格…" of a reply.
QStringList ShownNames(const QString& labelText) {
    static const QRegularExpression re(S("^\\d+\\. (\\S+)　"));
    QStringList names;
    for (const QString& line : labelText.split(S("\r\n"), Qt::SkipEmptyParts)) {
        const auto m = re.match(line);
        if (m.hasMatch()) names << m.captured(1);
    }
    return names;
}

void WebWindowsTest::nameGeneratorShowsEveryNameAndTheNextTwenty() {
    Service service;
    QVERIFY(service.started);
    Session session(service.base());
    session.Start();
    const app::WindowRegistry& windows = *session.windows;
    windows.form9()->show();
    QVERIFY(QTest::qWaitForWindowExposed(windows.form9()));
    windows.form9()->Edit1->setText(S("欧阳"));
    windows.form9()->RadioMale->setChecked(true);
    QSignalSpy handled(windows.form9(), &TForm9::PageHandled);
    QVERIFY(NamesShown(*windows.form9(), windows.form9()->Button1, handled));
    const QString first = windows.form9()->Label1->text();
    const QStringList firstNames = ShownNames(first);
    QCOMPARE(firstNames.size(), 20);
    for (const QString& n : firstNames)
        QVERIFY2(n.startsWith(S("欧阳")) && n.size() == 4, qPrintable(n));
    QVERIFY2(first.contains(S("复姓")), qPrintable(first));

    // All twenty are reachable: the label is as tall as its rows, the scroll
    // area scrolls, and the wheel moves it.
    QScrollBar* bar = windows.form9()->ScrollBox1->verticalScrollBar();
    QVERIFY(WaitLong([&] { return bar->maximum() > 0; }));
    const int width = windows.form9()->Label1->contentsRect().width();
    const int rows = static_cast<int>(windows.form9()->Label1->RowTexts(width).size());
    QVERIFY(rows >= 21);
    QVERIFY2(windows.form9()->Label1->height() >=
                 rows * windows.form9()->Label1->fontMetrics().lineSpacing(),
             qPrintable(S("%1 px for %2 rows").arg(windows.form9()->Label1->height()).arg(rows)));
    QCOMPARE(bar->value(), 0);
    // The label leaves the wheel to the scroll area's viewport under it.
    QWidget* viewport = windows.form9()->ScrollBox1->viewport();
    const QPoint at = viewport->rect().center();
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    QVERIFY2(bar->value() > 0, "the wheel does not scroll the names");
    bar->setValue(bar->maximum());
    // At the bottom the last row is in view.
    const QRect visible = windows.form9()->Label1->visibleRegion().boundingRect();
    QVERIFY2(
        visible.bottom() >= windows.form9()->Label1->height() -
                                windows.form9()->Label1->contentsMargins().bottom() - 1,
        qPrintable(
            S("visible to %1 of %2").arg(visible.bottom()).arg(windows.form9()->Label1->height())));
    Screenshot(windows.form9(), S("form9-names-bottom"));

    // 下二十个: the next twenty, other names, and the scroll back at the top.
    QVERIFY(NamesShown(*windows.form9(), windows.form9()->Button2, handled));
    QCOMPARE(windows.form9()->RequestedPage(), 2);
    const QString second = windows.form9()->Label1->text();
    QVERIFY2(second.contains(S("第2页")), qPrintable(second));
    const QStringList secondNames = ShownNames(second);
    QCOMPARE(secondNames.size(), 20);
    for (const QString& n : secondNames)
        QVERIFY2(!firstNames.contains(n), qPrintable(n));
    QCOMPARE(bar->value(), 0);

    // Another surname: 下二十个 starts again at its first twenty.
    windows.form9()->Edit1->setText(S("李"));
    windows.form9()->RadioFemale->setChecked(true);
    QVERIFY(NamesShown(*windows.form9(), windows.form9()->Button2, handled));
    QCOMPARE(windows.form9()->RequestedPage(), 1);
    QVERIFY2(windows.form9()->Label1->text().contains(S("第1页")),
             qPrintable(windows.form9()->Label1->text()));
    QCOMPARE(ShownNames(windows.form9()->Label1->text()).size(), 20);
    QCOMPARE(session.Texts(), QStringList());
}

void WebWindowsTest::nameLinesBreakOnlyBetweenTheirParts_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("the window's width") << 0;
    QTest::newRow("300 pixels") << 300;
    QTest::newRow("just wide enough for every part") << -1;
    QTest::newRow("narrower than one part") << 90;
}

void WebWindowsTest::nameLinesBreakOnlyBetweenTheirParts() {
    QFETCH(int, width);
    Session session;
    session.Start();
    const app::WindowRegistry& windows = *session.windows;
    const QStringList lines = {
        S("姓氏：欧阳（复姓，12划）　性别：男　第1页，为您推荐以下20个名字："),
        S("1. 欧阳浩宇　天格12 人格19 地格16 外格13 总格28　三才木水土（大吉）　总格评吉"),
        S("20. 王子豪　天格5 人格7 地格17 外格15 总格21　三才土金金（吉）　总格评大吉"),
    };
    const QFontMetrics fm = windows.form9()->Label1->fontMetrics();
    int widestPart = 0; // with the indent of a later row
    for (const QString& line : lines)
        for (const QString& part : line.split(QChar(0x3000)))
            widestPart = std::max(widestPart, fm.horizontalAdvance(part + QChar(0x3000)) +
                                                  fm.horizontalAdvance(QChar(0x3000)));
    const int w = width > 0   ? width
                  : width < 0 ? widestPart
                              : windows.form9()->Label1->contentsRect().width();
    int broken = 0;
    for (const QString& line : lines) {
        windows.form9()->Label1->setText(line + S("\r\n"));
        const QStringList rows = windows.form9()->Label1->RowTexts(w);
        // Nothing is lost or doubled: the rows make up the line.
        QCOMPARE(rows.join(QString()), line);
        broken += rows.size() > 1 ? 1 : 0;
        if (w < widestPart) continue; // narrower than a part: cut where it must
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QString& row = rows[i];
            QVERIFY2(fm.horizontalAdvance(row) <= w, qPrintable(row));
            // A grade stays whole: a row holds both brackets or neither.
            QCOMPARE(row.count(u'（'), row.count(u'）'));
            // Every break falls after an ideographic space.
            if (i + 1 < rows.size()) QVERIFY2(row.endsWith(QChar(0x3000)), qPrintable(row));
        }
    }
    if (width != 0) QVERIFY(broken > 0); // the narrow widths do break the lines
}

void WebWindowsTest::errorTextPointsStandOnLinesOfTheirOwn() {
    Session session;
    session.Start();
    const app::WindowRegistry& windows = *session.windows;
    windows.form9()->show();
    QVERIFY(QTest::qWaitForWindowExposed(windows.form9()));
    windows.form9()->Label1->setText(TForm9::kErrorText);
    const QStringList rows =
        windows.form9()->Label1->RowTexts(windows.form9()->Label1->contentsRect().width());
    QCOMPARE(rows, QStringList({S("出现错误，请检查："), QString(),
                                S("1、输入的汉字可能不是中华民族有效姓氏。"),
                                S("2、请重新校对你的输入是否准确无误。"),
                                S("3、本功能需要在线，请确认你的机器连接上互联网")}));
    // The text itself stays as it is.
    QCOMPARE(windows.form9()->Label1->text(), TForm9::kErrorText);
    Screenshot(windows.form9(), S("form9-error"));
}

// Dark pixels of the left 16 pixels of a radio button: its indicator.
int IndicatorInk(QRadioButton* button) {
    const QImage image = button->grab().toImage();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < std::min(16, image.width()); ++x)
            if (qGray(image.pixel(x, y)) < 110) ++ink;
    return ink;
}

void WebWindowsTest::radioIndicatorsInEverySkin() {
    Session session;
    session.Start();
    const app::WindowRegistry& windows = *session.windows;
    windows.form9()->show();
    QVERIFY(QTest::qWaitForWindowExposed(windows.form9()));
    windows.form9()->RadioMale->setChecked(true);
    for (int skin : {1, 2, 3}) {
        QVERIFY(app::LoadSkin(app::SkinFile(skin)));
        QApplication::processEvents();
        const int unchecked = IndicatorInk(windows.form9()->RadioFemale);
        const int checked = IndicatorInk(windows.form9()->RadioMale);
        // The unchosen 女 shows its round box, the chosen 男 its box and dot.
        QVERIFY2(unchecked >= 12, qPrintable(S("skin %1: %2").arg(skin).arg(unchecked)));
        QVERIFY2(checked > unchecked + 4,
                 qPrintable(S("skin %1: %2 / %3").arg(skin).arg(checked).arg(unchecked)));
        Screenshot(windows.form9(), S("form9-skin%1").arg(skin));
        // The names of a few surnames as the service gives them, for a look.
        if (!qEnvironmentVariableIsEmpty("TAMSEL_SCREENSHOTS")) {
            const ReferenceDb db(ReferenceDb::DefaultPath());
            const readings::NameGenerator generator(db);
            for (const auto& [surname, gender] : {std::pair{S("王"), readings::NameGender::Male},
                                                  {S("李"), readings::NameGender::Female},
                                                  {S("欧阳"), readings::NameGender::Male}}) {
                windows.form9()->Edit1->setText(surname);
                (gender == readings::NameGender::Male ? windows.form9()->RadioMale
                                                      : windows.form9()->RadioFemale)
                    ->setChecked(true);
                const QStringList lines =
                    readings::NameGenerator::ReplyLines(generator.Propose(surname, gender));
                windows.form9()->Label1->setText(lines.join(S("\r\n")) + S("\r\n"));
                windows.form9()->Label1->resize(
                    windows.form9()->ScrollBox1->viewport()->width(),
                    windows.form9()->Label1->heightForWidth(
                        windows.form9()->ScrollBox1->viewport()->width()));
                Screenshot(windows.form9(), S("form9-skin%1-%2").arg(skin).arg(surname));
            }
            windows.form9()->RadioMale->setChecked(true);
        }
    }
    QVERIFY(app::LoadSkin(app::SkinFile(2)));
}

void WebWindowsTest::surnameCheck_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("messages");
    QTest::newRow("blanks around") << S(" 王 ") << S("王") << 0;
    QTest::newRow("a tab before") << S("\t李") << S("李") << 0;
    QTest::newRow("Latin letters") << S("ab") << S("ab") << 1;
    QTest::newRow("Chinese then Latin") << S("刘a") << S("刘a") << 1;
    QTest::newRow("Latin with blanks, written back") << S(" ab ") << S("ab") << 1;
    QTest::newRow("character outside GBK") << S("𠀀") << S("𠀀") << 1;
    QTest::newRow("full-width digit is two bytes") << S("１") << S("１") << 0;
}

void WebWindowsTest::surnameCheck() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(int, messages);
    Session session;
    session.Start();
    const app::WindowRegistry& windows = *session.windows;
    windows.form9()->show();
    windows.form9()->Edit1->setText(typed);
    QCOMPARE(windows.form9()->Edit1->text(), kept);
    QCOMPARE(session.messages.size(), messages);
    if (messages) QCOMPARE(session.messages[0].text, S("请输入汉字"));
    // A click into the edit empties it, and empty text passes.
    session.messages.clear();
    QTest::mouseClick(windows.form9()->Edit1, Qt::LeftButton);
    QCOMPARE(windows.form9()->Edit1->text(), QString());
    QCOMPARE(session.messages.size(), 0);
}

// ---- Marriage page and game page ---------------------------------------------------------

void WebWindowsTest::marriageCoefficientsShown() {
    Service service;
    QVERIFY(service.started);
    Session session(service.base());
    TForm1& form = session.Start();
    const app::WindowRegistry& windows = form.windows();
    Run(form, &TForm1::FlatButton14Click);
    QCOMPARE(session.Texts(), QStringList());
    const QString file = session.File(S("movu.html"));
    QVERIFY(windows.form6()->isVisible());
    QCOMPARE(windows.form6()->windowTitle(), S("Tamsel算命 - 姻缘注定"));
    QCOMPARE(windows.form6()->size(), QSize(464, 344));
    const QString written = gbk::Decode(ReadBytes(file));
    QVERIFY(written.contains(service.base().toString() + S("/hunpei/java/hunpei/hunpeie.js")));
    QVERIFY(!written.contains(S("127.0.0.1:8295")));
    web::Browser* browser = windows.form6()->WebBrowser1;
    QVERIFY(WaitLong([&] { return ShowsFile(browser, file); }));
    QCOMPARE(browser->Title(), S("Tamsel算命 - 姻缘注定"));
    QVERIFY(
        WaitLong([&] { return browser->Evaluate(S("typeof onClick_hunpei")) == S("function"); }));
    browser->Evaluate(S("var f = document.forms[0]; f.mname.value = '张三'; f.myear.value = '78';"
                        "f.mmonth.value = '5'; f.mday.value = '1'; f.fname.value = '李四';"
                        "f.fyear.value = '80'; f.fmonth.value = '10'; f.fday.value = '9';"
                        "document.forms[1].ok.click(); true"));
    const QString result =
        browser->Evaluate(S("document.getElementById('hunpei').innerText")).toString();
    for (const char* name :
         {"1.姻缘系数", "2.成婚系数", "3.性和谐系数", "4.感情系数", "5.健康系数", "6.财运系数"})
        QVERIFY2(result.contains(S(name)), qPrintable(result));
    QCOMPARE(result.count(u'%'), 6);
    QVERIFY(result.contains(S("张三")) && result.contains(S("李四")));
    Screenshot(windows.form6(), S("form6-marriage"));
}

void WebWindowsTest::gamePageInvariant() {
    Session session;
    TForm1& form = session.Start();
    Run(form, &TForm1::FlatButton9Click);
    QCOMPARE(session.Texts(), QStringList());
    QVERIFY(Control<tamsel::web::Browser>(form, "WebBrowser1")->isVisible());
    QCOMPARE(Control<tamsel::web::Browser>(form, "WebBrowser1")->geometry().topLeft(),
             QPoint(0, 0));
    QCOMPARE(ReadBytes(PageFile()), GbkLines(web::GamePage()));
    QVERIFY(WaitLong(
        [&] { return ShowsFile(Control<tamsel::web::Browser>(form, "WebBrowser1"), PageFile()); }));
    QCOMPARE(Control<tamsel::web::Browser>(form, "WebBrowser1")->Title(),
             S("Mind Reader 神奇读心术"));
    QString alphabet;
    for (const web::GameSymbol& s : web::kGameSymbols)
        alphabet += QChar(s.shown);
    QCOMPARE(alphabet.size(), 29);
    const QString readTable =
        S("(function () { var cells = document.getElementById('sym').getElementsByTagName('td');"
          " var out = []; for (var i = 0; i < cells.length; i++) out.push(cells[i].innerText);"
          " return out.join('|'); })()");
    QSet<QString> answers;
    for (int deal = 0; deal < 25; ++deal) {
        if (deal > 0)
            Control<tamsel::web::Browser>(form, "WebBrowser1")->Evaluate(S("writeTable(); true"));
        const QStringList cells = Control<tamsel::web::Browser>(form, "WebBrowser1")
                                      ->Evaluate(readTable)
                                      .toString()
                                      .split(u'|');
        QCOMPARE(cells.size(), 200);
        QString answer;
        for (int i = 0; i < 100; ++i) {
            const int number = cells[2 * i].toInt();
            QCOMPARE(number, 99 - i); // 99 down to 0
            const QString symbol = cells[2 * i + 1];
            QVERIFY2(alphabet.left(27).contains(symbol) && symbol.size() == 1, qPrintable(symbol));
            if (number % 9 == 0 && number < 89) {
                if (answer.isEmpty()) answer = symbol;
                QCOMPARE(symbol, answer);
            }
        }
        answers << answer;
        QCOMPARE(Control<tamsel::web::Browser>(form, "WebBrowser1")
                     ->Evaluate(S("document.getElementById('sh').innerText"))
                     .toString(),
                 QString());
        if (deal == 0) Screenshot(&form, S("game-page"));
        // The magic box shows the answer and offers the next round.
        Control<tamsel::web::Browser>(form, "WebBrowser1")->Evaluate(S("showAnswer(); true"));
        QCOMPARE(Control<tamsel::web::Browser>(form, "WebBrowser1")
                     ->Evaluate(S("document.getElementById('sh').innerText"))
                     .toString(),
                 answer);
        QCOMPARE(Control<tamsel::web::Browser>(form, "WebBrowser1")
                     ->Evaluate(S("document.getElementById('sym').innerText"))
                     .toString()
                     .trimmed(),
                 S("进行下一个"));
    }
    QVERIFY(answers.size() > 1); // dealt afresh
}

int main(int argc, char** argv) {
    return tamsel::testing::RunWindowTests<WebWindowsTest>(argc, argv);
}

#include "web_windows_test.moc"
