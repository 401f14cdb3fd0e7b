// The tables of gods and killers, of the classes of matters, of the matters,
// of the book's ranking of days and of its write-up rules: read from the
// files built into the program and checked on first use, a malformed row
// stopping the program with a message that names the file and line.

#include "ShenShaInternal.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace tamsel::calendar {

using shensha::GodOrOfficer;

namespace {

#include "ShenShaData.inc"

constexpr std::string_view kJoin = "·";

std::vector<std::string_view> Split(std::string_view s, std::string_view sep) {
    std::vector<std::string_view> out;
    for (;;) {
        const auto at = s.find(sep);
        out.push_back(s.substr(0, at));
        if (at == std::string_view::npos) return out;
        s.remove_prefix(at + sep.size());
    }
}

[[noreturn]] void MalformedIn(const char* file, int line, std::string_view why) {
    std::fprintf(stderr, "calendar/data/%s line %d: %.*s\n", file, line,
                 static_cast<int>(why.size()), why.data());
    std::abort();
}
[[noreturn]] void Malformed(int line, std::string_view why) {
    MalformedIn("shensha.tsv", line, why);
}

// A line of a table: its fields (split at tabs) and its number in the file.
struct Row {
    std::vector<std::string_view> f;
    int lineNo;
};

// The rows of a table: every line that is neither blank nor a comment (#),
// each of exactly `columns` fields.
std::vector<Row> Rows(std::string_view tsv, const char* file, std::size_t columns) {
    std::vector<Row> rows;
    int lineNo = 0;
    for (auto line : Split(tsv, "\n")) {
        ++lineNo;
        if (line.empty() || line.front() == '#') continue;
        rows.push_back({Split(line, "\t"), lineNo});
        if (rows.back().f.size() != columns)
            MalformedIn(file, lineNo, "expected " + std::to_string(columns) + " columns");
    }
    return rows;
}

std::vector<std::string> Words(std::string_view s) {
    std::vector<std::string> out;
    if (s == "-") return out;
    for (auto w : Split(s, " "))
        if (!w.empty()) out.emplace_back(w);
    return out;
}

bool IsStem(std::string_view t) {
    return std::find(kHeavenlyStems.begin(), kHeavenlyStems.end(), t) != kHeavenlyStems.end();
}
bool IsBranch(std::string_view t) {
    return std::find(kEarthlyBranches.begin(), kEarthlyBranches.end(), t) != kEarthlyBranches.end();
}
int Code(std::string_view t, bool count) {
    if (count) return std::atoi(std::string{t}.c_str());
    for (int i = 0; i < 10; ++i)
        if (kHeavenlyStems[static_cast<std::size_t>(i)] == t) return i;
    for (int i = 0; i < 12; ++i)
        if (kEarthlyBranches[static_cast<std::size_t>(i)] == t) return 10 + i;
    for (int i = 0; i < 60; ++i)
        if (Pillar{i}.text() == t) return 22 + i;
    return -1;
}
bool IsPillar(std::string_view t) {
    for (int i = 0; i < 60; ++i)
        if (Pillar{i}.text() == t) return true;
    return false;
}

ShenShaBasis ParseBasis(std::string_view text, int lineNo) {
    if (text == "月") return ShenShaBasis::Month;
    if (text == "季") return ShenShaBasis::Season;
    if (text == "建") return ShenShaBasis::Offset;
    if (text == "日") return ShenShaBasis::Always;
    if (text == "节") return ShenShaBasis::Term;
    Malformed(lineNo, "依 must be 月, 季, 建, 日 or 节");
}

// A term rule: the day count ("-1" or "+1"), then the terms.
void ParseTermEntries(ShenSha& g, const std::vector<std::string_view>& entries, int lineNo) {
    if (entries.size() < 2 || (entries[0] != "-1" && entries[0] != "+1"))
        Malformed(lineNo, "a term rule is -1 or +1 and the terms");
    g.entries.push_back({std::string{entries[0]}});
    g.entries.push_back({});
    for (std::size_t i = 1; i < entries.size(); ++i) {
        if (!FromText<SolarTerm>(entries[i]))
            Malformed(lineNo, "not a solar term: " + std::string{entries[i]});
        g.entries.back().emplace_back(entries[i]);
    }
}

// A rule by the count from the month's branch: counts written +N, one entry.
void ParseOffsetEntries(ShenSha& g, const std::vector<std::string_view>& entries, int lineNo) {
    std::vector<std::string> counts;
    for (auto e : entries) {
        if (e.size() < 2 || e.front() != '+') Malformed(lineNo, "a count is written +N");
        const int n = std::atoi(std::string{e.substr(1)}.c_str());
        if (n < 0 || n > 11) Malformed(lineNo, "a count is 0..11");
        counts.push_back(std::to_string(n));
    }
    g.entries.push_back(std::move(counts));
}

// A rule by month, by season or the same every month: entries of stems,
// branches or pillars joined by kJoin, "-" for an entry of none.
void ParseDayEntries(ShenSha& g, const std::vector<std::string_view>& entries, int lineNo) {
    if (g.basis == ShenShaBasis::Always) {
        // Every entry applies every month: one entry of all tokens.
        std::string joined;
        for (auto e : entries) {
            if (!joined.empty()) joined += kJoin;
            joined += e;
        }
        g.entries.push_back({});
        for (auto t : Split(joined, kJoin))
            g.entries.back().emplace_back(t);
    } else {
        // Month: entries repeating every 12, 6, 4 or 3 months; Season: four,
        // or five with the last months of the seasons.
        const std::vector<std::size_t> allowed = g.basis == ShenShaBasis::Month
                                                     ? std::vector<std::size_t>{12, 6, 4, 3}
                                                     : std::vector<std::size_t>{4, 5};
        if (std::find(allowed.begin(), allowed.end(), entries.size()) == allowed.end())
            Malformed(lineNo, "wrong number of entries for its 依");
        for (auto e : entries) {
            g.entries.push_back({});
            if (e != "-")
                for (auto t : Split(e, kJoin))
                    g.entries.back().emplace_back(t);
        }
    }
    for (const auto& entry : g.entries)
        for (const auto& t : entry)
            if (!IsStem(t) && !IsBranch(t) && !IsPillar(t))
                Malformed(lineNo, "an entry names no stem, branch or pillar: " + t);
}

// The entries as numbers (ShenSha::codes); none for a term rule.
void EncodeEntries(ShenSha& g) {
    if (g.basis == ShenShaBasis::Term) return;
    for (const auto& entry : g.entries) {
        g.codes.emplace_back();
        for (const std::string& token : entry)
            g.codes.back().push_back(Code(token, g.basis == ShenShaBasis::Offset));
    }
}

std::vector<ShenSha> ParseGods() {
    std::vector<ShenSha> table;
    for (const auto& [f, lineNo] : Rows(kShenShaTsv, "shensha.tsv", 7)) {
        ShenSha g;
        g.name = f[0];
        if (f[1] != "吉" && f[1] != "凶") Malformed(lineNo, "吉凶 must be 吉 or 凶");
        g.lucky = f[1] == "吉";
        g.basis = ParseBasis(f[2], lineNo);
        const auto entries = Split(f[3], " ");
        if (g.basis == ShenShaBasis::Term)
            ParseTermEntries(g, entries, lineNo);
        else if (g.basis == ShenShaBasis::Offset)
            ParseOffsetEntries(g, entries, lineNo);
        else
            ParseDayEntries(g, entries, lineNo);
        EncodeEntries(g);
        g.favours = Words(f[4]);
        g.forbids = Words(f[5]);
        g.source = f[6];
        if (g.source.empty()) Malformed(lineNo, "the source is missing");
        table.push_back(std::move(g));
    }
    return table;
}

std::vector<MatterClass> ParseClasses() {
    std::vector<MatterClass> table;
    for (const auto& [f, lineNo] : Rows(kYijiTsv, "yiji.tsv", 5)) {
        MatterClass c;
        c.name = f[0];
        c.strength = std::atoi(std::string{f[1]}.c_str());
        if (c.strength < 0 || c.strength > 3 || f[1].size() != 1)
            MalformedIn("yiji.tsv", lineNo, "力 is 0..3");
        c.favours = Words(f[2]);
        c.forbids = Words(f[3]);
        c.source = f[4];
        if (c.source.empty()) MalformedIn("yiji.tsv", lineNo, "the source is missing");
        table.push_back(std::move(c));
    }
    return table;
}

std::vector<Matter> ParseMatters() {
    std::vector<Matter> table;
    for (const auto& [f, lineNo] : Rows(kMattersTsv, "matters.tsv", 4)) {
        Matter m;
        m.names = Words(f[0]);
        if (m.names.empty()) MalformedIn("matters.tsv", lineNo, "the matter has no name");
        m.favouredBy = Words(f[1]);
        m.forbiddenBy = Words(f[2]);
        m.source = f[3];
        if (m.source.empty()) MalformedIn("matters.tsv", lineNo, "the source is missing");
        table.push_back(std::move(m));
    }
    return table;
}

// Companions the ranking table names that this program does not place.
constexpr std::array<std::string_view, 3> kUnplacedCompanions = {"长生", "德大会", "天破"};
constexpr std::array<std::string_view, 6> kGrades = {"上", "上次", "中", "中次", "下", "下下"};

std::vector<RankingRule> ParseRanking() {
    std::vector<RankingRule> table;
    for (const auto& [f, lineNo] : Rows(kRankingTsv, "ranking.tsv", 6)) {
        RankingRule r;
        r.killer = f[0];
        if (GodOrOfficer(r.killer) < 0)
            MalformedIn("ranking.tsv", lineNo, r.killer + " is neither a god nor a day officer");
        std::string_view months = f[1];
        while (!months.empty()) {
            int found = -1;
            for (int b = 0; b < 12; ++b)
                if (months.substr(0, kEarthlyBranches[static_cast<std::size_t>(b)].size()) ==
                    kEarthlyBranches[static_cast<std::size_t>(b)])
                    found = b;
            if (found < 0) MalformedIn("ranking.tsv", lineNo, "the months are not branches");
            r.months.push_back(found);
            months.remove_prefix(kEarthlyBranches[static_cast<std::size_t>(found)].size());
        }
        if (r.months.empty()) MalformedIn("ranking.tsv", lineNo, "no month");
        r.with = Words(f[2]);
        for (const std::string& g : r.with)
            if (GodOrOfficer(g) < 0 &&
                std::find(kUnplacedCompanions.begin(), kUnplacedCompanions.end(), g) ==
                    kUnplacedCompanions.end())
                MalformedIn("ranking.tsv", lineNo, g + " is neither a god nor a day officer");
        const auto grade = std::find(kGrades.begin(), kGrades.end(), f[3]);
        if (grade == kGrades.end()) MalformedIn("ranking.tsv", lineNo, "等 is not a grade");
        r.grade = static_cast<int>(grade - kGrades.begin());
        r.onlyForbids = Words(f[4]);
        r.source = f[5];
        if (r.source.empty()) MalformedIn("ranking.tsv", lineNo, "the source is missing");
        table.push_back(std::move(r));
    }
    return table;
}

std::vector<LayoutRule> ParseLayout() {
    std::vector<LayoutRule> table;
    for (const auto& [f, lineNo] : Rows(kLayoutTsv, "layout.tsv", 4)) {
        LayoutRule r;
        r.when = f[0];
        const bool ofPillar =
            r.when.rfind("日", 0) == 0 && (IsStem(r.when.substr(3)) || IsBranch(r.when.substr(3)));
        if (!ofPillar && GodOrOfficer(r.when) < 0)
            MalformedIn("layout.tsv", lineNo, r.when + " is no god, officer, stem or branch");
        if (f[1] != "忌" && f[1] != "不宜")
            MalformedIn("layout.tsv", lineNo, "则 must be 忌 or 不宜");
        r.forbid = f[1] == "忌";
        r.matters = Words(f[2]);
        if (r.matters.empty()) MalformedIn("layout.tsv", lineNo, "no matter");
        r.source = f[3];
        if (r.source.rfind("铺注条例", 0) != 0)
            MalformedIn("layout.tsv", lineNo, "the source must be the 铺注条例");
        table.push_back(std::move(r));
    }
    return table;
}

} // namespace

namespace shensha {

std::string OfficerDayName(DayOfficer officer) {
    return std::string{Name(officer)} + "日";
}

int GodOrOfficer(std::string_view name) {
    const auto& gods = ShenShaTable();
    for (std::size_t i = 0; i < gods.size(); ++i)
        if (gods[i].name == name) return static_cast<int>(i);
    for (const DayOfficer officer : AllOf<DayOfficer>())
        if (OfficerDayName(officer) == name)
            return static_cast<int>(gods.size()) + IndexOf(officer);
    return -1;
}

std::size_t GodOrOfficerCount() {
    return ShenShaTable().size() + static_cast<std::size_t>(kCountOf<DayOfficer>);
}

} // namespace shensha

const std::vector<ShenSha>& ShenShaTable() {
    static const std::vector<ShenSha> table = ParseGods();
    return table;
}

const std::vector<MatterClass>& MatterClassTable() {
    static const std::vector<MatterClass> table = [] {
        auto classes = ParseClasses();
        // Every class a god names must be a row.
        for (const ShenSha& g : ShenShaTable())
            for (const auto* list : {&g.favours, &g.forbids})
                for (const std::string& name : *list)
                    if (std::none_of(classes.begin(), classes.end(),
                                     [&](const MatterClass& c) { return c.name == name; }))
                        MalformedIn("yiji.tsv", 0,
                                    g.name + " names the class " + name + ", which has no row");
        return classes;
    }();
    return table;
}

const std::vector<Matter>& MatterTable() {
    static const std::vector<Matter> table = [] {
        auto matters = ParseMatters();
        for (const Matter& m : matters)
            for (const auto* list : {&m.favouredBy, &m.forbiddenBy})
                for (const std::string& g : *list)
                    if (GodOrOfficer(g) < 0)
                        MalformedIn(
                            "matters.tsv", 0,
                            m.names.front() + " names " + g +
                                ", which is neither a god of shensha.tsv nor a day officer");
        return matters;
    }();
    return table;
}

const std::vector<RankingRule>& RankingTable() {
    static const std::vector<RankingRule> table = ParseRanking();
    return table;
}

const std::vector<LayoutRule>& LayoutTable() {
    static const std::vector<LayoutRule> table = ParseLayout();
    return table;
}

} // namespace tamsel::calendar
