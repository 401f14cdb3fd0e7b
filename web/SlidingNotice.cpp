#include "SlidingNotice.h"

#include "Form.h"

#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

namespace tamsel::web {

SlidingNotice::SlidingNotice(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      label_(new QLabel(this)), slide_(new QPropertyAnimation(this, "geometry", this)),
      stay_(new QTimer(this)) {
    setObjectName(QStringLiteral("suiMSNPopForm1"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_QuitOnClose, false);
    label_->setFont(SongFont(13));
    label_->setStyleSheet(QStringLiteral("color: navy; background: transparent;"));
    label_->setAlignment(Qt::AlignCenter);
    label_->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 26, 12, 12);
    layout->addWidget(label_);
    stay_->setSingleShot(true);
    connect(stay_, &QTimer::timeout, this, &SlidingNotice::Close);
    connect(slide_, &QPropertyAnimation::finished, this, [this] { stay_->start(shownMs); });
}

void SlidingNotice::ShowMessage(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    label_->setText(shown);
    stay_->stop();
    slide_->stop();
    const QRect full(position, fullSize_);
    slide_->setDuration(animationMs);
    slide_->setStartValue(QRect(position, QSize(fullSize_.width(), 1)));
    slide_->setEndValue(full);
    setGeometry(slide_->startValue().toRect());
    show();
    raise();
    slide_->start();
}

QString SlidingNotice::text() const {
    return label_->text();
}

void SlidingNotice::mousePressEvent(QMouseEvent*) {
    Close();
}

void SlidingNotice::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, QColor(0xdd, 0xe8, 0xf8));
    fill.setColorAt(1, QColor(0xf8, 0xfb, 0xff));
    p.fillRect(rect(), fill);
    p.fillRect(QRect(0, 0, width(), 20), QColor(0x3a, 0x6e, 0xc0));
    p.setPen(Qt::white);
    p.setFont(SongFont(12));
    p.drawText(QRect(6, 0, width() - 12, 20), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("rozTamsel"));
    p.setPen(QColor(0x3a, 0x6e, 0xc0));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void SlidingNotice::Close() {
    stay_->stop();
    slide_->stop();
    if (isVisible()) {
        hide();
        emit Closed();
    }
}

} // namespace tamsel::web
