#pragma once
// While the program runs, a press of the right mouse button reaches none of
// its windows (the pages' own context menus included); the release still does.

#include <QObject>

class QCoreApplication;

namespace tamsel::web {

class RightButtonFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Installs one filter on the application; later calls do nothing.
    static void Install(QCoreApplication* app);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace tamsel::web
