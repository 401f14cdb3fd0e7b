// The tour of the desktop program as a new user makes it: every feature of
// the main window and its windows, one step after the other, with a picture of
// the whole screen after each step. bench/tour.sh runs it under Xvfb with a
// window manager and a fresh per-user directory, once per skin.
//
//   tamsel_tour OUT_DIR SKIN    (SKIN 1 淡雅, 2 标准, 3 经典)
//
// It clicks the controls as the user would; modal boxes are photographed and
// closed by their own buttons. Its output is the pictures and one line per
// step, nothing is checked here: the window tests do the checking.

#include "app/Application.h"
#include "app/Unit1.h"
#include "app/Unit5.h"
#include "app/Unit7.h"
#include "app/Widgets.h"
#include "tests/support/Controls.h"
#include "tests/support/EventWait.h"
#include "tests/support/TestSupport.h"
#include "web/Browser.h"
#include "web/Unit3.h"
#include "web/Unit4.h"
#include "web/Unit6.h"
#include "web/Unit8.h"
#include "web/Unit9.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <functional>

using tamsel::testing::Control;
using tamsel::testing::Pause;
using tamsel::testing::S;
using tamsel::testing::WaitFor;

namespace {

class Tour {
public:
    Tour(QString dir, int skin) : dir_(std::move(dir)), skin_(skin) {}

    void Shot(const char* name) {
        Pause(400);
        const QString file = QStringLiteral("%1/skin%2-%3-%4.png")
                                 .arg(dir_)
                                 .arg(skin_)
                                 .arg(++step_, 2, 10, QLatin1Char('0'))
                                 .arg(QString::fromUtf8(name));
        QGuiApplication::primaryScreen()->grabWindow(0).save(file);
        std::printf("%s\n", qPrintable(file));
        std::fflush(stdout);
    }

    struct Box {
        const char* name;
        QString press;                             // the button to press; empty: close
        std::function<void(QWidget*)> before = {}; // e.g. fill in the dialog
    };

    // Runs trigger, which opens modal boxes one after the other; each is
    // photographed and answered by the next of boxes (a box beyond them is
    // photographed as "more" and closed).
    void Modal(const std::function<void()>& trigger, const QList<Box>& boxes) {
        QTimer poll;
        QWidget* last = nullptr;
        int next = 0;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == last || !modal->isVisible()) return;
            last = modal;
            const Box box = next < boxes.size() ? boxes.at(next) : Box{"more", {}};
            ++next;
            if (box.before) box.before(modal);
            Shot(box.name);
            for (QAbstractButton* b : modal->findChildren<QAbstractButton*>())
                if (!box.press.isEmpty() && b->text() == box.press) {
                    b->click();
                    return;
                }
            modal->close();
        });
        poll.start(150);
        trigger();
        Pause(300);
        poll.stop();
    }

    // Waits until a browser has shown its page.
    static void Loaded(tamsel::web::Browser* browser, int ms = 20000) {
        (void)WaitFor([&] { return browser->isLoaded(); }, ms);
        Pause(500);
    }

    void Click(QWidget* widget, QPoint at = {}) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
    }

    void Page(TForm1& form, QToolButton* button, const char* name) {
        QSignalSpy saved(&form, &TForm1::ShownPageSaved);
        Click(button);
        saved.wait(20000);
        Shot(name);
    }

    void Menu(QMenu* menu, const std::function<void()>& open, const char* name) {
        open();
        (void)WaitFor([&] { return menu->isVisible(); }, 3000);
        Shot(name);
        // The menu alone, at its own size, to read its side bar.
        menu->grab().save(QStringLiteral("%1/skin%2-%3-%4-alone.png")
                              .arg(dir_)
                              .arg(skin_)
                              .arg(step_, 2, 10, QLatin1Char('0'))
                              .arg(QString::fromUtf8(name)));
        menu->hide();
    }

    void Run() {
        tamsel::app::Windows windows;
        TForm1& form = windows.main();
        QSignalSpy first(&form, &TForm1::ShownPageSaved);
        form.show();
        first.wait(30000);
        windows.Complete();
        // The skin of this pass.
        const char* skinEntry[] = {"", "MenuItem3", "N3", "MenuItem4"};
        Control<tamsel::app::SideBarMenu>(form, "PopupMenu2")
            ->findChild<QAction*>(QString::fromLatin1(skinEntry[skin_]))
            ->trigger();
        Shot("start");

        // The profile.
        Control<QLineEdit>(form, "FlatEdit1")->setFocus();
        Control<QLineEdit>(form, "FlatEdit1")->selectAll();
        QTest::keyClick(Control<QLineEdit>(form, "FlatEdit1"), Qt::Key_Delete);
        for (const QChar c : S("欧阳娜娜")) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(Control<QLineEdit>(form, "FlatEdit1"), &press);
        }
        Shot("name-focused");
        Control<QComboBox>(form, "FlatComboBox6")->setCurrentIndex(6);
        Click(Control<QComboBox>(form, "FlatComboBox6")->lineEdit());
        Pause(600);
        Shot("hour-list-after-click-on-text");
        Control<QComboBox>(form, "FlatComboBox6")->hidePopup();
        Control<QComboBox>(form, "FlatComboBox6")->setCurrentIndex(11);
        Shot("hour-21-23");
        Click(Control<QComboBox>(form, "FlatComboBox1")->lineEdit());
        Pause(600);
        Shot("blood-list");
        Control<QComboBox>(form, "FlatComboBox1")->hidePopup();
        Control<QComboBox>(form, "FlatComboBox1")->setCurrentIndex(3);
        Control<QDateEdit>(form, "DateTimePicker1")->setDate(QDate(1990, 5, 17));
        {
            Click(Control<QDateEdit>(form, "DateTimePicker1"),
                  QPoint(Control<QDateEdit>(form, "DateTimePicker1")->width() - 6,
                         Control<QDateEdit>(form, "DateTimePicker1")->height() / 2));
            Pause(600);
            Shot("date-calendar");
            if (QCalendarWidget* cal =
                    Control<QDateEdit>(form, "DateTimePicker1")->calendarWidget())
                if (cal->window()->isVisible()) cal->window()->hide();
        }

        // The readings.
        Page(form, Control<QToolButton>(form, "FlatButton3"), "name-analysis");
        Click(Control<QToolButton>(form, "FlatButton12"));
        Shot("name-panel");
        Page(form, Control<QToolButton>(form, "FlatButton15"), "zodiac-reading");
        Page(form, Control<QToolButton>(form, "FlatButton13"), "star-sign-reading");
        Control<tamsel::web::Browser>(form, "WebBrowser1")
            ->Evaluate(S("window.scrollTo(0, document.body.scrollHeight); 1"));
        Pause(300);
        Shot("star-sign-scrolled-to-bottom");
        Page(form, Control<QToolButton>(form, "FlatButton6"), "life-reading-starts-at-top");

        // The gender panel and its windows.
        Click(Control<QToolButton>(form, "FlatButton7"));
        Shot("gender-panel");
        Click(Control<QPushButton>(form, "FlatButton4"));
        Click(Control<QPushButton>(form, "FlatButton5"));
        Shot("gender-panel-answers");
        Click(Control<tamsel::app::LinkLabel>(form, "XP_Url5"));
        Loaded(windows.form5()->WebBrowser1);
        Shot("knowledge-window");
        Click(Control<tamsel::app::LinkLabel>(form, "XP_Url3"));
        Loaded(windows.form5()->WebBrowser1);
        Shot("knowledge-window-second-link");
        windows.form5()->close();
        Click(Control<tamsel::app::LinkLabel>(form, "XP_Url21"));
        Click(windows.form7()->FlatButton1);
        Shot("traditional-trigram");
        Click(Control<tamsel::app::LinkLabel>(form, "XP_Url22"));
        Click(windows.form7()->FlatButton2);
        Shot("traditional-forty-nine");
        windows.form7()->close();

        // Phone-number luck.
        const QString ok = S("确定");
        auto number = [](const char* text) {
            return [text](QWidget* w) {
                if (auto* d = qobject_cast<QInputDialog*>(w)) d->setTextValue(S(text));
            };
        };
        Modal([&] { Click(Control<QToolButton>(form, "FlatButton18")); },
              {{"phone-input", ok, number("13912345678")}, {"phone-message", ok}});
        Modal([&] { Click(Control<QToolButton>(form, "FlatButton18")); },
              {{"phone-letters-input", ok, number("1391234abcd")}, {"phone-letters-message", ok}});

        // The web-backed windows.
        Click(Control<QToolButton>(form, "FlatButton14"));
        Loaded(windows.form6()->WebBrowser1);
        Shot("marriage-window");
        windows.form6()->close();
        Click(Control<QToolButton>(form, "FlatButton20"));
        Loaded(windows.form4()->WebBrowser1);
        Shot("almanac-window");
        windows.form4()->close();
        Click(Control<QToolButton>(form, "FlatButton17"));
        Loaded(windows.form8()->WebBrowser2);
        Shot("birth-chart-window");
        windows.form8()->close();
        Click(Control<QToolButton>(form, "FlatButton12"));
        form.MLabel2Click();
        Pause(1500);
        Shot("name-generator-window");
        if (windows.form9()) windows.form9()->close();

        // The calendar menu and its two entries.
        Menu(
            Control<tamsel::app::SideBarMenu>(form, "PopupMenu4"),
            [&] { Click(Control<QToolButton>(form, "FlatButton8")); }, "calendar-menu");
        {
            QSignalSpy saved(&form, &TForm1::ShownPageSaved);
            Control<tamsel::app::SideBarMenu>(form, "PopupMenu4")
                ->findChild<QAction*>(S("N7"))
                ->trigger();
            saved.wait(20000);
            Shot("almanac-page");
        }
        Control<tamsel::app::SideBarMenu>(form, "PopupMenu4")
            ->findChild<QAction*>(S("N8"))
            ->trigger();
        Loaded(windows.form3()->WebBrowser1);
        Shot("calendar-window");
        windows.form3()->close();

        // Outputs and the auxiliary menu.
        Page(form, Control<QToolButton>(form, "FlatButton3"), "name-analysis-again");
        Menu(
            Control<tamsel::app::SideBarMenu>(form, "PopupMenu1"),
            [&] { Click(Control<QToolButton>(form, "FlatButton10")); }, "output-menu");
        Modal(
            [&] {
                Control<tamsel::app::SideBarMenu>(form, "PopupMenu1")
                    ->findChild<QAction*>(S("XT1"))
                    ->trigger();
            },
            {{"text-output", ok}});
        Pause(500);
        Shot("after-text-output");
        Modal(
            [&] {
                Control<tamsel::app::SideBarMenu>(form, "PopupMenu1")
                    ->findChild<QAction*>(S("HTM1"))
                    ->trigger();
            },
            {{"html-output", ok}});
        Menu(
            Control<tamsel::app::SideBarMenu>(form, "PopupMenu2"),
            [&] { Click(Control<QToolButton>(form, "FlatButton16")); }, "extras-menu");
        {
            QSignalSpy saved(&form, &TForm1::ShownPageSaved);
            Control<tamsel::app::SideBarMenu>(form, "PopupMenu2")
                ->findChild<QAction*>(S("N4"))
                ->trigger();
            saved.wait(20000);
            Shot("mind-reading-game");
        }
        Modal(
            [&] {
                Control<tamsel::app::SideBarMenu>(form, "PopupMenu2")
                    ->findChild<QAction*>(S("N5"))
                    ->trigger();
            },
            {{"maker-site", ok}});
        Modal([&] { Click(Control<tamsel::app::LinkLabel>(form, "XP_Url2")); },
              {{"maker-mail", ok}});
        {
            QSignalSpy saved(&form, &TForm1::ShownPageSaved);
            Control<tamsel::app::SideBarMenu>(form, "PopupMenu2")
                ->findChild<QAction*>(S("MenuItem1"))
                ->trigger();
            saved.wait(20000);
        }
        Modal(
            [&] {
                Control<tamsel::web::Browser>(form, "WebBrowser1")
                    ->RunScript(S("document.links[0].click()"));
                (void)WaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000);
            },
            {{"utilities-link", ok}});
        Shot("end");
        form.close();
    }

private:
    QString dir_;
    int skin_;
    int step_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    tamsel::app::PrepareProcess();
    QApplication app(argc, argv);
    tamsel::app::PrepareApplication(app);
    if (argc < 3) {
        std::fprintf(stderr, "usage: tamsel_tour OUT_DIR SKIN\n");
        return 2;
    }
    QDir().mkpath(QString::fromLocal8Bit(argv[1]));
    Tour(QString::fromLocal8Bit(argv[1]), std::atoi(argv[2])).Run();
    return 0;
}
