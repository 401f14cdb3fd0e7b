#pragma once
// The four-pillar birth chart (四柱八字) behind the birth-chart service: the
// pillars of a birth moment (Beijing time), the ten gods, the five elements
// counted and missing, 纳音, the day master and its strength, the major luck
// periods (大运) and a short reading. Plain C++; texts are UTF-8.

#include "calendar/Ganzhi.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tamsel::readings {

enum class Sex { Female = 0, Male = 1 };

struct BirthInput {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0; // 0..23, Beijing time
    Sex sex = Sex::Male;
};

// Parses the form fields (decimal texts, "sex" "0" 女 / "1" 男). On failure
// returns nullopt and sets error to the reason, in Chinese.
std::optional<BirthInput> ParseBirthFields(const std::string& year, const std::string& month,
                                           const std::string& day, const std::string& hour,
                                           const std::string& sex, std::string& error);

// 比肩 劫财 食神 伤官 偏财 正财 七杀 正官 偏印 正印: what stem `other` is to a
// day master `dayStem`.
std::string TenGod(int dayStem, int otherStem);

// 0 木 1 火 2 土 3 金 4 水.
int StemElement(int stem) noexcept;
int BranchElement(int branch) noexcept;

struct LuckPeriod {
    calendar::Pillar pillar;
    int startAge = 0; // nominal years after birth, whole years
};

struct BirthChart {
    BirthInput input;
    calendar::Pillars pillars;
    std::array<int, 5> elementCount{}; // of the eight characters
    bool strong = false;               // the day master
    int strengthScore = 0;
    bool forward = true; // direction of the luck periods
    int startYears = 0;  // luck starts this long after birth
    int startMonths = 0;
    std::vector<LuckPeriod> luck; // eight periods
};

// The chart of a valid input (years 1901..2100).
BirthChart ComputeBirthChart(const BirthInput& input);

// The reading as lines of text, ready to be shown one per line.
std::vector<std::string> BirthChartLines(const BirthChart& chart);

} // namespace tamsel::readings
