#pragma once
// The delivered pictures (folder "pictures" of the delivered files): SVG
// drawings rendered at the size they are shown in.

#include <QPixmap>
#include <QSize>
#include <QString>

namespace tamsel::app {

// The picture file name (e.g. "boy.svg") rendered to size; a missing or
// unreadable file gives an empty (transparent) picture of that size.
QPixmap DeliveredPicture(const QString& name, QSize size);

} // namespace tamsel::app
