#include "PageText.h"

#include "page/ResultPage.h"

namespace tamsel::web {

// A final line break opens no empty line, as in a memo.
QStringList MemoLines(const QString& text) {
    QStringList lines = page::SplitAtLineBreaks(text);
    if (lines.last().isEmpty()) lines.removeLast();
    return lines;
}

qsizetype MarkerLine(const QStringList& lines, const QString& marker) {
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].compare(marker, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QStringList LineRange(const QStringList& lines, qsizetype first, qsizetype last) {
    first = std::max<qsizetype>(first, 0);
    last = std::min<qsizetype>(last, lines.size() - 1);
    if (first > last) return {};
    return lines.mid(first, last - first + 1);
}

QStringList LinesBetweenMarkers(const QStringList& lines, const QString& start,
                                const QString& end) {
    return LineRange(lines, MarkerLine(lines, start) + 1, MarkerLine(lines, end) - 1);
}

} // namespace tamsel::web
