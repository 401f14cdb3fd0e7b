#include "SolarTerms.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace tamsel::calendar {
namespace {

using std::chrono::days;
using std::chrono::local_days;
using std::chrono::seconds;

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;
constexpr double kJ2000 = 2451545.0;
constexpr double kUnixEpochJd = 2440587.5;
constexpr double kBeijingOffsetDays = 8.0 / 24.0;

struct Term {
    double a; // amplitude, 1e-8 radian (longitude) or 1e-8 AU (radius)
    double b; // phase, radian
    double c; // frequency, radian per millennium
};

// The earth's heliocentric longitude, VSOP87 series truncated to the terms
// that matter at the arc-second level.
constexpr Term kL0[] = {
    {175347046, 0, 0},
    {3341656, 4.6692568, 6283.0758500},
    {34894, 4.6261, 12566.1517},
    {3497, 2.7441, 5753.3849},
    {3418, 2.8289, 3.5231},
    {3136, 3.6277, 77713.7715},
    {2676, 4.4181, 7860.4194},
    {2343, 6.1352, 3930.2097},
    {1324, 0.7425, 11506.7698},
    {1273, 2.0371, 529.6910},
    {1199, 1.1096, 1577.3435},
    {990, 5.233, 5884.927},
    {902, 2.045, 26.298},
    {857, 3.508, 398.149},
    {780, 1.179, 5223.694},
    {753, 2.533, 5507.553},
    {505, 4.583, 18849.228},
    {492, 4.205, 775.523},
    {357, 2.920, 0.067},
    {317, 5.849, 11790.629},
    {284, 1.899, 796.298},
    {271, 0.315, 10977.079},
    {243, 0.345, 5486.778},
    {206, 4.806, 2544.314},
    {205, 1.869, 5573.143},
    {202, 2.458, 6069.777},
    {156, 0.833, 213.299},
    {132, 3.411, 2942.463},
    {126, 1.083, 20.775},
    {115, 0.645, 0.980},
    {103, 0.636, 4694.003},
    {102, 0.976, 15720.839},
    {102, 4.267, 7.114},
    {99, 6.21, 2146.17},
    {98, 0.68, 155.42},
    {86, 5.98, 161000.69},
    {85, 1.30, 6275.96},
    {85, 3.67, 71430.70},
    {80, 1.81, 17260.15},
    {79, 3.04, 12036.46},
    {75, 1.76, 5088.63},
    {74, 3.50, 3154.69},
    {74, 4.68, 801.82},
    {70, 0.83, 9437.76},
    {62, 3.98, 8827.39},
    {61, 1.82, 7084.90},
    {57, 2.78, 6286.60},
    {56, 4.39, 14143.50},
    {56, 3.47, 6279.55},
    {52, 0.19, 12139.55},
    {52, 1.33, 1748.02},
    {51, 0.28, 5856.48},
    {49, 0.49, 1194.45},
    {41, 5.37, 8429.24},
    {41, 2.40, 19651.05},
    {39, 6.17, 10447.39},
    {37, 6.04, 10213.29},
    {37, 2.57, 1059.38},
    {36, 1.71, 2352.87},
    {36, 1.78, 6812.77},
    {33, 0.59, 17789.85},
    {30, 0.44, 83996.85},
    {30, 2.74, 1349.87},
    {25, 3.16, 4690.48},
};
constexpr Term kL1[] = {
    {628331966747.0, 0, 0},
    {206059, 2.678235, 6283.075850},
    {4303, 2.6351, 12566.1517},
    {425, 1.590, 3.523},
    {119, 5.796, 26.298},
    {109, 2.966, 1577.344},
    {93, 2.59, 18849.23},
    {72, 1.14, 529.69},
    {68, 1.87, 398.15},
    {67, 4.41, 5507.55},
    {59, 2.89, 5223.69},
    {56, 2.17, 155.42},
    {45, 0.40, 796.30},
    {36, 0.47, 775.52},
    {29, 2.65, 7.11},
    {21, 5.34, 0.98},
    {19, 1.85, 5486.78},
    {19, 4.97, 213.30},
    {17, 2.99, 6275.96},
    {16, 0.03, 2544.31},
    {16, 1.43, 2146.17},
    {15, 1.21, 10977.08},
    {12, 2.83, 1748.02},
    {12, 3.26, 5088.63},
    {12, 5.27, 1194.45},
    {12, 2.08, 4694.00},
    {11, 0.77, 553.57},
    {10, 1.30, 6286.60},
    {10, 4.24, 1349.87},
    {9, 2.70, 242.73},
    {9, 5.64, 951.72},
    {8, 5.30, 2352.87},
    {6, 2.65, 9437.76},
    {6, 4.67, 4690.48},
};
constexpr Term kL2[] = {
    {52919, 0, 0},
    {8720, 1.0721, 6283.0758},
    {309, 0.867, 12566.152},
    {27, 0.05, 3.52},
    {16, 5.19, 26.30},
    {16, 3.68, 155.42},
    {10, 0.76, 18849.23},
    {9, 2.06, 77713.77},
    {7, 0.83, 775.52},
    {5, 4.66, 1577.34},
    {4, 1.03, 7.11},
    {4, 3.44, 5573.14},
    {3, 5.14, 796.30},
    {3, 6.05, 5507.55},
    {3, 1.19, 242.73},
    {3, 6.12, 529.69},
    {3, 0.31, 398.15},
    {3, 2.28, 553.57},
    {2, 4.38, 5223.69},
    {2, 3.75, 0.98},
};
constexpr Term kL3[] = {
    {289, 5.844, 6283.076},
    {35, 0, 0},
    {17, 5.49, 12566.15},
    {3, 5.20, 155.42},
    {1, 4.72, 3.52},
    {1, 5.30, 18849.23},
    {1, 5.97, 242.73},
};
constexpr Term kL4[] = {
    {114, 3.142, 0},
    {8, 4.13, 6283.08},
    {1, 3.84, 12566.15},
};
constexpr Term kL5[] = {
    {1, 3.14, 0},
};
// The radius vector, enough of it for the aberration.
constexpr Term kR0[] = {
    {100013989, 0, 0},
    {1670700, 3.0984635, 6283.0758500},
    {13956, 3.05525, 12566.15170},
    {3084, 5.1985, 77713.7715},
    {1628, 1.1739, 5753.3849},
    {1576, 2.8469, 7860.4194},
    {925, 5.453, 11506.770},
    {542, 4.564, 3930.210},
    {472, 3.661, 5884.927},
};
constexpr Term kR1[] = {
    {103019, 1.107490, 6283.075850},
    {1721, 1.0644, 12566.1517},
};

template <std::size_t N>
double Series(const Term (&terms)[N], double tau) noexcept {
    double s = 0;
    for (const auto& t : terms)
        s += t.a * std::cos(t.b + t.c * tau);
    return s;
}

double Normalize360(double deg) noexcept {
    deg = std::fmod(deg, 360.0);
    return deg < 0 ? deg + 360.0 : deg;
}

// -180 < result <= 180
double Wrap180(double deg) noexcept {
    deg = Normalize360(deg);
    return deg > 180.0 ? deg - 360.0 : deg;
}

double JdOfDay(local_days d) noexcept {
    return kUnixEpochJd + static_cast<double>(d.time_since_epoch().count());
}

// TT → Beijing civil time, rounded to the second.
BeijingTime BeijingFromJde(double jde) noexcept {
    const double approxYear = 2000.0 + (jde - kJ2000) / 365.25;
    const double jdUt = jde - DeltaTSeconds(approxYear) / 86400.0;
    const double secs = (jdUt + kBeijingOffsetDays - kUnixEpochJd) * 86400.0;
    return BeijingTime{seconds{static_cast<long long>(std::llround(secs))}};
}

double NewMoonJde(int k) noexcept {
    const double kk = k;
    const double T = kk / 1236.85;
    const double T2 = T * T, T3 = T2 * T, T4 = T3 * T;
    double jde = 2451550.09766 + 29.530588861 * kk + 0.00015437 * T2 - 0.000000150 * T3 +
                 0.00000000073 * T4;
    const double E = 1 - 0.002516 * T - 0.0000074 * T2;
    const double M = (2.5534 + 29.10535670 * kk - 0.0000014 * T2 - 0.00000011 * T3) * kDeg;
    const double Mp = (201.5643 + 385.81693528 * kk + 0.0107582 * T2 + 0.00001238 * T3 -
                       0.000000058 * T4) * kDeg;
    const double F = (160.7108 + 390.67050284 * kk - 0.0016118 * T2 - 0.00000227 * T3 +
                      0.000000011 * T4) * kDeg;
    const double Om = (124.7746 - 1.56375588 * kk + 0.0020672 * T2 + 0.00000215 * T3) * kDeg;

    jde += -0.40720 * std::sin(Mp) + 0.17241 * E * std::sin(M) + 0.01608 * std::sin(2 * Mp) +
           0.01039 * std::sin(2 * F) + 0.00739 * E * std::sin(Mp - M) -
           0.00514 * E * std::sin(Mp + M) + 0.00208 * E * E * std::sin(2 * M) -
           0.00111 * std::sin(Mp - 2 * F) - 0.00057 * std::sin(Mp + 2 * F) +
           0.00056 * E * std::sin(2 * Mp + M) - 0.00042 * std::sin(3 * Mp) +
           0.00042 * E * std::sin(M + 2 * F) + 0.00038 * E * std::sin(M - 2 * F) -
           0.00024 * E * std::sin(2 * Mp - M) - 0.00017 * std::sin(Om) -
           0.00007 * std::sin(Mp + 2 * M) + 0.00004 * std::sin(2 * Mp - 2 * F) +
           0.00004 * std::sin(3 * M) + 0.00003 * std::sin(Mp + M - 2 * F) +
           0.00003 * std::sin(2 * Mp + 2 * F) - 0.00003 * std::sin(Mp + M + 2 * F) +
           0.00003 * std::sin(Mp - M + 2 * F) - 0.00002 * std::sin(Mp - M - 2 * F) -
           0.00002 * std::sin(3 * Mp + M) + 0.00002 * std::sin(4 * Mp);

    // Planetary perturbations.
    constexpr double amp[14] = {0.000325, 0.000165, 0.000164, 0.000126, 0.000110,
                                0.000062, 0.000060, 0.000056, 0.000047, 0.000042,
                                0.000040, 0.000037, 0.000035, 0.000023};
    const double arg[14] = {
        299.77 + 0.107408 * kk - 0.009173 * T2, 251.88 + 0.016321 * kk,
        251.83 + 26.651886 * kk,                349.42 + 36.412478 * kk,
        84.66 + 18.206239 * kk,                 141.74 + 53.303771 * kk,
        207.14 + 2.453732 * kk,                 154.84 + 7.306860 * kk,
        34.52 + 27.261239 * kk,                 207.19 + 0.121824 * kk,
        291.34 + 1.844379 * kk,                 161.72 + 24.198154 * kk,
        239.56 + 25.513099 * kk,                331.55 + 3.592518 * kk};
    for (int i = 0; i < 14; ++i)
        jde += amp[i] * std::sin(arg[i] * kDeg);
    return jde;
}

local_days DayOf(BeijingTime t) noexcept {
    return std::chrono::floor<days>(t);
}

local_days NewMoonDay(int k) noexcept {
    return DayOf(NewMoonTime(k));
}

// The lunation whose Beijing day is the last one on or before `day`.
int LunationStartingOnOrBefore(local_days day) noexcept {
    int k = static_cast<int>(std::floor((JdOfDay(day) - 2451550.1) / 29.530588861));
    while (NewMoonDay(k + 1) <= day)
        ++k;
    while (NewMoonDay(k) > day)
        --k;
    return k;
}

local_days TermDay(int year, int index) noexcept {
    return DayOf(SolarTermTime(year, index));
}

} // namespace

double DeltaTSeconds(double y) noexcept {
    if (y < 1900) {
        const double t = y - 1860;
        return 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * t * t * t -
               0.0004473624 * t * t * t * t + std::pow(t, 5) / 233174.0;
    }
    if (y < 1920) {
        const double t = y - 1900;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t -
               0.000197 * t * t * t * t;
    }
    if (y < 1941) {
        const double t = y - 1920;
        return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
    }
    if (y < 1961) {
        const double t = y - 1950;
        return 29.07 + 0.407 * t - t * t / 233.0 + t * t * t / 2547.0;
    }
    if (y < 1986) {
        const double t = y - 1975;
        return 45.45 + 1.067 * t - t * t / 260.0 - t * t * t / 718.0;
    }
    if (y < 2005) {
        const double t = y - 2000;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t +
               0.000651814 * t * t * t * t + 0.00002373599 * std::pow(t, 5);
    }
    if (y < 2050) {
        const double t = y - 2000;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    const double u = (y - 1820) / 100.0;
    return -20 + 32 * u * u - 0.5628 * (2150 - y);
}

double SunApparentLongitude(double jde) noexcept {
    const double tau = (jde - kJ2000) / 365250.0;
    const double T = tau * 10.0;
    const double L = (Series(kL0, tau) +
                      tau * (Series(kL1, tau) +
                             tau * (Series(kL2, tau) +
                                    tau * (Series(kL3, tau) +
                                           tau * (Series(kL4, tau) + tau * Series(kL5, tau)))))) /
                     1e8;
    const double R = (Series(kR0, tau) + tau * Series(kR1, tau)) / 1e8;

    // Geocentric, in degrees, then to the FK5 frame.
    double sun = Normalize360(L / kDeg + 180.0);
    sun += -0.09033 / 3600.0;

    // Nutation in longitude.
    const double omega = (125.04452 - 1934.136261 * T) * kDeg;
    const double ls = (280.4665 + 36000.7698 * T) * kDeg;
    const double lm = (218.3165 + 481267.8813 * T) * kDeg;
    const double dpsi = -17.20 * std::sin(omega) - 1.32 * std::sin(2 * ls) -
                        0.23 * std::sin(2 * lm) + 0.21 * std::sin(2 * omega);
    // Aberration.
    const double aberration = -20.4898 / R;
    return Normalize360(sun + (dpsi + aberration) / 3600.0);
}

namespace {

BeijingTime ComputeSolarTermTime(int year, int index) noexcept {
    const double target = Normalize360(285.0 + 15.0 * index);
    // Near 6 January for 小寒, then about 15.2 days a term.
    const auto jan6 = local_days{std::chrono::year{year} / std::chrono::January / 6};
    double jde = JdOfDay(jan6) + index * (365.2422 / 24.0);
    for (int i = 0; i < 30; ++i) {
        const double step = Wrap180(target - SunApparentLongitude(jde)) * (365.2422 / 360.0);
        jde += step;
        if (std::fabs(step) < 1e-7)
            break;
    }
    return BeijingFromJde(jde);
}

// Every term of the years around the calendar's range, computed once: a look-up
// then costs nothing, and the table is immutable once built.
constexpr int kTableFirstYear = kFirstAstronomicalYear - 1;
constexpr int kTableLastYear = kLastAstronomicalYear + 1;

const std::vector<BeijingTime>& TermTable() {
    static const std::vector<BeijingTime> table = [] {
        std::vector<BeijingTime> t;
        t.reserve(static_cast<std::size_t>(kTableLastYear - kTableFirstYear + 1) * 24);
        for (int y = kTableFirstYear; y <= kTableLastYear; ++y)
            for (int i = 0; i < 24; ++i)
                t.push_back(ComputeSolarTermTime(y, i));
        return t;
    }();
    return table;
}

} // namespace

BeijingTime SolarTermTime(int year, int index) noexcept {
    if (index < 0 || index > 23)
        index = ((index % 24) + 24) % 24;
    if (year < kTableFirstYear || year > kTableLastYear)
        return ComputeSolarTermTime(year, index);
    return TermTable()[static_cast<std::size_t>((year - kTableFirstYear) * 24 + index)];
}

Date SolarTermDate(int year, int index) noexcept {
    return Date{TermDay(year, index)};
}

namespace {

// Lunations from late 1899 to early 2102.
constexpr int kFirstCachedLunation = -1240;
constexpr int kLastCachedLunation = 1262;

const std::vector<BeijingTime>& NewMoonTable() {
    static const std::vector<BeijingTime> table = [] {
        std::vector<BeijingTime> t;
        for (int k = kFirstCachedLunation; k <= kLastCachedLunation; ++k)
            t.push_back(BeijingFromJde(NewMoonJde(k)));
        return t;
    }();
    return table;
}

} // namespace

BeijingTime NewMoonTime(int k) noexcept {
    if (k < kFirstCachedLunation || k > kLastCachedLunation)
        return BeijingFromJde(NewMoonJde(k));
    return NewMoonTable()[static_cast<std::size_t>(k - kFirstCachedLunation)];
}

LunarDate AstronomicalLunarDate(Date date) noexcept {
    const int y = static_cast<int>(date.year());
    if (!date.ok() || y < kFirstAstronomicalYear || y > kLastAstronomicalYear)
        return {};
    const local_days day{date};

    // The year of months running from the month of one winter solstice to the
    // month of the next.
    int first = LunationStartingOnOrBefore(TermDay(y, 23));
    int solsticeYear = y;
    if (NewMoonDay(first) > day) {
        solsticeYear = y - 1;
        first = LunationStartingOnOrBefore(TermDay(y - 1, 23));
    }
    const int last = LunationStartingOnOrBefore(TermDay(solsticeYear + 1, 23));
    const int count = last - first; // 12 or 13

    // Principal terms of that span: the solstice that opens it, then 大寒,
    // 雨水 .. 小雪 of the following year.
    std::vector<local_days> principal;
    principal.push_back(TermDay(solsticeYear, 23));
    for (int i = 1; i < 23; i += 2)
        principal.push_back(TermDay(solsticeYear + 1, i));
    principal.push_back(TermDay(solsticeYear + 1, 23));

    int leapOffset = -1; // months after the eleventh
    if (count == 13) {
        for (int j = 0; j < count; ++j) {
            const local_days from = NewMoonDay(first + j);
            const local_days to = NewMoonDay(first + j + 1);
            bool hasPrincipal = false;
            for (const auto p : principal)
                if (p >= from && p < to)
                    hasPrincipal = true;
            if (!hasPrincipal) {
                leapOffset = j;
                break;
            }
        }
    }

    const int k = LunationStartingOnOrBefore(day);
    const int j = k - first;
    int number = j;
    bool leap = false;
    if (leapOffset >= 0 && j >= leapOffset) {
        number = j - 1;
        leap = j == leapOffset;
    }
    const int month = (10 + number) % 12 + 1; // j = 0 is the eleventh month
    const int dayOfMonth = static_cast<int>((day - NewMoonDay(k)).count()) + 1;
    return LunarDate{month, leap, dayOfMonth};
}

} // namespace tamsel::calendar
