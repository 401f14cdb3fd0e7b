// The feature buttons whose readings and windows belong to other parts of the
// program. Each handler plays the click sound and switches the view (or shows
// its window) as the main window does for every feature; the reading itself
// plugs in where FeaturePending is called.

#include "ErrorBox.h"
#include "Unit1.h"
#include "Unit5.h"
#include "Unit7.h"
#include "Widgets.h"
#include "data/DataPaths.h"
#include "web/Unit3.h"
#include "web/Unit4.h"
#include "web/Unit6.h"
#include "web/Unit8.h"
#include "web/Unit9.h"

#include <QToolButton>

namespace {

void FeaturePending(TForm1* form, const QString& caption) {
    tamsel::app::ShowMessage(form, QStringLiteral("“%1”即将推出，敬请期待。").arg(caption));
}

void ShowWindow(QWidget* window) {
    if (!window) return;
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void TForm1::FlatButton3Click() {
    PlayClick();
    ShowPageView();
    FeaturePending(this, FlatButton3->text());
}

void TForm1::FlatButton12Click() {
    PlayClick();
    ShowNamePanel();
}

void TForm1::FlatButton15Click() {
    PlayClick();
    ShowPageView();
    FeaturePending(this, FlatButton15->text());
}

void TForm1::FlatButton13Click() {
    PlayClick();
    ShowPageView();
    FeaturePending(this, FlatButton13->text());
}

void TForm1::FlatButton6Click() {
    PlayClick();
    ShowPageView();
    FeaturePending(this, FlatButton6->text());
}

void TForm1::FlatButton7Click() {
    PlayClick();
    ShowGenderPanel();
}

void TForm1::FlatButton14Click() {
    PlayClick();
    ShowWindow(Form6);
}

void TForm1::FlatButton20Click() {
    PlayClick();
    ShowWindow(Form4);
}

void TForm1::FlatButton9Click() {
    PlayClick();
    ShowPageView();
    FeaturePending(this, FlatButton9->text());
}

void TForm1::FlatButton17Click() {
    PlayClick();
    ShowWindow(Form8);
}

void TForm1::FlatButton18Click() {
    PlayClick();
    FeaturePending(this, FlatButton18->text());
}

void TForm1::FlatButton8Click() {
    PlayClick();
    PopUp(PopupMenu4);
}

void TForm1::N7Click() {
    WebBrowser1->Navigate(tamsel::DataFile(QStringLiteral("zhouyl.dat")));
    ShowPageView();
}

void TForm1::N8Click() {
    ShowWindow(Form3);
}
