#pragma once
// The main window: the profile bar along the top, the feature buttons on the
// left, the content area with its three views on the right, the bottom strip
// with two links.
//
// The window is a facade. Each feature area is a part of its own that builds
// and keeps its controls: ProfileBar (the profile bar), FeatureBar (the
// feature buttons), NamePanel and GenderPanel (two views of the content area),
// ReadingPages (the readings that answer with a page), PhoneDialogs (手机吉凶),
// WebFeatures (the features backed by the web services), OutputMenu (内容输出),
// ExtrasMenu (附加功能 and the bottom strip) and CalendarMenu (万年历法).
// Controls keep their designer names as object names.
//
// Every control runs a handler of this window, named after control and event,
// and each handler hands the work to its part. A handler raises AppError on
// failure; the window runs every handler through RunHandler, which ends it
// and shows the error box.

#include "data/ReferenceDb.h"
#include "web/Form.h"

#include <QDateTime>
#include <QStringList>
#include <memory>

class QFrame;

namespace tamsel::web {
class Browser;
}

namespace tamsel::app {
class CalendarMenu;
class ClickSound;
class ExtrasMenu;
class FeatureBar;
class GenderPanel;
class NamePanel;
class OutputMenu;
class PhoneDialogs;
class ProfileBar;
class ReadingPages;
class WebFeatures;
class WindowRegistry;
} // namespace tamsel::app

class TForm1 : public tamsel::web::Form {
    Q_OBJECT
public:
    // Creates the window and runs FormCreate; the other windows are reached
    // through windows.
    explicit TForm1(const tamsel::app::WindowRegistry& windows, QWidget* parent = nullptr);
    // Runs FormDestroy.
    ~TForm1() override;

    // The program's windows.
    const tamsel::app::WindowRegistry& windows() const { return windows_; }

    // ---- The parts ---------------------------------------------------------------
    tamsel::app::ProfileBar& profile() const { return *profile_; }
    // The two hidden panels of the content area are made when first needed
    // (or by CompleteWidgets), not at start.
    tamsel::app::NamePanel& namePanel() const;
    tamsel::app::GenderPanel& genderPanel() const;
    tamsel::app::ReadingPages& readingPages() const { return *readings_; }
    tamsel::app::WebFeatures& webFeatures() const { return *web_; }
    tamsel::app::OutputMenu& outputMenu() const { return *output_; }
    tamsel::app::ClickSound* clickSound() const { return sound_; }

    // Makes every control the window has put off making; the window then has
    // all its controls, as it would have had them made at start.
    void CompleteWidgets();

    // ---- Run values ----------------------------------------------------------------
    QDateTime StartTime; // when the window was prepared

    // ---- Shared operations -----------------------------------------------------------
    // The three views of the content area.
    void ShowPageView();
    void ShowNamePanel();
    void ShowGenderPanel();
    // Writes a page, line by line, as the page file zerk.htm1 and lets the page
    // view open it. The caller has shown the page view.
    void ShowPage(const QStringList& pageLines);
    // The click sound of the feature handlers.
    void PlayClick();
    bool hasDatabase() const { return db_ != nullptr; }
    // The reference database for the readings; without one it fails with
    // "缺少连接或连接字符串".
    const tamsel::ReferenceDb& Database() const;
    // The settings file setup.dll.
    QString SettingsPath() const;
    // Writes the name field as `name` (after every five-grid analysis).
    void SaveName();

    // ---- Handlers -------------------------------------------------------------------
    void FormCreate();
    void FormShow();
    void FormClose();
    void FormDestroy();

    // The profile bar.
    void FlatButton1Click();
    void FlatButton2Click();
    // True when the typed character is swallowed.
    bool FlatEdit1KeyPress(const QString& typed);
    // True when the key was Enter (the name analysis then ran).
    bool FlatEdit1KeyDown(int key);
    void FlatEdit1Exit();

    // The page view and 内容输出.
    void WebBrowser1DocumentComplete();
    void FlatButton10Click();
    void N1Click();
    void XT1Click();
    void HTM1Click();

    // 附加功能 and the bottom strip.
    void FlatButton16Click();
    void MenuItem1Click();
    void MenuItem3Click();
    void N3Click();
    void MenuItem4Click();
    void N5Click();
    void N6Click();
    void XP_Url1Click();
    void XP_Url2Click();

    // The feature buttons.
    void FlatButton3Click();
    void FlatButton12Click();
    void FlatButton15Click();
    void FlatButton13Click();
    void FlatButton6Click();
    void FlatButton7Click();
    void FlatButton14Click();
    void FlatButton20Click();
    void FlatButton9Click();
    void FlatButton17Click();
    void FlatButton18Click();
    void FlatButton8Click();
    void N7Click();
    void N8Click();

    // The gender panel.
    void FlatButton4Click();
    void FlatButton5Click();
    void XP_Url3Click();
    void XP_Url4Click();
    void XP_Url5Click();
    void XP_Url6Click();
    void XP_Url13Click();
    void XP_Url14Click();
    void XP_Url21Click();
    void XP_Url22Click();

    // The name panel.
    void FlatListBox1Click();
    void suitempsuiStringGrid1Click();
    void suitempsuiStringGrid2Click();
    void MLabel2MouseMove();
    void MLabel2MouseLeave();
    void MLabel2Click();

signals:
    // The shown document was saved as temp.html (or the save failed).
    void ShownPageSaved(bool ok);
    // A print job ended.
    void PrintDone(bool ok);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    const tamsel::app::WindowRegistry& windows_;

    // The content area FlatPanel2; its views are the page view WebBrowser1
    // and the panels of NamePanel and GenderPanel.
    QFrame* FlatPanel2;
    tamsel::web::Browser* WebBrowser1;

    tamsel::app::ClickSound* sound_;
    tamsel::app::ProfileBar* profile_;
    tamsel::app::FeatureBar* features_;
    mutable tamsel::app::NamePanel* names_ = nullptr;
    mutable tamsel::app::GenderPanel* gender_ = nullptr;
    tamsel::app::ReadingPages* readings_;
    tamsel::app::PhoneDialogs* phone_;
    tamsel::app::WebFeatures* web_;
    tamsel::app::ExtrasMenu* extras_;
    tamsel::app::OutputMenu* output_;
    tamsel::app::CalendarMenu* calendar_;

    std::unique_ptr<tamsel::ReferenceDb> db_;
    bool firstCombinationChosen_ = false; // FormCreate got as far as choosing it
    bool shown_ = false;
    bool destroyed_ = false;
};
