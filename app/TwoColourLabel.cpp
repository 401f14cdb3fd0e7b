#include "TwoColourLabel.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace tamsel::app {

TwoColourLabel::TwoColourLabel(const QString& caption, const QColor& colour1, const QColor& colour2,
                               QWidget* parent)
    : QWidget(parent), caption_(caption), colour1_(colour1), colour2_(colour2) {
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
}

void TwoColourLabel::setColours(const QColor& colour1, const QColor& colour2) {
    if (colour1 == colour1_ && colour2 == colour2_) return;
    colour1_ = colour1;
    colour2_ = colour2;
    update();
}

void TwoColourLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    const int width = qMax(1, qMin(metrics.horizontalAdvance(caption_), this->width()));
    QLinearGradient gradient(0, 0, width, 0);
    gradient.setColorAt(0, colour1_);
    gradient.setColorAt(1, colour2_);
    painter.setPen(QPen(QBrush(gradient), 1));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption_);
}

void TwoColourLabel::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved();
    QWidget::mouseMoveEvent(event);
}

void TwoColourLabel::leaveEvent(QEvent* event) {
    emit mouseLeft();
    QWidget::leaveEvent(event);
}

void TwoColourLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

} // namespace tamsel::app
