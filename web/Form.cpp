#include "Form.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace tamsel::web {

namespace {
QPointer<QWidget> g_mainWindow;
}

QFont SongFont(int pixelSize) {
    QFont font;
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
                      QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN"),
                      QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei")});
    font.setPixelSize(pixelSize);
    return font;
}

Form::Form(const QString& caption, QSize clientSize, Placement placement, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      placement_(placement) {
    setWindowTitle(caption);
    setFixedSize(clientSize);
    setFont(SongFont(13));
    setAttribute(Qt::WA_StyledBackground, true); // skins paint the window's background
}

void Form::SetMainWindow(QWidget* mainWindow) {
    g_mainWindow = mainWindow;
}

void Form::showEvent(QShowEvent* event) {
    if (!placed_) {
        placed_ = true;
        QRect area;
        if (placement_ == Placement::MainWindow && g_mainWindow && g_mainWindow != this)
            area = g_mainWindow->frameGeometry();
        else if (QScreen* screen =
                     this->screen() ? this->screen() : QGuiApplication::primaryScreen())
            area = screen->availableGeometry();
        if (area.isValid()) {
            QRect frame = frameGeometry();
            frame.moveCenter(area.center());
            move(frame.topLeft());
        }
    }
    QWidget::showEvent(event);
}

} // namespace tamsel::web
