#include "PageText.h"

namespace tamsel::web {

// Split by hand: a regular expression finds no match at all in text that is
// not valid UTF-16 (a lone surrogate from a page's script), which would leave
// the whole page as one line.
QStringList MemoLines(const QString& text) {
    QStringList lines;
    qsizetype begin = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') continue;
        lines << text.mid(begin, i - begin);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
        begin = i + 1;
    }
    lines << text.mid(begin);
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
