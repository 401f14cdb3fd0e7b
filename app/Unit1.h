#pragma once
// The main window: the input profile along the top, the feature buttons on the
// left, the content area with its three views on the right, the bottom strip
// with two links.
//
// Controls keep their designer names and are public, as the features of every
// part of the program read and drive them. Handlers are named after control
// and event. A handler raises AppError on failure; the window runs every
// handler through RunHandler, which ends it and shows the error box.
//
// Where the handlers live: this file's Unit1.cpp holds the window, its start,
// the profile, the views and the auxiliary menu; Unit1Output.cpp the result
// page and its output; Unit1Features.cpp the feature buttons whose readings
// live elsewhere, one function each.

#include "data/ReferenceDb.h"
#include "web/Browser.h"
#include "web/Form.h"

#include <QDateTime>
#include <QPointer>
#include <functional>
#include <memory>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPrinter;
class QPushButton;
class QToolButton;

namespace tamsel::app {
class ClickSound;
class LinkLabel;
class SideBarMenu;
} // namespace tamsel::app

class TForm1 : public tamsel::web::Form {
    Q_OBJECT
public:
    // Creates the window and runs FormCreate.
    explicit TForm1(QWidget* parent = nullptr);
    // Runs FormDestroy.
    ~TForm1() override;

    // ---- Input bar FlatPanel4: the BirthProfile controls --------------------
    QFrame* FlatPanel4;
    QLabel* Label1;             // "姓名"
    QLineEdit* FlatEdit1;       // name
    QLabel* Label2;             // "性别"
    QPushButton* FlatButton1;   // gender, "男" / "女"
    QPushButton* FlatButton2;   // surname kind, "单姓" / "复姓"
    QLabel* Label3;             // "出生"
    QDateEdit* DateTimePicker1; // birth date
    QComboBox* FlatComboBox6;   // birth hour slot, 12 items
    QLabel* Label4;             // "血型"
    QComboBox* FlatComboBox1;   // blood type, 4 items

    // ---- Feature buttons -----------------------------------------------------
    QToolButton* FlatButton3;  // 测算姓名
    QToolButton* FlatButton12; // 科学起名
    QToolButton* FlatButton15; // 属相运程
    QToolButton* FlatButton13; // 星座运程
    QToolButton* FlatButton6;  // 一生祸福
    QToolButton* FlatButton7;  // 生男生女
    QToolButton* FlatButton14; // 姻缘注定
    QToolButton* FlatButton20; // 今日黄历
    QToolButton* FlatButton9;  // 读心游戏 (under FlatButton17)
    QToolButton* FlatButton17; // 命造简批
    QToolButton* FlatButton18; // 手机吉凶
    QToolButton* FlatButton8;  // 万年历法
    QToolButton* FlatButton10; // 内容输出
    QToolButton* FlatButton16; // 附加功能

    // ---- Content area FlatPanel2 and its three views --------------------------
    QFrame* FlatPanel2;
    tamsel::web::Browser* WebBrowser1; // page view
    QFrame* FlatPanel1;                // name-suggestion panel
    QListWidget* FlatListBox1;         // its stroke-combination list
    QFrame* FlatPanel7;                // gender panel

    // ---- Bottom strip ----------------------------------------------------------
    QFrame* FlatPanel3;
    tamsel::app::LinkLabel* XP_Url1;
    tamsel::app::LinkLabel* XP_Url2;

    // ---- Pop-up menus ---------------------------------------------------------
    tamsel::app::SideBarMenu* PopupMenu1; // 内容输出: N1, N2, XT1, HTM1
    tamsel::app::SideBarMenu* PopupMenu2; // 附加功能
    tamsel::app::SideBarMenu* PopupMenu4; // 万年历法: N7, N8

    // ---- Run values -------------------------------------------------------------
    QDateTime StartTime;     // when the window was prepared
    QString SystemDirectory; // where the page file lives

    // ---- Shared operations --------------------------------------------------------
    // The three views of the content area.
    void ShowPageView();
    void ShowNamePanel();
    void ShowGenderPanel();
    // The click sound of the feature handlers.
    void PlayClick();
    // A reference-database look-up; without a database it fails with
    // "缺少连接或连接字符串".
    QString Lookup(tamsel::ReferenceDb::Form form, const QString& key) const;
    bool hasDatabase() const { return db_ != nullptr; }
    // Shows a reading's page: frames the body with ResultPage, saves it as
    // zerk.htm1 and lets WebBrowser1 open it. The caller has shown the page view.
    void ShowResultPage(const QString& title, const QStringList& bodyHtml,
                        const QString& titleFontSize = QStringLiteral("5"));
    // The settings file setup.dll.
    QString SettingsPath() const;
    // Writes the name field as `name` (after every five-grid analysis).
    void SaveName();

    // Where printing goes: the default printer; tests give a PDF printer.
    // Returns null when there is no printer.
    std::function<std::unique_ptr<QPrinter>()> printerFactory;

    // ---- Handlers -------------------------------------------------------------------
    void FormCreate();
    void FormShow();
    void FormClose();
    void FormDestroy();

    void FlatButton1Click();
    void FlatButton2Click();
    // True when the typed character is swallowed.
    bool FlatEdit1KeyPress(const QString& typed);
    // True when the key was Enter (the name analysis then ran).
    bool FlatEdit1KeyDown(int key);
    void FlatEdit1Exit();

    void WebBrowser1DocumentComplete();
    void FlatButton10Click();
    void N1Click();
    void XT1Click();
    void HTM1Click();

    void FlatButton16Click();
    void MenuItem1Click();
    void MenuItem3Click();
    void N3Click();
    void MenuItem4Click();
    void N5Click();
    void N6Click();
    void XP_Url1Click();
    void XP_Url2Click();

    // Feature buttons (Unit1Features.cpp).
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

    tamsel::app::ClickSound* clickSound() const { return sound_; }

signals:
    // The shown document was saved as temp.html (or the save failed).
    void ShownPageSaved(bool ok);
    // A print job ended.
    void PrintDone(bool ok);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildInputBar();
    void BuildFeatureButtons();
    void BuildContentArea();
    void BuildBottomStrip();
    void BuildMenus();
    QToolButton* AddFeatureButton(const QString& name, int left, int top, const QString& caption,
                                  const QString& glyph, const QColor& colour,
                                  void (TForm1::*handler)());
    // Connects a signal to a handler run through RunHandler.
    template <typename Sender, typename Signal>
    void Bind(Sender* sender, Signal signal, void (TForm1::*handler)());
    void ShowUtilitiesPage();
    void PopUp(QMenu* menu);
    void LoadProfile();
    void SaveProfile();

    std::unique_ptr<tamsel::ReferenceDb> db_;
    tamsel::app::ClickSound* sound_;
    bool shown_ = false;
    bool destroyed_ = false;
};

extern TForm1* Form1;
