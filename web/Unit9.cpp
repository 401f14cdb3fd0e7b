#include "Unit9.h"

#include "data/Gbk.h"
#include "readings/NameGenerator.h"
#include "web/Browser.h"
#include "web/Messages.h"
#include "web/PageText.h"
#include "web/ServiceAddress.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

TForm9* Form9 = nullptr;

const QString TForm9::kErrorText =
    QStringLiteral("出现错误，请检查：\r\r1、输入的汉字可能不是中华民族有效姓氏。\r\n2、请重新校对"
                   "你的输入是否准确无误。"
                   "\r\n3、本功能需要在线，请确认你的机器连接上互联网");

namespace {

// Delphi's Trim: characters up to the blank go at both ends.
QString TrimControls(const QString& text) {
    qsizetype first = 0, last = text.size() - 1;
    while (first <= last && text[first].unicode() <= u' ')
        ++first;
    while (last >= first && text[last].unicode() <= u' ')
        --last;
    return text.mid(first, last - first + 1);
}

} // namespace

TForm9::TForm9(QWidget* parent)
    : Form(QStringLiteral("Tamsel起名"), QSize(425, 440), Placement::MainWindow, parent) {
    setObjectName(QStringLiteral("Form9"));
    using tamsel::web::SongFont;

    auto* top = new QFrame(this);
    top->setObjectName(QStringLiteral("FlatPanel1"));
    top->setGeometry(4, 4, 417, 64);
    top->setFrameShape(QFrame::StyledPanel);
    auto* surnameLabel = new QLabel(QStringLiteral("姓氏："), top);
    surnameLabel->setGeometry(10, 22, 40, 22);
    Edit1 = new QLineEdit(top);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFont(SongFont(20));
    Edit1->setGeometry(50, 16, 60, 32);
    Edit1->setText(QStringLiteral("刘"));
    Edit1->installEventFilter(this);
    auto* genderLabel = new QLabel(QStringLiteral("性别："), top);
    genderLabel->setGeometry(122, 22, 40, 22);
    RadioGroup1 = new QGroupBox(top);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(162, 10, 120, 44);
    RadioMale = new QRadioButton(QStringLiteral("男"), RadioGroup1);
    RadioFemale = new QRadioButton(QStringLiteral("女"), RadioGroup1);
    auto* radios = new QHBoxLayout(RadioGroup1);
    radios->setContentsMargins(8, 4, 8, 4);
    radios->addWidget(RadioMale);
    radios->addWidget(RadioFemale);
    RadioMale->setChecked(true);
    Button1 = new QPushButton(QStringLiteral("马上起名"), top);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(298, 16, 108, 32);
    QFont bold = SongFont(13);
    bold.setBold(true);
    Button1->setFont(bold);
    Button1->setStyleSheet(
        QStringLiteral("QPushButton { color: blue; } QPushButton:hover { color: red; }"));

    auto* result = new QFrame(this);
    result->setObjectName(QStringLiteral("FlatPanel2"));
    result->setGeometry(4, 72, 417, 320);
    result->setFrameShape(QFrame::StyledPanel);
    WebBrowser1 = new tamsel::web::Browser(result);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setGeometry(2, 2, 300, 150);
    auto* cover = new QWidget(result); // lies over the browser, which stays hidden
    cover->setGeometry(1, 1, 415, 318);
    cover->setAutoFillBackground(true);
    Label1 = new QLabel(QStringLiteral("    "), cover);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 6, 400, 306);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setWordWrap(true);
    Label1->setFont(bold);
    Label1->setStyleSheet(QStringLiteral("color: purple;"));

    auto* note = new QFrame(this);
    note->setObjectName(QStringLiteral("FlatPanel3"));
    note->setGeometry(4, 396, 417, 40);
    note->setFrameShape(QFrame::StyledPanel);
    Label2 =
        new QLabel(QStringLiteral("说明：本功能需要连接到互联网；复姓只输入第一个字即可。"), note);
    Label2->setGeometry(8, 8, 400, 24);
    Label2->setStyleSheet(QStringLiteral("color: maroon;"));

    GeneratorPage = [] { return tamsel::web::ServiceUrl(QStringLiteral("/chest/ming.htm")); };
    connect(Button1, &QPushButton::clicked, this,
            [this] { tamsel::web::RunGuarded(this, [this] { Button1Click(); }); });
    connect(Edit1, &QLineEdit::textChanged, this, &TForm9::Edit1Change);
    connect(WebBrowser1, &tamsel::web::Browser::DocumentComplete, this,
            [this] { tamsel::web::RunGuarded(this, [this] { WebBrowser1DocumentComplete(); }); });
}

QString TForm9::RadioGroup1Text() const {
    if (RadioMale->isChecked()) return RadioMale->text();
    if (RadioFemale->isChecked()) return RadioFemale->text();
    return {};
}

bool TForm9::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit1 && event->type() == QEvent::MouseButtonPress) Edit1Click();
    return Form::eventFilter(watched, event);
}

void TForm9::Button1Click() {
    tamsel::web::EnsureLocalService();
    WebBrowser1->Navigate(GeneratorPage().toString());
}

void TForm9::Edit1Click() {
    Edit1->clear();
}

void TForm9::Edit1Change() {
    if (writingBack_) return;
    const QString text = Edit1->text();
    const QString trimmed = TrimControls(text);
    if (trimmed != text) {
        writingBack_ = true;
        Edit1->setText(trimmed);
        writingBack_ = false;
    }
    if (tamsel::gbk::ByteLength(trimmed) != 2 * trimmed.size() || !tamsel::gbk::CanEncode(trimmed))
        tamsel::web::ShowMessageBox(this, QStringLiteral("请输入汉字"));
}

void TForm9::WebBrowser1DocumentComplete() {
    Memo1.clear();
    Memo2.clear();
    // What the completed page says is read first: the submission below only
    // starts the next navigation.
    const QString title = WebBrowser1->Title();
    const QString text =
        title == tamsel::readings::NameServiceTitle() ? WebBrowser1->BodyOuterText() : QString();

    WebBrowser1->Evaluate(QStringLiteral(R"JS((function (wanted) {
  var all = document.all || document.getElementsByTagName('*');
  for (var i = 0; i < all.length; i++) {
    var e = all[i];
    if (e.tagName == 'INPUT' && String(e.type).toUpperCase() == 'RADIO' && e.value == wanted)
      e.checked = true;
  }
  return true;
})(%1))JS")
                              .arg(QStringLiteral("\"%1\"").arg(RadioGroup1Text())));
    WebBrowser1->SetFormFieldValue(QStringLiteral("xing"), Edit1->text());
    WebBrowser1->SubmitAllForms();

    if (title != tamsel::readings::NameServiceTitle()) {
        Label1->setText(kErrorText);
    } else {
        Memo1 = tamsel::web::MemoLines(text);
        Memo2 = tamsel::web::LinesBetweenMarkers(Memo1, tamsel::readings::NameServiceStartMarker(),
                                                 tamsel::readings::NameServiceEndMarker());
        QString shown;
        for (const QString& line : Memo2)
            shown += line + QStringLiteral("\r\n");
        Label1->setText(shown);
    }
    emit PageHandled();
}
