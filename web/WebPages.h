#pragma once
// The fixed pages of the web-backed features, as lines: the almanac window's
// template, the marriage page and the mind-reading game page. Pages that
// use a service name the default service address (see ServiceAddress.h).

#include <QString>
#include <QStringList>

namespace tamsel::web {

// The almanac page's template: colours, the script that keeps the context
// menu and the right and middle buttons away, the heading, the body font.
const QStringList& AlmanacTemplate();

// The marriage-match page: the two persons' fields, the button that calls
// onClick_hunpei of the service's script, the result element "hunpei".
const QStringList& MarriagePage();

// The mind-reading game page, self-contained.
const QStringList& GamePage();

// The game's 29 symbols: the Wingdings letters of the old page and the
// Unicode pictographs shown for them (the same pictographs, except the raised
// hand and the hourglass, which the common desktop fonts lack: a pointing hand
// and an aeroplane stand in for them).
struct GameSymbol {
    char wingdings;
    char16_t shown;
};
inline constexpr GameSymbol kGameSymbols[29] = {
    {'a', u'\u264B'}, {'n', u'\u25A0'}, {'b', u'\u264C'}, {'d', u'\u264E'}, {'f', u'\u2650'},
    {'h', u'\u2652'}, {'{', u'\u2740'}, {'i', u'\u2653'}, {'l', u'\u25CF'}, {'v', u'\u2756'},
    {'x', u'\u2327'}, {'z', u'\u2318'}, {'I', u'\u261D'}, {'J', u'\u263A'}, {'M', u'\u2604'},
    {'N', u'\u2620'}, {'o', u'\u25A1'}, {'O', u'\u2690'}, {'R', u'\u263C'}, {'S', u'\u2614'},
    {'T', u'\u2744'}, {'U', u'\u271D'}, {'m', u'\u274D'}, {'6', u'\u2708'}, {'^', u'\u2648'},
    {'u', u'\u25C6'}, {'_', u'\u2649'}, {'[', u'\u262F'}, {']', u'\u2638'}};

} // namespace tamsel::web
