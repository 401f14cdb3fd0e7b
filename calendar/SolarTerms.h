#pragma once
// The twenty-four solar terms and the new moons, computed from the positions
// of the sun and the moon, and the Chinese lunar calendar derived from them.
//
// The sun's apparent longitude comes from a truncated VSOP87 series for the
// earth, corrected to FK5 and for nutation and aberration; the new moons from
// the mean lunation with the periodic corrections of the lunar theory. Both
// agree with the almanac-office times to well under a minute for 1900..2100.
// Civil times are Beijing time (UTC+8), the time the Chinese calendar uses.

#include "DateCn.h"

#include <array>
#include <chrono>
#include <string_view>

namespace tamsel::calendar {

// Civil date and time in Beijing (UTC+8).
using BeijingTime = std::chrono::local_time<std::chrono::seconds>;

inline constexpr std::array<std::string_view, 24> kSolarTermNames = {
    "小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满", "芒种", "夏至",
    "小暑", "大暑", "立秋", "处暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"};

// The years whose terms and lunar dates are computed and checked.
inline constexpr int kFirstAstronomicalYear = 1901;
inline constexpr int kLastAstronomicalYear = 2100;

// ΔT = TT − UT in seconds for a decimal year (polynomial fits to the observed
// values up to the present and the usual extrapolation after).
double DeltaTSeconds(double decimalYear) noexcept;

// The sun's apparent geocentric longitude in degrees [0, 360) at a Julian
// Ephemeris Day (TT).
double SunApparentLongitude(double jde) noexcept;

// Term `index` (0 小寒 .. 23 冬至) of a Gregorian year: the moment the sun's
// apparent longitude reaches 285° + 15°·index, every one of them inside that
// year.
BeijingTime SolarTermTime(int year, int index) noexcept;
Date SolarTermDate(int year, int index) noexcept;

// The new moon (conjunction) of lunation k, k = 0 being the one of
// 2000-01-06; Beijing time.
BeijingTime NewMoonTime(int k) noexcept;

// The Chinese lunar date of a day computed from the sky: a month begins on
// the Beijing day of a new moon, the month holding the winter solstice is the
// eleventh, and in a year of thirteen months between two such months the
// first month without a principal term (中气) is the leap month. For
// 1901-01-01 .. 2100-12-31; {0,false,0} outside.
LunarDate AstronomicalLunarDate(Date date) noexcept;

} // namespace tamsel::calendar
