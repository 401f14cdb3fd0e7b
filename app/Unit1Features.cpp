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

[[maybe_unused]] void FeaturePending(TForm1* form, const QString& caption) {
    tamsel::app::ShowMessage(form, QStringLiteral("“%1”即将推出，敬请期待。").arg(caption));
}

[[maybe_unused]] void ShowWindow(QWidget* window) {
    if (!window) return;
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void TForm1::FlatButton7Click() {
    PlayClick();
    ShowGenderPanel();
}

