#include "BirthChart.h"

#include "calendar/Almanac.h"
#include "calendar/Cities.h"
#include "calendar/Ephemeris.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace tamsel::readings {
namespace {

using namespace tamsel::calendar;
using std::chrono::days;
using std::chrono::hours;
using std::chrono::local_days;
using std::chrono::minutes;
using std::chrono::seconds;

constexpr std::array<std::string_view, 5> kElements = {"木", "火", "土", "金", "水"};
// The main stem hidden in each branch (本气).
constexpr std::array<int, 12> kBranchMainStem = {9, 5, 0, 1, 4, 2, 3, 5, 6, 7, 4, 8};
constexpr std::array<int, 12> kBranchElement = {4, 2, 0, 0, 2, 1, 1, 2, 3, 3, 2, 4};

template <typename T, std::size_t N> const T& At(const std::array<T, N>& a, int i) {
    return a[static_cast<std::size_t>(i)];
}

std::optional<int> ParseNumber(const std::string& text) {
    // Decimal digits only, a few of them: no sign, no blanks, no overflow.
    if (text.empty() || text.size() > 4) return std::nullopt;
    int v = 0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || p != text.data() + text.size() || text[0] == '-' || text[0] == '+')
        return std::nullopt;
    return v;
}

std::string_view StemName(int stem) {
    return At(kHeavenlyStems, stem);
}

std::string ElementName(int e) {
    return std::string{At(kElements, e)};
}

// Strength of the day master: the characters that are its own element or
// feed it support it, the others drain it; the month's branch, the season,
// weighs double.
int StrengthScore(const Pillars& p, int dayElement) {
    const int resource = (dayElement + 4) % 5;
    auto weigh = [&](int element, int weight) {
        return (element == dayElement || element == resource) ? weight : -weight;
    };
    int score = 0;
    score += weigh(StemElement(p.year.stem()), 1);
    score += weigh(StemElement(p.month.stem()), 1);
    score += weigh(StemElement(p.hour.stem()), 1);
    score += weigh(BranchElement(p.year.branch()), 1);
    score += weigh(BranchElement(p.month.branch()), 2);
    score += weigh(BranchElement(p.day.branch()), 1);
    score += weigh(BranchElement(p.hour.branch()), 1);
    return score;
}

// "2005-02-10 09:36"
std::string ClockText(BeijingTime t) {
    const local_days day = std::chrono::floor<days>(t);
    const std::chrono::hh_mm_ss hms{std::chrono::floor<seconds>(t - day)};
    char buf[32];
    const Date d{day};
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d", static_cast<int>(d.year()),
                  static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()));
    return buf;
}

// "2小时9分31秒", "14分12秒", "0秒", with "加"/"减" before it.
std::string SignedDuration(long long s) {
    std::string text = s < 0 ? "减" : "加";
    s = s < 0 ? -s : s;
    if (s >= 3600) text += std::to_string(s / 3600) + "小时";
    if (s >= 60) text += std::to_string(s / 60 % 60) + "分";
    text += std::to_string(s % 60) + "秒";
    return text;
}

std::string DegreesText(double deg) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", deg);
    return buf;
}

std::string Ages(int years, int months) {
    std::string s = std::to_string(years) + "年";
    if (months > 0) s += std::to_string(months) + "个月";
    return s;
}

// A short reading in the program's own words, by the day master's element
// and strength.
std::string Interpretation(int dayElement, bool strong, int missing) {
    static constexpr std::array<std::string_view, 5> nature = {
        "日主属木，如林木向阳，为人仁厚正直，有上进之心，做事有条理。",
        "日主属火，如灯烛照物，为人热情开朗，行动果断，乐于助人。",
        "日主属土，如大地承载，为人稳重守信，包容心强，做事踏实。",
        "日主属金，如刀剑成器，为人刚毅果决，重义气，讲原则。",
        "日主属水，如江河长流，为人聪明灵活，善于变通，思虑周详。"};
    std::string s{At(nature, dayElement)};
    const int output = (dayElement + 1) % 5;
    const int wealth = (dayElement + 2) % 5;
    const int resource = (dayElement + 4) % 5;
    if (strong) {
        s += "命局身强，精力充沛，宜多用才智与行动去开拓，喜" + ElementName(output) + "、" +
             ElementName(wealth) + "之气泄秀生财，事业上宜主动进取。";
    } else {
        s += "命局身弱，宜借助贵人与团队之力，喜" + ElementName(resource) + "、" +
             ElementName(dayElement) + "之气生扶，凡事量力而行，稳中求进。";
    }
    if (missing >= 0) s += "五行缺" + ElementName(missing) + "，起名、择业时可酌情补其不足。";
    s += "以上仅据八字大略推断，人生祸福仍在自身修为。";
    return s;
}

} // namespace

int StemElement(int stem) noexcept {
    return stem / 2;
}

int BranchElement(int branch) noexcept {
    return kBranchElement[static_cast<std::size_t>(branch)];
}

std::string TenGod(int dayStem, int otherStem) {
    const int d = StemElement(dayStem);
    const int o = StemElement(otherStem);
    const bool samePolarity = (dayStem % 2) == (otherStem % 2);
    const char* name = nullptr;
    if (o == d)
        name = samePolarity ? "比肩" : "劫财";
    else if (o == (d + 1) % 5)
        name = samePolarity ? "食神" : "伤官";
    else if (o == (d + 2) % 5)
        name = samePolarity ? "偏财" : "正财";
    else if (d == (o + 2) % 5)
        name = samePolarity ? "七杀" : "正官";
    else
        name = samePolarity ? "偏印" : "正印";
    return name;
}

std::optional<BirthInput> ParseBirthFields(const std::string& year, const std::string& month,
                                           const std::string& day, const std::string& hour,
                                           const std::string& sex, std::string& error) {
    const auto y = ParseNumber(year);
    const auto m = ParseNumber(month);
    const auto d = ParseNumber(day);
    const auto h = ParseNumber(hour);
    if (!y || *y < kFirstAstronomicalYear || *y > kLastAstronomicalYear) {
        error = "出生年份有误：请填写1901至2100之间的年份。";
        return std::nullopt;
    }
    if (!m || *m < 1 || *m > 12) {
        error = "出生月份有误：请填写1至12之间的月份。";
        return std::nullopt;
    }
    const Date date = d ? Date{std::chrono::year{*y}, std::chrono::month{static_cast<unsigned>(*m)},
                               std::chrono::day{static_cast<unsigned>(*d)}}
                        : Date{};
    if (!date.ok()) {
        error = "出生日期有误：该月没有这一天。";
        return std::nullopt;
    }
    if (!h || *h > 23) {
        error = "出生时辰有误：请填写0至23之间的小时。";
        return std::nullopt;
    }
    if (sex != "0" && sex != "1") {
        error = "性别有误：请选择男或女。";
        return std::nullopt;
    }
    BirthInput in;
    in.date = date;
    in.hour = *h;
    in.sex = sex == "1" ? Sex::Male : Sex::Female;
    return in;
}

std::optional<double> ParseLongitude(const std::string& text) {
    if (text.empty() || text.size() > 12) return std::nullopt;
    double v = 0;
    const auto [p, ec] =
        std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
    if (ec != std::errc{} || p != text.data() + text.size() || !(v >= 73.0 && v <= 136.0))
        return std::nullopt;
    return v;
}

bool ApplyBirthOptions(BirthInput& input, const BirthOptionFields& f, std::string& error) {
    if (!f.minute.empty()) {
        const auto m = ParseNumber(f.minute);
        if (!m || *m > 59) {
            error = "出生时间的分钟有误：请填写0至59之间的分钟。";
            return false;
        }
        input.minute = *m;
    }
    if (!f.place.empty()) {
        const City* c = FindCity(f.place);
        if (!c) {
            error = "出生地有误：列表中没有“" + f.place + "”，请从列表中选择城市，或填写经度。";
            return false;
        }
        input.place = Birthplace{std::string{c->name}, c->longitude};
    }
    if (!f.longitude.empty()) {
        const auto lon = ParseLongitude(f.longitude);
        if (!lon) {
            error = "出生地经度有误：请填写73至136之间的东经度数，如 87.62。";
            return false;
        }
        input.place = Birthplace{"", *lon};
    }
    if (!f.zi.empty()) {
        if (f.zi == "early" || f.zi == "早子时" || f.zi == "0")
            input.zi = ZiHour::Early;
        else if (f.zi == "late" || f.zi == "晚子时" || f.zi == "1")
            input.zi = ZiHour::Late;
        else {
            error = "子时算法有误：请选择早子时或晚子时。";
            return false;
        }
    }
    return true;
}

Pillars CastPillars(BeijingTime instant, BeijingTime clock, ZiHour zi) {
    Pillars p = BirthPillars(instant);
    const local_days day = std::chrono::floor<days>(clock);
    const int hour = static_cast<int>(std::chrono::floor<hours>(clock - day).count());
    const Pillar today = DayPillar(Date{day});
    const Pillar tomorrow = DayPillar(Date{day + days{1}});
    if (hour < 23) {
        p.day = today;
        p.hour = HourPillar(today, hour);
    } else if (zi == ZiHour::Early) {
        p.day = tomorrow;
        p.hour = HourPillar(tomorrow, hour);
    } else {
        // 晚子时: the day keeps its pillar, the hour takes the next day's stem.
        p.day = today;
        p.hour = HourPillar(tomorrow, hour);
    }
    return p;
}

BirthChart ComputeBirthChart(const BirthInput& input) {
    BirthChart c;
    c.input = input;
    const BeijingTime moment = local_days{input.date} + hours{input.hour} + minutes{input.minute};
    c.beijing = moment;
    c.cast = moment;
    if (input.place) {
        SolarTimeSteps s;
        s.beijing = moment;
        s.longitude = input.place->longitude;
        s.longitudeSeconds = std::llround((s.longitude - 120.0) * 240.0);
        s.localMean = moment + seconds{s.longitudeSeconds};
        // The equation of time at that moment (TT ≈ UT + ΔT; a minute off
        // changes it by well under a second).
        const double jd =
            2440587.5 +
            static_cast<double>(std::chrono::floor<seconds>(moment).time_since_epoch().count()) /
                86400.0 -
            8.0 / 24.0;
        s.equationSeconds = std::llround(EquationOfTimeSeconds(jd + DeltaTAt(jd) / 86400.0));
        s.trueSolar = s.localMean + seconds{s.equationSeconds};
        c.cast = s.trueSolar;
        c.solar = s;
    }
    c.beijingPillars = CastPillars(moment, moment, input.zi);
    c.pillars = CastPillars(moment, c.cast, input.zi);

    const Pillars& p = c.pillars;
    for (const Pillar x : {p.year, p.month, p.day, p.hour}) {
        ++c.elementCount[static_cast<std::size_t>(StemElement(x.stem()))];
        ++c.elementCount[static_cast<std::size_t>(BranchElement(x.branch()))];
    }
    const int dayElement = StemElement(p.day.stem());
    c.strengthScore = StrengthScore(p, dayElement);
    c.strong = c.strengthScore >= 0;

    // Yang year and man, or yin year and woman: the periods run forward,
    // counted to the next month-opening term; otherwise backward, from the
    // last one. Three days of that span make one year of age.
    const bool yangYear = p.year.stem() % 2 == 0;
    c.forward = yangYear == (input.sex == Sex::Male);
    BeijingTime next{}, prev{};
    bool haveNext = false, havePrev = false;
    const int birthYear = static_cast<int>(input.date.year());
    for (int y = birthYear - 1; y <= birthYear + 1; ++y)
        for (const SolarTerm term : AllOf<SolarTerm>()) {
            if (!OpensMonth(term)) continue;
            const BeijingTime t = SolarTermTime(y, term);
            if (t > moment && (!haveNext || t < next)) {
                next = t;
                haveNext = true;
            }
            if (t <= moment && (!havePrev || t > prev)) {
                prev = t;
                havePrev = true;
            }
        }
    const auto span = c.forward ? next - moment : moment - prev;
    const long long minutes = std::chrono::duration_cast<std::chrono::minutes>(span).count();
    // 3 days (4320 minutes) = 1 year, so 1 day = 4 months: 360 minutes a month.
    c.startYears = static_cast<int>(minutes / 4320);
    c.startMonths = static_cast<int>((minutes % 4320) / 360);

    // The first period begins startYears and startMonths after birth; its
    // calendar year gives the 虚岁 most charts print.
    const int birthMonth = static_cast<int>(static_cast<unsigned>(input.date.month()));
    const int firstYear = birthYear + c.startYears + (birthMonth - 1 + c.startMonths) / 12;
    for (int i = 1; i <= 8; ++i) {
        const int step = c.forward ? i : -i;
        const Pillar pillar{((p.month.index + step) % 60 + 60) % 60};
        const int startYear = firstYear + 10 * (i - 1);
        c.luck.push_back(
            LuckPeriod{pillar, c.startYears + 10 * (i - 1), startYear, startYear - birthYear + 1});
    }
    return c;
}

namespace {

// How the 子 hour was counted, and what the other way would give when it
// matters (a clock between 23:00 and 24:00).
std::string ZiHourNote(const BirthChart& c) {
    const bool early = c.input.zi == ZiHour::Early;
    std::string s = early ? "子时算法：早子时（23时起即换日柱，本系统默认）；另一算法为晚子时（23时"
                            "至24时仍用当日日柱，时干按次日），排盘时可选。"
                          : "子时算法：晚子时（23时至24时仍用当日日柱，时干按次日）；本系统默认的早"
                            "子时为23时起即换日柱，排盘时可选。";
    const local_days day = std::chrono::floor<days>(c.cast);
    if (std::chrono::floor<hours>(c.cast - day).count() == 23) {
        const Pillars other = CastPillars(c.beijing, c.cast, early ? ZiHour::Late : ZiHour::Early);
        s += std::string{"本盘生于23时后，按"} + (early ? "晚子时" : "早子时") + "则日柱为" +
             other.day.text() + "、时柱为" + other.hour.text() + "。";
    }
    return s;
}

std::string PillarsText(const Pillars& x) {
    return x.year.text() + " " + x.month.text() + " " + x.day.text() + " " + x.hour.text();
}

// The pillars, the sex and the birth by both calendars.
void AddBirth(const BirthChart& c, std::vector<std::string>& lines) {
    const Pillars& p = c.pillars;
    const BirthInput& in = c.input;
    lines.push_back("四柱八字：" + PillarsText(p));
    lines.push_back("性别：" + std::string{in.sex == Sex::Male ? "男" : "女"});
    lines.push_back(
        "公历：" + std::to_string(static_cast<int>(in.date.year())) + "年" +
        std::to_string(static_cast<unsigned>(in.date.month())) + "月" +
        std::to_string(static_cast<unsigned>(in.date.day())) + "日" + std::to_string(in.hour) +
        "时" + (in.minute ? std::to_string(in.minute) + "分" : std::string{}) + "（北京时间）");
    lines.push_back("农历：" + ChineseLunarText(in.date) + " " +
                    std::string{kEarthlyBranches[static_cast<std::size_t>(p.hour.branch())]} +
                    "时");
}

// With a birthplace: the place, the clock read three ways and what true solar
// time changed in the pillars.
void AddSolarTime(const BirthChart& c, std::vector<std::string>& lines) {
    if (!c.solar) return;
    const Pillars& p = c.pillars;
    const SolarTimeSteps& s = *c.solar;
    const std::string where = "东经" + DegreesText(s.longitude) + "°";
    lines.push_back("出生地：" + (c.input.place->name.empty()
                                      ? where
                                      : c.input.place->name + "（" + where + "）"));
    lines.push_back("北京时间：" + ClockText(s.beijing));
    lines.push_back("地方平太阳时：" + ClockText(s.localMean) + "（经度" +
                    DegreesText(s.longitude) + "°，与东经120°相差" +
                    DegreesText(s.longitude - 120.0) + "°，每度4分钟，" +
                    SignedDuration(s.longitudeSeconds) + "）");
    lines.push_back("真太阳时：" + ClockText(s.trueSolar) + "（当日均时差" +
                    SignedDuration(s.equationSeconds) +
                    "），本盘按真太阳时排日柱和时柱，年柱和月柱按出生时刻与节气交接的先后");
    const Pillars& b = c.beijingPillars;
    std::string changed;
    auto compare = [&](const char* name, Pillar before, Pillar after) {
        if (before == after) return;
        if (!changed.empty()) changed += "，";
        changed += std::string{name} + before.text() + "→" + after.text();
    };
    compare("日柱", b.day, p.day);
    compare("时柱", b.hour, p.hour);
    lines.push_back(changed.empty()
                        ? "按北京时间排盘四柱相同（" + PillarsText(b) + "），真太阳时未改变四柱。"
                        : "按北京时间排盘为" + PillarsText(b) + "；真太阳时改变了" + changed +
                              "。");
}

// The ten gods of the other stems and of the branches' main hidden stems.
void AddTenGods(const BirthChart& c, std::vector<std::string>& lines) {
    const Pillars& p = c.pillars;
    const int dayStem = p.day.stem();
    auto hidden = [](Pillar x) { return At(kBranchMainStem, x.branch()); };
    lines.push_back("十神（天干）：年干" + std::string{StemName(p.year.stem())} +
                    TenGod(dayStem, p.year.stem()) + "　月干" +
                    std::string{StemName(p.month.stem())} + TenGod(dayStem, p.month.stem()) +
                    "　日干" + std::string{StemName(dayStem)} + "日主" + "　时干" +
                    std::string{StemName(p.hour.stem())} + TenGod(dayStem, p.hour.stem()));
    lines.push_back("十神（地支本气）：年支" + TenGod(dayStem, hidden(p.year)) + "　月支" +
                    TenGod(dayStem, hidden(p.month)) + "　日支" + TenGod(dayStem, hidden(p.day)) +
                    "　时支" + TenGod(dayStem, hidden(p.hour)));
}

// The first element the chart lacks, -1 when it has all five.
int FirstMissingElement(const BirthChart& c) {
    for (int e = 0; e < 5; ++e)
        if (c.elementCount[static_cast<std::size_t>(e)] == 0) return e;
    return -1;
}

// How many of each element, and those missing.
void AddElements(const BirthChart& c, std::vector<std::string>& lines) {
    std::string count = "五行个数：";
    std::string missingText;
    for (int e = 0; e < 5; ++e) {
        const int n = c.elementCount[static_cast<std::size_t>(e)];
        count += ElementName(e) + std::to_string(n) + (e < 4 ? " " : "");
        if (n == 0) missingText += ElementName(e);
    }
    lines.push_back(count);
    lines.push_back(missingText.empty() ? "五行齐全，不缺" : "五行缺：" + missingText);
}

// 纳音 of the four pillars.
void AddNayin(const BirthChart& c, std::vector<std::string>& lines) {
    const Pillars& p = c.pillars;
    lines.push_back("纳音：" + std::string{NayinOf(p.year)} + " " + std::string{NayinOf(p.month)} +
                    " " + std::string{NayinOf(p.day)} + " " + std::string{NayinOf(p.hour)});
}

// The day master, its month and its strength.
void AddDayMaster(const BirthChart& c, std::vector<std::string>& lines) {
    const Pillars& p = c.pillars;
    const int dayStem = p.day.stem();
    lines.push_back(
        "日主：" + std::string{StemName(dayStem)} + ElementName(StemElement(dayStem)) + "，生于" +
        std::string{kEarthlyBranches[static_cast<std::size_t>(p.month.branch())]} + "月，" +
        (c.strong ? "身强" : "身弱") + "（扶抑得分" + std::to_string(c.strengthScore) + "）");
}

// The luck pillars: their direction, their start and their ages.
void AddLuck(const BirthChart& c, std::vector<std::string>& lines) {
    lines.push_back(std::string{"大运："} + (c.forward ? "顺排" : "逆排") + "，出生后" +
                    Ages(c.startYears, c.startMonths) + "起运");
    std::string luck = "大运干支：";
    for (std::size_t i = 0; i < c.luck.size(); ++i) {
        luck += c.luck[i].pillar.text() + "(" + std::to_string(c.luck[i].nominalAge) + "岁)";
        if (i + 1 < c.luck.size()) luck += " ";
    }
    lines.push_back(luck);
    lines.push_back("大运岁数为虚岁：按公历年份计，出生当年为1岁，第一步大运从" +
                    std::to_string(c.luck.front().startYear) + "年起。");
}

// The short reading from the day master's element, strength and what is missing.
void AddInterpretation(const BirthChart& c, std::vector<std::string>& lines) {
    lines.push_back("简批：" + Interpretation(StemElement(c.pillars.day.stem()), c.strong,
                                              FirstMissingElement(c)));
}

} // namespace

std::vector<std::string> BirthChartLines(const BirthChart& c) {
    std::vector<std::string> lines;
    AddBirth(c, lines);
    AddSolarTime(c, lines);
    AddTenGods(c, lines);
    AddElements(c, lines);
    AddNayin(c, lines);
    AddDayMaster(c, lines);
    AddLuck(c, lines);
    lines.push_back(ZiHourNote(c));
    AddInterpretation(c, lines);
    return lines;
}

} // namespace tamsel::readings
