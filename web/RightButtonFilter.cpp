#include "RightButtonFilter.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace tamsel::web {

void RightButtonFilter::Install(QCoreApplication* app) {
    if (app->findChild<RightButtonFilter*>(QString(), Qt::FindDirectChildrenOnly)) return;
    app->installEventFilter(new RightButtonFilter(app));
}

bool RightButtonFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) return true;
        break;
    case QEvent::ContextMenu: // follows the press on this platform
        return true;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tamsel::web
