#include "Browser.h"

#include "Desktop.h"
#include "data/AppError.h"
#include "data/GbkFile.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMimeDatabase>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>
#include <memory>

namespace tamsel::web {

namespace {

const QByteArray kScheme = QByteArrayLiteral("tamsel-file");

// Files of these kinds are served as what they are; everything else is a page.
bool IsResource(const QString& suffix) {
    static const QStringList kinds = {
        QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
        QStringLiteral("gif"), QStringLiteral("bmp"), QStringLiteral("ico"),
        QStringLiteral("svg"), QStringLiteral("css"), QStringLiteral("js"),
        QStringLiteral("wav"), QStringLiteral("mp3"), QStringLiteral("txt")};
    return kinds.contains(suffix.toLower());
}

// Serves local files: pages as GBK HTML, pictures and scripts as themselves.
class LocalFileHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void requestStarted(QWebEngineUrlRequestJob* job) override {
        const QString path = job->requestUrl().path();
        auto* file = new QFile(path);
        if (!QFileInfo(path).isFile() || !file->open(QIODevice::ReadOnly)) {
            delete file;
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        connect(job, &QObject::destroyed, file, &QObject::deleteLater);
        const QString suffix = QFileInfo(path).suffix();
        QByteArray type = QByteArrayLiteral("text/html;charset=GBK");
        if (IsResource(suffix)) {
            type = QMimeDatabase()
                       .mimeTypeForFile(path, QMimeDatabase::MatchExtension)
                       .name()
                       .toUtf8();
            if (type.startsWith("text/") || type.endsWith("javascript")) type += ";charset=GBK";
        }
        job->reply(type, file);
    }
};

// The window a page asks for with target="_blank" or window.open: the
// address goes to the desktop's browser, never into one of ours.
class ExternalWindowPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        // The desktop is asked after this request is answered: a failure
        // shows a box, which must not wait inside the engine's call.
        if (!url.isEmpty() && url.scheme() != QLatin1String(kScheme))
            QMetaObject::invokeMethod(
                qApp, [url] { OpenOnDesktop(QApplication::activeWindow(), url); },
                Qt::QueuedConnection);
        deleteLater();
        return false;
    }
};

class BrowserPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    QWebEnginePage* createWindow(WebWindowType) override {
        return new ExternalWindowPage(profile(), this);
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override {}
};

void InstallHandler(QWebEngineProfile* profile) {
    if (!profile->urlSchemeHandler(kScheme))
        profile->installUrlSchemeHandler(kScheme, new LocalFileHandler(profile));
}

// The page that starts the engine and its page process early; it goes once
// a browser's first page has loaded.
QPointer<QWebEnginePage> g_starter;

QString JsString(const QString& text) {
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

} // namespace

void RegisterBrowserSchemes() {
    QWebEngineUrlScheme scheme(kScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed |
                    QWebEngineUrlScheme::ContentSecurityPolicyIgnored);
    QWebEngineUrlScheme::registerScheme(scheme);
}

QUrl LocalPageUrl(const QString& absolutePath) {
    QUrl url;
    url.setScheme(QString::fromLatin1(kScheme));
    url.setPath(QFileInfo(absolutePath).absoluteFilePath());
    return url;
}

void StartEngine(QObject* owner) {
    if (g_starter) return;
    QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
    InstallHandler(profile);
    auto* page = new QWebEnginePage(profile, owner);
    g_starter = page;
    page->load(QUrl(QStringLiteral("about:blank")));
    QTimer::singleShot(30000, page, &QObject::deleteLater);
}

Browser::Browser(QWidget* parent) : QWidget(parent) {}

Browser::~Browser() {
    *alive_ = false;
}

QWebEngineView* Browser::MakeView() {
    if (view_) return view_;
    view_ = new QWebEngineView(this);
    // Every browser shares the one profile and its handler of local files.
    QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
    InstallHandler(profile);
    view_->setPage(new BrowserPage(profile, view_));
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    view_->setGeometry(rect());
    // The pages of a window share one file (zerk.htm1): the engine would
    // take the next page for a reload of the last and open it at the last
    // one's scroll place. Every page starts at its top instead.
    QWebEngineScript top;
    top.setName(QStringLiteral("tamsel-start-at-top"));
    top.setInjectionPoint(QWebEngineScript::DocumentCreation);
    top.setWorldId(QWebEngineScript::MainWorld);
    top.setSourceCode(QStringLiteral("try { history.scrollRestoration = 'manual'; } catch (e) {}"));
    view_->page()->scripts().insert(top);
    QWebEngineSettings* settings = view_->settings();
    settings->setDefaultTextEncoding(QStringLiteral("GBK"));
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    connect(view_, &QWebEngineView::loadStarted, this, [this] {
        loaded_ = false;
        ++loadSerial_;
    });
    connect(view_, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (ok) reloadsAfterCrash_ = 0;
        if (g_starter) g_starter->deleteLater();
        // loadFinished comes from inside one of the engine's own tasks, and
        // the engine runs nothing else until that task ends: a handler that
        // waits for the page there (Evaluate, Title ...) would get no answer
        // and stall every page meanwhile. So the handlers run after it, and
        // the document counts as loaded from then on (unless a newer load has
        // started by then).
        QMetaObject::invokeMethod(
            this,
            [this, url = view_->url(), serial = loadSerial_] {
                if (serial == loadSerial_) loaded_ = true;
                emit DocumentComplete(url);
            },
            Qt::QueuedConnection);
    });
    connect(view_, &QWebEngineView::printFinished, this, [this](bool ok) {
        if (auto done = std::exchange(printDone_, {})) done(ok);
    });
    QWebEnginePage* page = view_->page();
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                if (status != QWebEnginePage::NormalTerminationStatus)
                    // Not from inside the engine's report: loading starts a
                    // new process.
                    QMetaObject::invokeMethod(
                        this, [this] { RenderProcessEnded(); }, Qt::QueuedConnection);
            });
    connect(page, &QWebEnginePage::recommendedStateChanged, this, [this] {
        if (window() && !window()->isVisible()) Rest();
    });
    // A view made after its window was shown is shown with it.
    view_->setVisible(true);
    if (!pending_.isEmpty()) Load(std::exchange(pending_, {}));
    return view_;
}

QWebEngineView* Browser::view() const {
    return const_cast<Browser*>(this)->MakeView();
}

QWebEnginePage* Browser::page() const {
    return view()->page();
}

void Browser::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (view_) view_->setGeometry(rect());
    if (notice_) notice_->move((width() - notice_->width()) / 2, 0);
}

void Browser::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    MakeView();
    // A discarded page is loaded again from where it came.
    QWebEnginePage* page = view_->page();
    if (page->lifecycleState() == QWebEnginePage::LifecycleState::Discarded) loaded_ = false;
    if (page->lifecycleState() != QWebEnginePage::LifecycleState::Active)
        page->setLifecycleState(QWebEnginePage::LifecycleState::Active);
}

void Browser::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // The view hears of the hiding after this browser does; the page is not
    // hidden for the engine until then.
    if (view_)
        QMetaObject::invokeMethod(
            this, [this] { Rest(); }, Qt::QueuedConnection);
}

void Browser::Rest() {
    if (!view_ || isVisible() || !window() || window()->isVisible() || !loaded_) return;
    // Only a page that can be made again from its file is let go.
    if (view_->url().scheme() != QLatin1String(kScheme)) return;
    QWebEnginePage* page = view_->page();
    using State = QWebEnginePage::LifecycleState;
    if (page->lifecycleState() == State::Active) page->setLifecycleState(State::Frozen);
    if (!keepsPageState_ && page->lifecycleState() == State::Frozen &&
        page->recommendedState() == State::Discarded)
        page->setLifecycleState(State::Discarded);
}

void Browser::RenderProcessEnded() {
    if (!view_) return;
    // A local page comes from its file again; anything else from the address
    // it was asked for (a form's reply is asked for again by its window).
    const QUrl shown = view_->url();
    const QUrl again =
        shown.scheme() == QLatin1String(kScheme) || requested_.isEmpty() ? shown : requested_;
    // A page that takes its process down each time it loads is not loaded
    // for ever.
    if (again.isEmpty() || ++reloadsAfterCrash_ > 3) return;
    emit Reloading();
    if (!notice_) {
        notice_ = new QLabel(this);
        notice_->setObjectName(QStringLiteral("ReloadNotice"));
        notice_->setStyleSheet(QStringLiteral("QLabel { background: #ffffe1; color: black; border: "
                                              "1px solid #808080; padding: 2px; }"));
        noticeTimer_ = new QTimer(this);
        noticeTimer_->setSingleShot(true);
        connect(noticeTimer_, &QTimer::timeout, notice_, &QLabel::hide);
    }
    notice_->setText(QStringLiteral("网页出错已重新载入"));
    notice_->adjustSize();
    notice_->move((width() - notice_->width()) / 2, 0);
    notice_->show();
    notice_->raise();
    noticeTimer_->start(4000);
    Load(again);
}

QString Browser::NoticeText() const {
    return notice_ && notice_->isVisibleTo(const_cast<Browser*>(this)) ? notice_->text()
                                                                       : QString();
}

void Browser::Load(const QUrl& url) {
    loaded_ = false;
    ++loadSerial_;
    if (!view_ && !(window() && window()->isVisible())) {
        // Loaded when the view is made.
        pending_ = url;
        return;
    }
    // A resting page is made active first: a new document goes into a
    // running page, not a frozen or discarded one.
    pending_.clear();
    // Until the new document has loaded, the page does not count as loaded:
    // a rest asked for meanwhile (the window hidden, a script run a moment
    // ago) must not freeze the page between this request and the engine's
    // start of the load, which would then never finish.
    loaded_ = false;
    QWebEnginePage* page = MakeView()->page();
    if (page->lifecycleState() != QWebEnginePage::LifecycleState::Active)
        page->setLifecycleState(QWebEnginePage::LifecycleState::Active);
    view_->load(url);
}

void Browser::Navigate(const QString& pathOrUrl) {
    const QUrl asUrl(pathOrUrl);
    if (pathOrUrl.startsWith(u'/'))
        requested_ = LocalPageUrl(pathOrUrl);
    else if (asUrl.isLocalFile())
        requested_ = LocalPageUrl(asUrl.toLocalFile());
    else
        requested_ = QUrl::fromUserInput(pathOrUrl);
    Load(requested_);
}

QUrl Browser::Url() const {
    return view_ ? view_->url() : pending_;
}

void Browser::Wake() {
    QWebEnginePage* page = this->page();
    using State = QWebEnginePage::LifecycleState;
    const State was = page->lifecycleState();
    if (was == State::Active) return;
    // A frozen page runs no script and a discarded one has no document: the
    // page is made active (a discarded one loaded again from its file) and
    // rests again afterwards if its window is still hidden.
    if (was == State::Discarded) loaded_ = false;
    page->setLifecycleState(State::Active);
    if (was == State::Discarded) {
        QEventLoop loop;
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        connect(this, &Browser::DocumentComplete, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    QTimer::singleShot(1000, this, [this] { Rest(); });
}

void Browser::RunScript(const QString& script, std::function<void(const QVariant&)> done) {
    Wake();
    if (done)
        page()->runJavaScript(script, [done = std::move(done), alive = alive_](const QVariant& v) {
            if (*alive) done(v);
        });
    else
        page()->runJavaScript(script);
}

QVariant Browser::Evaluate(const QString& script, int timeoutMs) {
    struct State {
        QVariant value;
        bool done = false;
        QEventLoop loop;
    };
    Wake();
    auto state = std::make_shared<State>();
    std::weak_ptr<State> weak = state;
    page()->runJavaScript(script, [weak](const QVariant& v) {
        if (auto s = weak.lock()) {
            s->value = v;
            s->done = true;
            s->loop.quit();
        }
    });
    if (!state->done) {
        QTimer::singleShot(timeoutMs, &state->loop, &QEventLoop::quit);
        // The engine may hold a finished answer until something else wakes
        // it; a trivial script now and then does, so the answer arrives when
        // it is ready rather than at the time-out.
        QTimer wake;
        QObject::connect(&wake, &QTimer::timeout, this,
                         [this] { page()->runJavaScript(QStringLiteral("0")); });
        wake.start(200);
        state->loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!state->done) throw AppError(QStringLiteral("网页没有响应"));
    return state->value;
}

QString Browser::Title() {
    return Evaluate(QStringLiteral("document.title")).toString();
}

QString Browser::BodyOuterText() {
    QString text =
        Evaluate(QStringLiteral("document.body ? document.body.outerText : ''")).toString();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

void Browser::SetBodyStyle(const QString& property, const QString& value) {
    RunScript(QStringLiteral("if (document.body) document.body.style[%1] = %2;")
                  .arg(JsString(property), JsString(value)));
}

bool Browser::SetFormFieldValue(const QString& name, const QString& value) {
    const QString script = QStringLiteral(R"((function (name, value) {
  if (document.getElementsByTagName('FORM').length == 0) return false;
  var found = false;
  try {
    for (var f = 0; f < document.forms.length; f++) {
      var form = document.forms[f];
      for (var j = 0; j < form.elements.length; j++) {
        var e = form.elements[j];
        if (e.name == name) { e.value = value; found = true; }
      }
    }
  } catch (err) {}
  return found;
})(%1, %2))")
                               .arg(JsString(name), JsString(value));
    return Evaluate(script).toBool();
}

void Browser::SubmitAllForms() {
    const int count = Evaluate(QStringLiteral("document.forms.length")).toInt();
    for (int i = 0; i < count; ++i) {
        QCoreApplication::processEvents();
        RunScript(QStringLiteral("if (document.forms[%1]) document.forms[%1].submit();").arg(i));
    }
}

void Browser::Save(const QString& path, std::function<void(bool)> done) {
    const QString script = QStringLiteral(
        "(document.doctype ? new XMLSerializer().serializeToString(document.doctype) + '\\n' : '')"
        " + document.documentElement.outerHTML");
    RunScript(script, [path, done = std::move(done)](const QVariant& v) {
        QString html = v.toString();
        bool ok = !html.isEmpty();
        if (ok) {
            // The copy is GBK; say so, since it may be opened by another browser.
            if (!html.contains(QStringLiteral("charset"), Qt::CaseInsensitive)) {
                const qsizetype head =
                    html.indexOf(QStringLiteral("<head>"), 0, Qt::CaseInsensitive);
                if (head >= 0)
                    html.insert(head + 6, QStringLiteral("<meta http-equiv=\"Content-Type\" "
                                                         "content=\"text/html; charset=gbk\">"));
            }
            ok = WriteGbkText(path, html);
        }
        if (done) done(ok);
    });
}

void Browser::Print(QPrinter* printer, std::function<void(bool)> done) {
    printDone_ = std::move(done);
    Wake();
    view_->print(printer);
}

} // namespace tamsel::web
