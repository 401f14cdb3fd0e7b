// Placing the gods and killers on a day: by the month's branch, the day's
// stem, branch and pillar, the season, the count from the month's branch (the
// day officer) or a solar term, as each one's row of the table says.

#include "ShenShaInternal.h"

#include <algorithm>
#include <chrono>
#include <cstddef>

namespace tamsel::calendar {
namespace {

bool Matches(const std::vector<int>& entry, Pillar day) {
    const int stem = day.stem(), branch = 10 + day.branch(), pillar = 22 + day.index;
    return std::any_of(entry.begin(), entry.end(),
                       [&](int c) { return c == stem || c == branch || c == pillar; });
}

} // namespace

bool ShenShaOnDay(const ShenSha& god, int monthBranch, Pillar day) {
    // Months counted from 寅 (正月 of the term calendar).
    const auto k = static_cast<std::size_t>((monthBranch - 2 + 12) % 12);
    switch (god.basis) {
    case ShenShaBasis::Month:
        return Matches(god.codes[k % god.codes.size()], day);
    case ShenShaBasis::Season: {
        const bool lastOfSeason = k % 3 == 2;
        if (lastOfSeason && god.codes.size() == 5) return Matches(god.codes[4], day);
        return Matches(god.codes[k / 3], day);
    }
    case ShenShaBasis::Offset: {
        const int count = IndexOf(shensha::OfficerOn(monthBranch, day));
        const auto& counts = god.codes.front();
        return std::find(counts.begin(), counts.end(), count) != counts.end();
    }
    case ShenShaBasis::Always:
        return Matches(god.codes.front(), day);
    case ShenShaBasis::Term:
        return false;
    }
    return false;
}

namespace {

// A god placed by a term, on a date.
bool OnTermDate(const ShenSha& god, Date date) {
    // The term whose day lies the given count away: it falls in the same
    // year or, at the turn of the year, in the next or the last.
    const int shift = god.entries[0][0] == "-1" ? 1 : -1;
    const auto termDay = std::chrono::sys_days{date} + std::chrono::days{shift};
    const Date target{termDay};
    const int y = static_cast<int>(target.year());
    if (y < kFirstAstronomicalYear || y > kLastAstronomicalYear) return false;
    for (const std::string& name : god.entries[1]) {
        const auto term = FromText<SolarTerm>(name);
        if (term && SolarTermDate(y, *term) == target) return true;
    }
    return false;
}

} // namespace

namespace shensha {

DayOfficer OfficerOn(int monthBranch, Pillar day) {
    // Pillar{b} for b < 12 is a pillar with branch b, all the officer needs.
    return DayOfficerOf(Pillar{monthBranch}, day);
}

bool OnDate(const ShenSha& god, Date date, int monthBranch, Pillar day) {
    return god.basis == ShenShaBasis::Term ? OnTermDate(god, date)
                                           : ShenShaOnDay(god, monthBranch, day);
}

} // namespace shensha

using shensha::OnDate;

bool ShenShaOnDate(const ShenSha& god, Date date) {
    const Pillars p = AlmanacPillars(date);
    return OnDate(god, date, p.month.branch(), p.day);
}

DayGods GodsOfDay(int monthBranch, Pillar day) {
    DayGods gods;
    for (const ShenSha& g : ShenShaTable())
        if (ShenShaOnDay(g, monthBranch, day))
            (g.lucky ? gods.lucky : gods.unlucky).push_back(g.name);
    return gods;
}

DayGods GodsOfDate(Date date) {
    const Pillars p = AlmanacPillars(date);
    DayGods gods;
    for (const ShenSha& g : ShenShaTable())
        if (OnDate(g, date, p.month.branch(), p.day))
            (g.lucky ? gods.lucky : gods.unlucky).push_back(g.name);
    return gods;
}

} // namespace tamsel::calendar
