#pragma once
// The utilities page: a table of 48 links to web tools, shown at start and
// from the menu "附加功能". Its links open in the desktop's browser.

#include <QStringList>

namespace tamsel::app {

// The 48 captions, row by row (8 rows of 6).
const QStringList& UtilityCaptions();
// The address behind a caption.
QString UtilityAddress(const QString& caption);
// The whole page, line by line (247 lines).
QStringList UtilitiesPage();

} // namespace tamsel::app
