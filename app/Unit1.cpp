#include "Unit1.h"

#include "CalendarMenu.h"
#include "ClickSound.h"
#include "ExtrasMenu.h"
#include "FeatureBar.h"
#include "GenderPanel.h"
#include "HandlerBinding.h"
#include "NamePanel.h"
#include "OutputMenu.h"
#include "PhoneDialogs.h"
#include "ProfileBar.h"
#include "ReadingPages.h"
#include "Skins.h"
#include "StartupClock.h"
#include "WebFeatures.h"
#include "data/AppError.h"
#include "data/DataPaths.h"
#include "data/GbkFile.h"
#include "web/Browser.h"
#include "web/Messages.h"

#include <QFileInfo>
#include <QFrame>

using tamsel::AppError;
using tamsel::web::RunHandler;
namespace app = tamsel::app;

TForm1::TForm1(const app::WindowRegistry& windows, QWidget* parent)
    : Form(QStringLiteral("Tamsel算命 V2005 build 11.01"), QSize(606, 439), Placement::Desktop,
           parent),
      windows_(windows), sound_(new app::ClickSound(this)) {
    setObjectName(QStringLiteral("Form1"));
    tamsel::web::Form::SetMainWindow(this);
    // The engine takes a while to start its page process, which the widgets
    // below do not need: it starts now and works while they are made.
    tamsel::web::StartEngine(this);
    app::StartupMark("engine");
    // 1. of FormCreate, done first: the standard skin. Widgets made after it
    //    are styled as they are first shown; loaded after them, it would
    //    restyle every one of them at once.
    app::LoadSkin(app::SkinFile(2));
    app::StartupMark("skin");
    // The parts are made in the order of the window's tab chain.
    profile_ = new app::ProfileBar(*this);
    app::StartupMark("profile_bar");
    features_ = new app::FeatureBar(*this);
    app::StartupMark("feature_bar");

    FlatPanel2 = new QFrame(this);
    FlatPanel2->setObjectName(QStringLiteral("FlatPanel2"));
    FlatPanel2->setFrameShape(QFrame::NoFrame);
    FlatPanel2->setGeometry(142, 40, 454, 365);
    WebBrowser1 = new tamsel::web::Browser(FlatPanel2);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setGeometry(0, 0, 454, 365);
    WebBrowser1->setVisible(false);
    app::BindHandler(this, WebBrowser1, &tamsel::web::Browser::DocumentComplete,
                     &TForm1::WebBrowser1DocumentComplete);
    // The name and gender panels stay hidden until a feature shows them: they
    // are made then, or once the first page has been shown.

    extras_ = new app::ExtrasMenu(*this, WebBrowser1);
    output_ = new app::OutputMenu(*this, WebBrowser1);
    calendar_ = new app::CalendarMenu(*this, WebBrowser1);
    readings_ = new app::ReadingPages(*this);
    phone_ = new app::PhoneDialogs(*this);
    web_ = new app::WebFeatures(*this);
    app::StartupMark("form1_rest");
    RunHandler(this, [this] { FormCreate(); });
}

TForm1::~TForm1() {
    RunHandler(this, [this] { FormDestroy(); });
}

// ---- Window events ---------------------------------------------------------------

void TForm1::FormCreate() {
    // 1. The standard skin was loaded before the window's widgets were made.
    // 2. Dates are always written yyyy-MM-dd by our own date texts: nothing of
    //    the desktop's settings is changed.
    // 3. The directory of the page file is made.
    tamsel::PageDirectory();
    // 4. Without the reference database the window opens without a page.
    const QString dbPath = tamsel::ReferenceDb::DefaultPath();
    if (!QFileInfo::exists(dbPath)) {
        tamsel::web::ShowMessage(
            this,
            QStringLiteral("找不到参考数据库 %1。\n程序可以打开，但测算功能都无法使用；请重新安装 "
                           "Tamsel算命。")
                .arg(dbPath),
            QMessageBox::Warning);
        return;
    }
    // 5. Open the database.
    auto db = std::make_unique<tamsel::ReferenceDb>(dbPath);
    if (db->state() != tamsel::ReferenceDb::State::Open) throw AppError(db->errorText());
    db_ = std::move(db);
    app::StartupMark("database");
    // 6. The first stroke combination is selected (now if the name panel
    //    exists, else as soon as it is made).
    firstCombinationChosen_ = true;
    if (names_) names_->SelectFirstCombination();
    // 7. The start time; the birth date shows today.
    StartTime = QDateTime::currentDateTime();
    profile_->SetBirthDate(StartTime.date());
    // 8. and 9. The utilities page in the page view.
    app::StartupMark("first_selections");
    extras_->ShowUtilitiesPage();
    app::StartupMark("utilities_page");
}

void TForm1::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    if (!shown_) {
        shown_ = true;
        RunHandler(this, [this] { FormShow(); });
    }
}

void TForm1::FormShow() {
    profile_->Load(SettingsPath());
}

void TForm1::closeEvent(QCloseEvent* event) {
    RunHandler(this, [this] { FormClose(); });
    Form::closeEvent(event);
}

void TForm1::FormClose() {
    tamsel::DeleteWorkFiles();
}

void TForm1::FormDestroy() {
    if (destroyed_) return;
    destroyed_ = true;
    profile_->Save(SettingsPath());
}

// ---- Shared operations -------------------------------------------------------------

app::NamePanel& TForm1::namePanel() const {
    if (!names_) {
        auto* self = const_cast<TForm1*>(this);
        names_ = new app::NamePanel(*self, FlatPanel2);
        if (firstCombinationChosen_) names_->SelectFirstCombination();
    }
    return *names_;
}

app::GenderPanel& TForm1::genderPanel() const {
    if (!gender_) gender_ = new app::GenderPanel(*const_cast<TForm1*>(this), FlatPanel2);
    return *gender_;
}

void TForm1::CompleteWidgets() {
    namePanel();
    genderPanel();
}

void TForm1::ShowPageView() {
    // A panel not yet made is hidden already.
    if (names_) names_->panel()->hide();
    if (gender_) gender_->panel()->hide();
    WebBrowser1->setVisible(true);
    WebBrowser1->setGeometry(0, 0, 454, 365);
}

void TForm1::ShowNamePanel() {
    namePanel().panel()->show();
    if (gender_) gender_->panel()->hide();
    WebBrowser1->setVisible(false);
    names_->panel()->setGeometry(0, 0, 454, 365);
}

void TForm1::ShowGenderPanel() {
    genderPanel().panel()->show();
    if (names_) names_->panel()->hide();
    WebBrowser1->setVisible(false);
    gender_->panel()->setGeometry(0, 0, 454, 365);
}

void TForm1::ShowPage(const QStringList& pageLines) {
    const QString path = tamsel::PageFile();
    tamsel::SaveGbkLines(path, pageLines);
    WebBrowser1->Navigate(path);
}

void TForm1::PlayClick() {
    sound_->Play();
}

const tamsel::ReferenceDb& TForm1::Database() const {
    if (!db_) throw AppError(QStringLiteral("缺少连接或连接字符串"));
    return *db_;
}

QString TForm1::SettingsPath() const {
    return tamsel::ProgramFile(QStringLiteral("setup.dll"));
}

void TForm1::SaveName() {
    profile_->SaveName(SettingsPath());
}

// ---- Handlers: each hands the work to its part ---------------------------------------

void TForm1::FlatButton1Click() {
    profile_->ToggleGender();
}
void TForm1::FlatButton2Click() {
    profile_->ToggleSurnameKind();
}
bool TForm1::FlatEdit1KeyPress(const QString& typed) {
    return app::ProfileBar::RefusesCharacter(typed);
}
bool TForm1::FlatEdit1KeyDown(int key) {
    return app::ProfileBar::RunOnEnter(key, [this] { FlatButton3Click(); });
}
void TForm1::FlatEdit1Exit() {
    profile_->CheckName();
}

void TForm1::WebBrowser1DocumentComplete() {
    output_->KeepShownPage();
}
void TForm1::FlatButton10Click() {
    output_->PopUp();
}
void TForm1::N1Click() {
    output_->Print();
}
void TForm1::XT1Click() {
    output_->SaveText();
}
void TForm1::HTM1Click() {
    output_->OpenInBrowser();
}

void TForm1::FlatButton16Click() {
    extras_->PopUp();
}
void TForm1::MenuItem1Click() {
    extras_->ShowUtilitiesPage();
}
void TForm1::MenuItem3Click() {
    app::ExtrasMenu::ChangeSkin(1);
}
void TForm1::N3Click() {
    app::ExtrasMenu::ChangeSkin(2);
}
void TForm1::MenuItem4Click() {
    app::ExtrasMenu::ChangeSkin(3);
}
void TForm1::N5Click() {
    extras_->OpenWebSite();
}
void TForm1::N6Click() {
    extras_->WriteMail();
}
void TForm1::XP_Url1Click() {
    extras_->OpenWebSite();
}
void TForm1::XP_Url2Click() {
    extras_->WriteMail();
}

void TForm1::FlatButton3Click() {
    readings_->AnalyseName();
}
void TForm1::FlatButton12Click() {
    namePanel().Suggest();
}
void TForm1::FlatButton15Click() {
    readings_->ZodiacReading();
}
void TForm1::FlatButton13Click() {
    readings_->StarSignReading();
}
void TForm1::FlatButton6Click() {
    readings_->LifeReading();
}
void TForm1::FlatButton7Click() {
    genderPanel().Open();
}
void TForm1::FlatButton14Click() {
    web_->ShowMarriagePage();
}
void TForm1::FlatButton20Click() {
    web_->ShowTodaysAlmanac();
}
void TForm1::FlatButton9Click() {
    web_->PlayGame();
}
void TForm1::FlatButton17Click() {
    web_->ShowBirthChart();
}
void TForm1::FlatButton18Click() {
    phone_->Ask();
}
void TForm1::FlatButton8Click() {
    calendar_->PopUp();
}
void TForm1::N7Click() {
    calendar_->ShowAlmanacPage();
}
void TForm1::N8Click() {
    calendar_->OpenCalendarWindow();
}

void TForm1::FlatButton4Click() {
    genderPanel().AnswerChart();
}
void TForm1::FlatButton5Click() {
    genderPanel().AnswerConception();
}
void TForm1::XP_Url3Click() {
    genderPanel().ShowKnowledge(tamsel::readings::KnowledgeTopic::BoySecrets);
}
void TForm1::XP_Url4Click() {
    genderPanel().ShowKnowledge(tamsel::readings::KnowledgeTopic::GirlSecrets);
}
void TForm1::XP_Url5Click() {
    genderPanel().ShowKnowledge(tamsel::readings::KnowledgeTopic::DomesticSigns);
}
void TForm1::XP_Url6Click() {
    genderPanel().ShowKnowledge(tamsel::readings::KnowledgeTopic::ForeignSigns);
}
void TForm1::XP_Url13Click() {
    genderPanel().ShowKnowledge(tamsel::readings::KnowledgeTopic::Diet);
}
void TForm1::XP_Url14Click() {
    genderPanel().ShowKnowledge(tamsel::readings::KnowledgeTopic::KeyPoints);
}
void TForm1::XP_Url21Click() {
    genderPanel().ShowTrigramMethod();
}
void TForm1::XP_Url22Click() {
    genderPanel().ShowFortyNineMethod();
}

void TForm1::FlatListBox1Click() {
    namePanel().ChooseCombination();
}
void TForm1::suitempsuiStringGrid1Click() {
    namePanel().ComposeName();
}
void TForm1::suitempsuiStringGrid2Click() {
    namePanel().ComposeName();
}
void TForm1::MLabel2MouseMove() {
    namePanel().HighlightLink(true);
}
void TForm1::MLabel2MouseLeave() {
    namePanel().HighlightLink(false);
}
void TForm1::MLabel2Click() {
    namePanel().OpenGenerator();
}
