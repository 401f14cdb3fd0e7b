#pragma once
// The embedded browser of every window: a QtWebEngine view with the few
// operations the windows use. Local page files are shown as HTML decoded as
// GBK whatever their extension (zerk.htm1, zerk.dcu, tem.tmp, zhouyi.dat ...);
// they are served through the "tamsel-file" scheme, which
// RegisterBrowserSchemes() must announce before the application object exists.
//
// The engine's view is made when it is first needed: when the browser is
// shown, or when something asks for its page. A Navigate before then is kept
// and loaded at that moment, so a window made hidden at start costs no
// browser until it is used.
//
// A local page whose window is hidden is frozen or discarded (the engine
// decides which; a page the user typed into is only frozen) and becomes
// active again, reloaded from its file if it was discarded, when the window
// is shown. When the engine's page process dies, the browser loads its page
// again from its file or address and shows a short notice over it.

#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QTimer;
class QWebEngineView;
class QWebEnginePage;

namespace tamsel::web {

// Call once, before the QApplication is created.
void RegisterBrowserSchemes();

// Starts the engine and its page process now, before any browser needs them:
// a page of nothing, which goes once a browser's first page has loaded, or
// with owner.
void StartEngine(QObject* owner);

// The address under which the browser shows a local file.
QUrl LocalPageUrl(const QString& absolutePath);

class Browser : public QWidget {
    Q_OBJECT
public:
    explicit Browser(QWidget* parent = nullptr);
    ~Browser() override;

    // Loads an absolute local file path or a web address (http:, https:,
    // file:, about:) and returns at once; DocumentComplete follows.
    void Navigate(const QString& pathOrUrl);

    // The current document's address; a local file as tamsel-file:/path.
    QUrl Url() const;

    // Runs a page script and waits for its value, keeping the window alive
    // meanwhile. Throws AppError when no answer comes within the time limit.
    QVariant Evaluate(const QString& script, int timeoutMs = 10000);
    // Runs a page script; the callback gets its value later.
    void RunScript(const QString& script, std::function<void(const QVariant&)> done = {});

    // The document's title.
    QString Title();
    // The body's outer text, lines ending in CR LF; empty without a body.
    QString BodyOuterText();
    // Sets a style property of the body, e.g. ("overflowX", "hidden").
    void SetBodyStyle(const QString& property, const QString& value);
    // Every field of that name in every form gets the value; true when at
    // least one did.
    bool SetFormFieldValue(const QString& name, const QString& value);
    // Submits every form of the document.
    void SubmitAllForms();

    // Saves the shown document as GBK HTML to path, replacing the file; done
    // gets whether it was written.
    void Save(const QString& path, std::function<void(bool)> done = {});
    // Sends the shown document to printer; done gets whether it printed.
    void Print(QPrinter* printer, std::function<void(bool)> done = {});

    // Both make the engine's view if it is not made yet.
    QWebEngineView* view() const;
    QWebEnginePage* page() const;
    // Whether the engine's view has been made.
    bool hasView() const { return view_ != nullptr; }

    // The page holds state of its own that reloading would lose (what the
    // user chose in it): while the window is hidden it is only frozen, never
    // discarded.
    void SetKeepsPageState(bool keeps) { keepsPageState_ = keeps; }

    // The notice shown after the page process died and the page was loaded
    // again; empty when none is showing.
    QString NoticeText() const;

    // Whether the last document finished loading (not cleared by a later
    // Navigate until it completes).
    bool isLoaded() const { return loaded_; }

signals:
    // Every completed load, a failed one or a form's reply included. Emitted
    // from the event loop just after the engine reports the load finished,
    // so handlers may wait for the page (Evaluate); isLoaded() turns true
    // with it.
    void DocumentComplete(const QUrl& url);
    // The engine's page process ended abnormally; the page is being loaded
    // again.
    void Reloading();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWebEngineView* MakeView();
    void Load(const QUrl& url);
    // Freezes or discards the page while the window is hidden.
    void Rest();
    // Makes a resting page active again before a script runs in it.
    void Wake();
    void RenderProcessEnded();

    QWebEngineView* view_ = nullptr;
    QUrl pending_;   // loaded when the view is made
    QUrl requested_; // the last address given to Navigate
    QLabel* notice_ = nullptr;
    QTimer* noticeTimer_ = nullptr;
    bool loaded_ = false;
    bool keepsPageState_ = false;
    int reloadsAfterCrash_ = 0; // since the last page that loaded
    quint64 loadSerial_ = 0;    // counts the loads started
    std::function<void(bool)> printDone_;
    // False from the start of the destructor on: the engine answers a
    // script still pending as it drops the page, and that answer must not
    // reach a caller that is itself being destroyed.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace tamsel::web
