#pragma once
// Message boxes raised by the windows of this folder. The application puts its
// own message box here at start (titled and routed as every other box of the
// program); until then a plain box is shown.

#include <QString>
#include <functional>

class QWidget;

namespace tamsel::web {

using MessageBoxHandler = std::function<void(QWidget* parent, const QString& text)>;
void SetMessageBoxHandler(MessageBoxHandler handler);
void ShowMessageBox(QWidget* parent, const QString& text);

} // namespace tamsel::web
