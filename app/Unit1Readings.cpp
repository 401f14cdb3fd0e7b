// The readings of the main window: the five-grid analysis of the name
// (测算姓名), the name panel with its suggestions (科学起名), the life reading
// (一生祸福) and the yearly star-sign and zodiac readings (星座运程, 属相运程).
// The readings themselves are window-free (readings/); the handlers read the
// profile, keep the window's state and show the pages.

#include "ErrorBox.h"
#include "TwoColourLabel.h"
#include "Unit1.h"
#include "data/AppError.h"
#include "data/Gbk.h"
#include "page/ResultPage.h"
#include "page/WorkFiles.h"
#include "readings/LifeReading.h"
#include "readings/StarZodiac.h"
#include "web/Unit9.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

using tamsel::AppError;
using tamsel::app::RunHandler;
namespace readings = tamsel::readings;

namespace {

const QColor kRed(0xff, 0x00, 0x00);
const QColor kBlue(0x00, 0x00, 0xff);
const QColor kPurple(0x80, 0x00, 0x80);

std::chrono::year_month_day BirthDate(const TForm1& form) {
    const QDate d = form.DateTimePicker1->date();
    return std::chrono::year_month_day{std::chrono::year{d.year()},
                                       std::chrono::month{static_cast<unsigned>(d.month())},
                                       std::chrono::day{static_cast<unsigned>(d.day())}};
}

// Writes a reading's page, as its page function builds it, to the page file
// and lets the browser open it.
void ShowPage(TForm1& form, const QStringList& pageLines) {
    const QString path = tamsel::page::PageFile();
    tamsel::page::SaveGbkLines(path, pageLines);
    form.WebBrowser1->Navigate(path);
}

QLabel* AddPanelLabel(QWidget* parent, const QString& name, const QString& caption,
                      const QRect& place) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setFont(tamsel::web::SongFont(12));
    return label;
}

QTableWidget* AddCandidateGrid(QWidget* parent, const QString& name, const QRect& place) {
    auto* grid = new QTableWidget(readings::kGridRows, readings::kGridColumns, parent);
    grid->setObjectName(name);
    grid->setGeometry(place);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->horizontalHeader()->setDefaultSectionSize(17);
    grid->verticalHeader()->setDefaultSectionSize(18);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setTabKeyNavigation(false);
    grid->setWordWrap(false);
    grid->setFont(tamsel::web::SongFont(12));
    grid->setStyleSheet(QStringLiteral("QTableWidget { color: #800080; background: white; }"));
    for (int r = 0; r < readings::kGridRows; ++r) {
        for (int c = 0; c < readings::kGridColumns; ++c) {
            auto* item = new QTableWidgetItem();
            item->setTextAlignment(Qt::AlignCenter);
            item->setForeground(kPurple);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            grid->setItem(r, c, item);
        }
    }
    grid->setCurrentCell(0, 0);
    return grid;
}

readings::GridCell CurrentCell(const QTableWidget* grid) {
    return {grid->currentColumn(), grid->currentRow()};
}

} // namespace

const tamsel::ReferenceDb& TForm1::Database() const {
    if (!db_) throw AppError(QStringLiteral("缺少连接或连接字符串"));
    return *db_;
}

// ---- 测算姓名 ------------------------------------------------------------------------

void TForm1::FlatButton3Click() {
    PlayClick();
    ShowPageView();
    readings::NameProfile profile;
    profile.name = FlatEdit1->text();
    profile.surnameKind = FlatButton2->text();
    profile.gender = FlatButton1->text();
    profile.birthDate = BirthDate(*this);
    profile.currentYear = StartTime.date().year();
    // A failed look-up ends the run here: the previous analysis stays.
    const readings::FiveGridReport report = readings::AnalyseName(profile, FiveGrid, Database());
    FiveGrid = report.result;
    ShowPage(*this, readings::FiveGridPage(report));
    SaveName();
}

// ---- 一生祸福, 星座运程, 属相运程 ---------------------------------------------------------

void TForm1::FlatButton6Click() {
    PlayClick();
    ShowPageView();
    readings::LifeProfile profile;
    profile.name = FlatEdit1->text();
    profile.birthDate = BirthDate(*this);
    profile.hourSlot = FlatComboBox6->currentIndex();
    profile.bloodType = FlatComboBox1->currentText();
    // An unsupported date is the user's error, whatever the database says.
    readings::CheckBoneWeightDate(profile.birthDate);
    ShowPage(*this, readings::LifeReadingPage(readings::ComputeLifeReading(profile, Database())));
}

void TForm1::FlatButton13Click() {
    PlayClick();
    ShowPageView();
    ShowPage(*this, readings::SectionReadingPage(readings::StarSignReading(BirthDate(*this))));
}

void TForm1::FlatButton15Click() {
    PlayClick();
    ShowPageView();
    ShowPage(*this, readings::SectionReadingPage(readings::ZodiacReading(BirthDate(*this))));
}

// ---- 科学起名: the name panel ------------------------------------------------------------

void TForm1::BuildNamePanel() {
    FlatPanel1->setAutoFillBackground(true);
    FlatPanel1->setStyleSheet(QStringLiteral("QFrame#FlatPanel1 { background-color: #F7F7F7; }"));

    FlatListBox1->setFont(tamsel::web::SongFont(12));
    FlatListBox1->setUniformItemSizes(true);
    FlatListBox1->setStyleSheet(QStringLiteral("QListWidget::item { height: 14px; padding: 0; }"));
    // A click on an item, or a move of the selection with the keyboard.
    connect(FlatListBox1, &QListWidget::itemClicked, this,
            [this] { RunHandler(this, [this] { FlatListBox1Click(); }); });
    connect(FlatListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
        // A mouse press is followed by its click; changes made by the program
        // are no choice of the user.
        if (row < 0 || !FlatListBox1->hasFocus() || QApplication::mouseButtons() != Qt::NoButton)
            return;
        RunHandler(this, [this] { FlatListBox1Click(); });
    });

    MLabel1 =
        new tamsel::app::TwoColourLabel(QStringLiteral("特别说明："), kRed, kBlue, FlatPanel1);
    MLabel1->setObjectName(QStringLiteral("MLabel1"));
    MLabel1->setGeometry(96, 8, 65, 13);
    MLabel1->setFont(tamsel::web::SongFont(12));

    Label21 = AddPanelLabel(
        FlatPanel1, QStringLiteral("Label21"),
        QStringLiteral(
            "本法采用中国古代的三才配合法，含最佳的天格、地格及人格、总格等，请输入好你的"
            "姓氏，左边的列表框是各组最适合你的三才配合的最佳字眼优化组合，即时测算你所"
            "取的名字请即按“姓名测试”即可。"),
        QRect(96, 24, 325, 52));
    // Four lines of 13 pixels fill the 52 pixels of the design; the desktop's
    // CJK font would space them wider and cut the last line.
    Label21->setTextFormat(Qt::RichText);
    Label21->setText(
        QStringLiteral("<div style=\"line-height: 13px; -qt-line-height-type: fixed;\">") +
        Label21->text().toHtmlEscaped() + QStringLiteral("</div>"));
    Label21->setWordWrap(true);
    Label21->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    MLabel2 = new tamsel::app::TwoColourLabel(
        QStringLiteral("特别连接：如果你想随机精选名字，请点击这里精品起名"), kRed, kBlue,
        FlatPanel1);
    MLabel2->setObjectName(QStringLiteral("MLabel2"));
    MLabel2->setGeometry(96, 88, 325, 13);
    MLabel2->setFont(tamsel::web::SongFont(12));
    MLabel2->setCursor(Qt::PointingHandCursor);
    connect(MLabel2, &tamsel::app::TwoColourLabel::mouseMoved, this,
            [this] { RunHandler(this, [this] { MLabel2MouseMove(); }); });
    connect(MLabel2, &tamsel::app::TwoColourLabel::mouseLeft, this,
            [this] { RunHandler(this, [this] { MLabel2MouseLeave(); }); });
    connect(MLabel2, &tamsel::app::TwoColourLabel::clicked, this,
            [this] { RunHandler(this, [this] { MLabel2Click(); }); });

    const QString blue = QStringLiteral("color: #0000FF;");
    Label36 = AddPanelLabel(FlatPanel1, QStringLiteral("Label36"), QStringLiteral("精选第一个字："),
                            QRect(8, 126, 153, 13));
    Label36->setStyleSheet(blue);
    suiStringGrid1 =
        AddCandidateGrid(FlatPanel1, QStringLiteral("suiStringGrid1"), QRect(12, 144, 433, 97));
    Label37 = AddPanelLabel(FlatPanel1, QStringLiteral("Label37"), QStringLiteral("精选第二个字："),
                            QRect(8, 246, 153, 13));
    Label37->setStyleSheet(blue);
    suiStringGrid2 =
        AddCandidateGrid(FlatPanel1, QStringLiteral("suiStringGrid2"), QRect(12, 264, 433, 97));

    // A new current cell, by a click or by the arrow keys, and a click on the
    // current cell itself.
    const std::pair<QTableWidget*, void (TForm1::*)()> grids[] = {
        {suiStringGrid1, &TForm1::suitempsuiStringGrid1Click},
        {suiStringGrid2, &TForm1::suitempsuiStringGrid2Click}};
    for (const auto& [grid, handler] : grids) {
        connect(grid, &QTableWidget::currentCellChanged, this,
                [this, handler = handler] { RunHandler(this, [&] { (this->*handler)(); }); });
        connect(grid, &QTableWidget::cellClicked, this,
                [this, handler = handler] { RunHandler(this, [&] { (this->*handler)(); }); });
    }
}

void TForm1::ShowNameGrid(QTableWidget* table, const readings::CandidateGrid& grid) {
    // The current cell stays where the user left it.
    for (int r = 0; r < readings::kGridRows; ++r)
        for (int c = 0; c < readings::kGridColumns; ++c)
            table->item(r, c)->setText(readings::CellText(grid, {c, r}));
}

void TForm1::ComposeSuggestedName() {
    FlatEdit1->setText(readings::ComposeName(FlatEdit1->text(), FlatButton2->text(), NameGrid1,
                                             CurrentCell(suiStringGrid1), NameGrid2,
                                             CurrentCell(suiStringGrid2)));
}

void TForm1::FlatButton12Click() {
    PlayClick();
    ShowNamePanel();
    // The name field keeps only the surname from here on, even when a look-up
    // below fails.
    const QString surname = readings::SuggestionSurname(FlatEdit1->text(), FlatButton2->text());
    FlatEdit1->setText(surname);
    // The stroke count of the first character alone, also for a compound
    // surname; an empty name field has none.
    const QString first = tamsel::gbk::Slot(surname, 1);
    SurnameStrokes = first.isEmpty()
                         ? QString()
                         : Database().Lookup(tamsel::ReferenceDb::Form::CharacterStrokes, first);
    {
        const QSignalBlocker blocker(FlatListBox1);
        FlatListBox1->clear();
    }
    const QStringList combinations = readings::SplitCombinations(
        Database().Lookup(tamsel::ReferenceDb::Form::NameStrokes, SurnameStrokes));
    {
        const QSignalBlocker blocker(FlatListBox1);
        FlatListBox1->addItems(combinations);
        FlatListBox1->setCurrentRow(-1);
    }
    // The first combination fills the grids; without one the list is empty.
    if (combinations.isEmpty()) throw AppError(QStringLiteral("列表索引越界 (0)"));
    const auto grids = readings::GridsForCombination(combinations.front(), Database());
    NameGrid1 = grids[0];
    NameGrid2 = grids[1];
    ShowNameGrid(suiStringGrid1, NameGrid1);
    ShowNameGrid(suiStringGrid2, NameGrid2);
    ComposeSuggestedName();
}

void TForm1::FlatListBox1Click() {
    const QListWidgetItem* item = FlatListBox1->currentItem();
    if (!item) throw AppError(QStringLiteral("列表索引越界 (-1)"));
    const auto grids = readings::GridsForCombination(item->text(), Database());
    NameGrid1 = grids[0];
    NameGrid2 = grids[1];
    ShowNameGrid(suiStringGrid1, NameGrid1);
    ShowNameGrid(suiStringGrid2, NameGrid2);
    ComposeSuggestedName();
}

void TForm1::suitempsuiStringGrid1Click() {
    ComposeSuggestedName();
}

void TForm1::suitempsuiStringGrid2Click() {
    ComposeSuggestedName();
}

void TForm1::MLabel2MouseMove() {
    MLabel2->setColours(kBlue, kRed);
}

void TForm1::MLabel2MouseLeave() {
    MLabel2->setColours(kRed, kBlue);
}

void TForm1::MLabel2Click() {
    PlayClick();
    if (!Form9) return;
    Form9->show();
    Form9->raise();
    Form9->activateWindow();
}
