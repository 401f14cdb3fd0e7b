#include "Messages.h"

#include <QMessageBox>

namespace tamsel::web {

namespace {
MessageBoxHandler& Handler() {
    static MessageBoxHandler handler;
    return handler;
}
} // namespace

void SetMessageBoxHandler(MessageBoxHandler handler) {
    Handler() = std::move(handler);
}

void ShowMessageBox(QWidget* parent, const QString& text) {
    if (Handler())
        Handler()(parent, text);
    else
        QMessageBox::information(parent, QStringLiteral("rozTamsel"), text);
}

} // namespace tamsel::web
