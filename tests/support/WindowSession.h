#pragma once
// What the window tests share: one run of the program in a fresh per-user
// directory on the offscreen platform, the message boxes it would show, and
// small helpers to type into and wait on the windows.

#include "app/Application.h"
#include "app/GenderPanel.h"
#include "app/NamePanel.h"
#include "app/OutputMenu.h"
#include "app/ReadingPages.h"
#include "app/TwoColourLabel.h"
#include "app/Unit1.h"
#include "app/WebFeatures.h"
#include "app/Widgets.h"
#include "data/Gbk.h"
#include "tests/support/Controls.h"
#include "tests/support/EventWait.h"
#include "tests/support/TestSupport.h"
#include "web/Messages.h"
#include "web/SlidingNotice.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

namespace tamsel::testing {

struct Message {
    QMessageBox::Icon icon;
    QString text;
};

// One run of the program in a fresh per-user directory (TAMSEL_HOME), with
// the delivered files of dataDir (the build's when empty) and, when given,
// the settings file setup.dll holding settings.
class Session {
public:
    explicit Session(const QString& dataDir = {}, const QByteArray& settings = {}) {
        if (!dataDir.isEmpty())
            qputenv("TAMSEL_DATA_DIR", dataDir.toLocal8Bit());
        else
            qunsetenv("TAMSEL_DATA_DIR");
        if (!settings.isNull()) WriteBytes(home.filePath(QStringLiteral("setup.dll")), settings);
        web::SetMessageSink([this](QMessageBox::Icon icon, const QString& text) {
            messages.append({icon, text});
        });
    }
    ~Session() {
        windows.reset();
        web::SetMessageSink({});
        qunsetenv("TAMSEL_DATA_DIR");
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Creates the windows, shows the main one; waits for the first page when
    // there is one. The controls the windows put off making are then made, so
    // that the test finds every control by name.
    TForm1& Start(bool waitForPage = true) {
        windows = std::make_unique<app::Windows>();
        TForm1& form = windows->main();
        QSignalSpy saved(&form, &TForm1::ShownPageSaved);
        form.show();
        if (!QTest::qWaitForWindowExposed(&form)) qWarning("window not exposed");
        QApplication::setActiveWindow(&form);
        if (waitForPage && saved.isEmpty()) saved.wait(20000);
        windows->Complete();
        return form;
    }
    // Ends the run as the program does: close, then destroy.
    void Stop() {
        if (windows) {
            windows->main().close();
            windows.reset();
        }
    }
    QString File(const QString& name) const { return home.filePath(name); }
    QStringList Texts() const {
        QStringList t;
        for (const Message& m : messages)
            t << m.text;
        return t;
    }

    TemporaryHome home;
    QList<Message> messages;
    std::unique_ptr<app::Windows> windows;
};

// A settings file as the program writes it.
inline QByteArray Settings(const char* utf8Lines) {
    return gbk::Encode(
        QString::fromUtf8(utf8Lines).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
}
inline const char* kGoodSettings =
    "[setup]\nname=李四\nxinbie=女\ndanxin=复姓\nchushen=1984-02-02\n"
    "shichen=5-7时\nxuexin=AB型\n";

// Types text into a widget key by key; characters without a key of their own
// (Chinese ones) arrive as an input method would hand them over one by one.
inline void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, c.toLatin1());
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &release);
        }
    }
}

// The whole of a window test program: the offscreen platform when there is no
// display, no sounds unless asked for, the program's own set-up around the
// application, then the test slots of Test.
template <class Test> int RunWindowTests(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("TAMSEL_SILENT")) qputenv("TAMSEL_SILENT", "1");
    app::PrepareProcess();
    QApplication application(argc, argv);
    app::PrepareApplication(application);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace tamsel::testing
