#include "Application.h"

#include "StartupClock.h"
#include "Unit1.h"
#include "Unit5.h"
#include "Unit7.h"
#include "Widgets.h"
#include "web/Browser.h"
#include "web/Form.h"
#include "web/Messages.h"
#include "web/RightButtonFilter.h"
#include "web/Unit3.h"
#include "web/Unit4.h"
#include "web/Unit6.h"
#include "web/Unit8.h"
#include "web/Unit9.h"

#include <QApplication>
#include <QTimer>
#include <unistd.h>
#include <utility>

namespace tamsel::app {

void PrepareProcess() {
    // Chromium refuses to start its sandbox as root; a root session would
    // otherwise get no browser at all.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // All our pages (local files and the local service) live in one
    // renderer process instead of one per browser. The user's own switches
    // stay; a renderer limit they chose wins.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").trimmed();
    if (!flags.contains("--renderer-process-limit"))
        flags += (flags.isEmpty() ? "" : " ") + QByteArrayLiteral("--renderer-process-limit=1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    // The views draw with Qt Quick's software renderer unless the user chose
    // a backend: with OpenGL every view shown kept a context of its own,
    // 8-10 MiB each (Mesa's llvmpipe without a graphics card), and start-up
    // paid for making them. Our pages are small and still; nothing on them
    // needs a graphics card.
    // Drawn so, the views need no OpenGL context shared with the engine's,
    // and the application object makes none (with Mesa that loaded and set
    // up its software rasteriser at every start, 10-40 ms).
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") &&
        qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    else
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); // wanted by QtWebEngine
    web::RegisterBrowserSchemes();
}

void PrepareApplication(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("tamsel"));
    QApplication::setOrganizationName(QString());
    QApplication::setFont(web::SongFont(13));
    QApplication::setWindowIcon(FeatureIcon(QStringLiteral("算"), QColor(0x8b, 0x1a, 0x1a)));
    web::RightButtonFilter::Install(&app);
}

namespace {
// How long after start the put-off controls are made when no first page
// comes to say the start is over.
constexpr int kCompleteWithoutPageMs = 3000;

// A secondary window: hidden until a feature shows it, never the reason the
// program keeps running.
template <typename T, typename... Args> std::unique_ptr<T> Secondary(Args&&... args) {
    auto window = std::make_unique<T>(std::forward<Args>(args)...);
    window->setAttribute(Qt::WA_QuitOnClose, false);
    return window;
}
} // namespace

Windows::Windows() {
    StartupMark("before_windows");
    form1_ = std::make_unique<TForm1>(*this);
    StartupMark("form1");
    form3_ = Secondary<TForm3>();
    // The calendar window writes and loads its page at start; a failed write
    // shows the error box and the program goes on.
    tamsel::web::RunHandler(form1_.get(), [this] { form3_->FormCreate(); });
    StartupMark("form3");
    form4_ = Secondary<TForm4>();
    form5_ = Secondary<TForm5>(*this);
    form6_ = Secondary<TForm6>();
    StartupMark("form4_6");
    form7_ = Secondary<TForm7>();
    StartupMark("form7");
    form8_ = Secondary<TForm8>();
    StartupMark("form8");
    form9_ = Secondary<TForm9>();
    StartupMark("form9");
    // What the first page does not need is made once it has been shown: the
    // main window's hidden panels and the controls of the traditional-methods
    // and birth-chart windows (each made at once if first shown or used
    // earlier). Made before the page, they held up the engine's work on it,
    // which runs in this thread between the program's own tasks. Without a
    // first page (no reference database) they are made a moment later.
    // Both belong to the main window: nothing is left to run once it is gone.
    TForm1* const main = form1_.get();
    auto complete = [this, main] { QTimer::singleShot(0, main, [this] { Complete(); }); };
    QObject::connect(main, &TForm1::ShownPageSaved, main, complete, Qt::SingleShotConnection);
    QTimer::singleShot(kCompleteWithoutPageMs, main, [this] { Complete(); });
}

void Windows::Complete() {
    form1_->CompleteWidgets();
    form7_->BuildContents();
    form8_->BuildContents();
}

Windows::~Windows() {
    form1_.reset();
    form9_.reset();
    form8_.reset();
    form7_.reset();
    form6_.reset();
    form5_.reset();
    form4_.reset();
    form3_.reset();
}

} // namespace tamsel::app
