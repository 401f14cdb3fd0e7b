// "万年历法": its pop-up menu with the almanac page (shown in the main browser)
// and the perpetual-calendar window TForm3.

#include "Unit1.h"
#include "Widgets.h"
#include "data/DataPaths.h"
#include "web/Unit3.h"

void TForm1::FlatButton8Click() {
    PlayClick();
    PopUp(PopupMenu4);
}

// The delivered almanac page zhouyl.dat, beside the program's other delivered
// files; a missing file leaves the browser's own error page.
void TForm1::N7Click() {
    WebBrowser1->Navigate(tamsel::DataFile(QStringLiteral("zhouyl.dat")));
    ShowPageView();
}

void TForm1::N8Click() {
    if (!Form3) return;
    Form3->show();
    Form3->raise();
    Form3->activateWindow();
}
