// Figures of the desktop program, printed as "name value unit" lines:
//   gui_bench startup   the real start of the program up to its first page
//   gui_bench floor     a minimal QtWebEngine program loading one local page
//   gui_bench readings  button handler to page loaded, name analysis and life
//                       reading, beside loading the same page file directly
//   gui_bench memory    memory of the program (and its browser processes)
//                       after every window was opened once: peak RSS and
//                       PSS summed over the processes, the number of
//                       renderer processes, and PSS once the secondary
//                       windows were closed again
// TAMSEL_T0_NS (nanoseconds since the epoch, set by the driver just before it
// starts the process) makes "startup" and "floor" count from process start.
// bench/gui_bench.sh runs them under Xvfb and prints medians.

#include "app/Application.h"
#include "app/StartupClock.h"
#include "app/Unit1.h"
#include "app/Unit5.h"
#include "app/Unit7.h"
#include "data/DataPaths.h"
#include "tests/support/Controls.h"
#include "tests/support/EventWait.h"
#include "web/Browser.h"
#include "web/Unit3.h"
#include "web/Unit4.h"
#include "web/Unit6.h"
#include "web/Unit8.h"
#include "web/Unit9.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using tamsel::testing::Control;
using tamsel::testing::Pause;
using tamsel::testing::WaitFor;

namespace {

double MsSinceT0() {
    const qint64 t0 = qgetenv("TAMSEL_T0_NS").toLongLong();
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    return t0 > 0 ? double(now - t0) / 1e6 : -1.0;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// This process and its descendants (the engine's browser processes).
std::vector<int> ProcessTree() {
    std::vector<int> tree{int(QCoreApplication::applicationPid())};
    bool grew = true;
    while (grew) {
        grew = false;
        for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool ok = false;
            const int pid = entry.toInt(&ok);
            if (!ok || std::find(tree.begin(), tree.end(), pid) != tree.end()) continue;
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (!stat.open(QIODevice::ReadOnly)) continue;
            const QByteArray line = stat.readAll();
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 1 &&
                std::find(tree.begin(), tree.end(), fields[1].toInt()) != tree.end()) {
                tree.push_back(pid);
                grew = true;
            }
        }
    }
    return tree;
}

// The sum over the tree of one "Name:   value kB" line of a /proc file.
long SumOfTree(const char* file, const QByteArray& field) {
    long total = 0;
    for (int pid : ProcessTree()) {
        QFile f(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(file)));
        if (!f.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& l : f.readAll().split('\n'))
            if (l.startsWith(field))
                total += l.mid(field.size()).trimmed().split(' ').first().toLong();
    }
    return total;
}

// Sum of the peak resident sizes of this process and its descendants, in KiB.
long PeakKiBOfTree() {
    return SumOfTree("status", "VmHWM:");
}

// Sum of the proportional set sizes (shared pages divided among the processes
// sharing them) of this process and its descendants, in KiB.
long PssKiBOfTree() {
    return SumOfTree("smaps_rollup", "Pss:");
}

// The renderer processes of the windows' pages.
int CountRenderers(const QList<tamsel::web::Browser*>& browsers) {
    QSet<qint64> pids;
    for (tamsel::web::Browser* b : browsers)
        if (b && b->hasView() && b->page()->renderProcessPid() > 0)
            pids.insert(b->page()->renderProcessPid());
    return int(pids.size());
}

int Startup(QApplication& app) {
    const double atApplication = MsSinceT0();
    tamsel::app::StartupMark("application");
    tamsel::app::PrepareApplication(app);
    const double prepared = MsSinceT0();
    tamsel::app::Windows windows;
    const double created = MsSinceT0();
    QSignalSpy saved(&windows.main(), &TForm1::ShownPageSaved);
    windows.main().show();
    tamsel::app::StartupMark("show");
    // The moment the floor is measured at: the engine's view has loaded the
    // page. The window then keeps a copy of it (temp.html), which ends the
    // start as the program knows it.
    double loaded = -1;
    QObject::connect(Control<tamsel::web::Browser>(windows.main(), "WebBrowser1")->view(),
                     &QWebEngineView::loadFinished, &app, [&loaded] {
                         if (loaded < 0) loaded = MsSinceT0();
                     });
    if (!saved.wait(30000) || loaded < 0) return 1;
    tamsel::app::StartupMark("first_page");
    const double kept = MsSinceT0();
    std::printf("startup_ms %.1f\nstartup_kept_ms %.1f\n", loaded, kept);
    // Where the time goes: process start to the application object, its
    // preparation, creating the windows, and showing up to the first page.
    std::printf("phases_ms application %.1f prepare %.1f windows %.1f first_page %.1f\n",
                atApplication, prepared - atApplication, created - prepared, loaded - created);
    return 0;
}

int Floor(QApplication&) {
    tamsel::app::StartupMark("application");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.html"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return 1;
    f.write("<html><body><table>");
    for (int r = 0; r < 8; ++r) {
        f.write("<tr>");
        for (int c = 0; c < 6; ++c)
            f.write("<td>cell</td>");
        f.write("</tr>");
    }
    f.write("</table></body></html>");
    f.close();
    QWebEngineView view;
    view.resize(454, 365);
    tamsel::app::StartupMark("view");
    QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
    view.show();
    tamsel::app::StartupMark("show");
    view.load(QUrl::fromLocalFile(path));
    if (!loaded.wait(30000)) return 1;
    tamsel::app::StartupMark("first_page");
    std::printf("floor_startup_ms %.1f\n", MsSinceT0());
    if (qEnvironmentVariableIsSet("TAMSEL_BENCH_MEMORY")) {
        Pause(1000);
        std::printf("floor_peak_kib %ld\nfloor_pss_kib %ld\n", PeakKiBOfTree(), PssKiBOfTree());
    }
    return 0;
}

int Readings(QApplication& app) {
    tamsel::app::PrepareApplication(app);
    tamsel::app::Windows windows;
    TForm1& form = windows.main();
    QSignalSpy first(&form, &TForm1::ShownPageSaved);
    form.show();
    if (!first.wait(30000)) return 1;
    const int runs = 15;
    struct Case {
        const char* name;
        void (TForm1::*handler)();
    };
    for (const Case& c : {Case{"name_analysis", &TForm1::FlatButton3Click},
                          Case{"life_reading", &TForm1::FlatButton6Click}}) {
        std::vector<double> reading, direct;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer t;
            t.start();
            QSignalSpy saved(&form, &TForm1::ShownPageSaved);
            (form.*c.handler)();
            if (!saved.wait(30000)) return 1;
            reading.push_back(double(t.nsecsElapsed()) / 1e6);
            // The floor: the browser loading the same page file again.
            t.restart();
            QSignalSpy again(&form, &TForm1::ShownPageSaved);
            Control<tamsel::web::Browser>(form, "WebBrowser1")->Navigate(tamsel::PageFile());
            if (!again.wait(30000)) return 1;
            direct.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        std::printf("%s_ms %.1f\n%s_page_load_ms %.1f\n", c.name, Median(reading), c.name,
                    Median(direct));
    }
    return 0;
}

int Memory(QApplication& app) {
    tamsel::app::PrepareApplication(app);
    tamsel::app::Windows windows;
    TForm1& form = windows.main();
    QSignalSpy first(&form, &TForm1::ShownPageSaved);
    form.show();
    if (!first.wait(30000)) return 1;
    for (QWidget* w : std::initializer_list<QWidget*>{
             windows.form3(), windows.form4(), windows.form5(), windows.form6(), windows.form7(),
             windows.form8(), windows.form9()}) {
        if (w) w->show();
        Pause(1500);
    }
    form.ShowNamePanel();
    form.ShowGenderPanel();
    form.ShowPageView();
    Pause(1000);
    std::printf("peak_kib %ld\npss_kib %ld\nrenderers %d\n", PeakKiBOfTree(), PssKiBOfTree(),
                CountRenderers({Control<tamsel::web::Browser>(form, "WebBrowser1"),
                                windows.form3()->WebBrowser1, windows.form4()->WebBrowser1,
                                windows.form5()->WebBrowser1, windows.form6()->WebBrowser1,
                                windows.form8()->WebBrowser2, windows.form9()->WebBrowser1}));
    // The secondary windows closed again: their pages rest.
    for (QWidget* w : std::initializer_list<QWidget*>{
             windows.form3(), windows.form4(), windows.form5(), windows.form6(), windows.form7(),
             windows.form8(), windows.form9()})
        if (w) w->hide();
    Pause(3000);
    std::printf("pss_hidden_kib %ld\n", PssKiBOfTree());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // The floor is a minimal program as anyone would write it: none of the
    // program's own process settings (renderer limit, Qt Quick's renderer).
    if (mode != QStringLiteral("floor")) tamsel::app::PrepareProcess();
    QApplication app(argc, argv);
    if (mode == QStringLiteral("startup")) return Startup(app);
    if (mode == QStringLiteral("floor")) return Floor(app);
    if (mode == QStringLiteral("readings")) return Readings(app);
    if (mode == QStringLiteral("memory")) return Memory(app);
    std::fprintf(stderr, "usage: gui_bench startup|floor|readings|memory\n");
    return 2;
}
