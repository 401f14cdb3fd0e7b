#pragma once
// What the three parts of the gods code share among themselves, not with
// callers. The tables (ShenShaTables.cpp) name the day officers and number
// each god and officer; placing the gods (ShenSha.cpp) gives the officer of
// a day and answers for a date whose pillars are already reckoned; the 宜
// and 忌 (YiJi.cpp) go by both.

#include "Almanac.h"
#include "ShenSha.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tamsel::calendar::shensha {

// The day officer of a day in the month with branch monthBranch (0 = 子):
// the officer goes by the month's branch alone.
DayOfficer OfficerOn(int monthBranch, Pillar day);

// A day officer as the tables name it: 建日 .. 闭日.
std::string OfficerDayName(DayOfficer officer);

// A god's place in ShenShaTable(), or past it a day officer (table size + 0
// for 建日 .. + 11 for 闭日); -1 for a name that is neither.
int GodOrOfficer(std::string_view name);
// How many places GodOrOfficer hands out: the gods and the twelve officers.
std::size_t GodOrOfficerCount();

// Whether a god sits on a date whose almanac month branch and day pillar are
// given, whatever its rule goes by.
bool OnDate(const ShenSha& god, Date date, int monthBranch, Pillar day);

} // namespace tamsel::calendar::shensha
