#include "Pictures.h"

#include "data/DataPaths.h"

#include <QPainter>
#include <QSvgRenderer>

namespace tamsel::app {

QPixmap DeliveredPicture(const QString& name, QSize size) {
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QSvgRenderer renderer(DataFile(QStringLiteral("pictures/") + name));
    if (renderer.isValid()) {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return picture;
}

} // namespace tamsel::app
