// 宜 and 忌 of a day from its gods, two ways. By classes (ActivitiesFromGods):
// each god, the day officer and the sayings of 彭祖百忌 stand for classes of
// matters with a strength, and the stronger side decides each matter. Matter
// by matter (ActivitiesByMatter): each matter's own gods and killers, the
// killers weighed by the book's ranking of days. Both end with the book's
// write-up rules.

#include "ShenShaInternal.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <string_view>

namespace tamsel::calendar {

using shensha::GodOrOfficer;
using shensha::GodOrOfficerCount;
using shensha::OfficerDayName;
using shensha::OfficerOn;
using shensha::OnDate;

namespace {

// Whether a god sits on the day in question.
using OnDay = std::function<bool(const ShenSha&)>;

// ---- The write-up rules -------------------------------------------------

// Applies the book's write-up rules to a day's lists: a matter they take out
// of 宜 leaves it, one they forbid goes under 忌.
void ApplyLayout(const OnDay& onDay, int monthBranch, Pillar day, GodsActivities& a) {
    const std::string officer = OfficerDayName(OfficerOn(monthBranch, day));
    const std::string stem =
        "日" + std::string{kHeavenlyStems[static_cast<std::size_t>(day.stem())]};
    const std::string branch =
        "日" + std::string{kEarthlyBranches[static_cast<std::size_t>(day.branch())]};
    const auto& gods = ShenShaTable();
    for (const LayoutRule& r : LayoutTable()) {
        bool holds = r.when == officer || r.when == stem || r.when == branch;
        for (std::size_t g = 0; !holds && g < gods.size(); ++g)
            holds = gods[g].name == r.when && onDay(gods[g]);
        if (!holds) continue;
        for (const std::string& m : r.matters) {
            a.favoured.erase(std::remove(a.favoured.begin(), a.favoured.end(), m),
                             a.favoured.end());
            if (r.forbid && std::find(a.avoided.begin(), a.avoided.end(), m) == a.avoided.end())
                a.avoided.push_back(m);
        }
    }
}

// ---- Matter by matter ----------------------------------------------------

// A matter's gods and killers by their places (GodOrOfficer).
struct MatterIds {
    std::vector<int> favouredBy, forbiddenBy;
};

const std::vector<MatterIds>& MatterIdTable() {
    static const std::vector<MatterIds> ids = [] {
        std::vector<MatterIds> out;
        for (const Matter& m : MatterTable()) {
            out.emplace_back();
            for (const std::string& g : m.favouredBy)
                out.back().favouredBy.push_back(GodOrOfficer(g));
            for (const std::string& g : m.forbiddenBy)
                out.back().forbiddenBy.push_back(GodOrOfficer(g));
        }
        return out;
    }();
    return ids;
}

// Killers whose own names stand for the matters they forbid (往亡: setting out
// and not coming back; 九空: empty stores), so that the page writes those
// matters under 忌 even where no class of gods forbids them. The book's other
// killers only take a matter out of 宜: the almanacs print few 忌, and
// printing them all puts many matters under 忌 that the almanacs favour
// (docs/ALMANAC.md).
constexpr std::array<std::string_view, 2> kPrintedKillers = {"往亡", "九空"};

// Whether each god or officer (by GodOrOfficer) is one of kPrintedKillers.
const std::vector<bool>& PrintedKillers() {
    static const std::vector<bool> printed = [] {
        std::vector<bool> r(GodOrOfficerCount(), false);
        for (auto name : kPrintedKillers)
            r[static_cast<std::size_t>(GodOrOfficer(name))] = true;
        return r;
    }();
    return printed;
}

// The gods and the officer on a day, by GodOrOfficer.
std::vector<bool> PresentGodsAndOfficer(const OnDay& onDay, int monthBranch, Pillar day) {
    const auto& gods = ShenShaTable();
    std::vector<bool> present(GodOrOfficerCount(), false);
    for (std::size_t g = 0; g < gods.size(); ++g)
        present[g] = onDay(gods[g]);
    present[gods.size() + static_cast<std::size_t>(IndexOf(OfficerOn(monthBranch, day)))] = true;
    return present;
}

// A day by the book's ranking: the row of each graded killer on the day, and
// how the day's matters are noted.
struct DayRank {
    std::vector<const RankingRule*> ruleOf; // by GodOrOfficer; null when ungraded
    DayLevel level = DayLevel::ForbidWins;
};

DayRank RankDay(const std::vector<bool>& present, int monthBranch) {
    // The day's grade: the lowest among its graded killers, and the row of
    // each graded killer on the day.
    static const std::vector<std::vector<const RankingRule*>> rowsOf = [] {
        std::vector<std::vector<const RankingRule*>> r(GodOrOfficerCount());
        for (const RankingRule& rule : RankingTable())
            r[static_cast<std::size_t>(GodOrOfficer(rule.killer))].push_back(&rule);
        return r;
    }();
    DayRank rank;
    rank.ruleOf.assign(present.size(), nullptr);
    int grade = -1;
    for (std::size_t g = 0; g < present.size(); ++g) {
        if (!present[g]) continue;
        for (const RankingRule* rule : rowsOf[g])
            if (std::find(rule->months.begin(), rule->months.end(), monthBranch) !=
                rule->months.end()) {
                rank.ruleOf[g] = rule;
                grade = std::max(grade, rule->grade);
                break;
            }
    }
    static const std::array<std::size_t, 4> virtues = [] {
        std::array<std::size_t, 4> v{};
        const std::array<std::string_view, 4> names = {"天德", "月德", "天德合", "月德合"};
        for (std::size_t i = 0; i < names.size(); ++i)
            v[i] = static_cast<std::size_t>(GodOrOfficer(names[i]));
        return v;
    }();
    const bool virtue =
        std::any_of(virtues.begin(), virtues.end(), [&](std::size_t v) { return present[v]; });
    rank.level = LevelOfGrade(grade, virtue);
    return rank;
}

// Each matter of the table on a day: favoured, forbidden or neither.
enum class Verdict { Neither, Favoured, Forbidden, ForbiddenByItsOwn };

Verdict JudgeMatter(const MatterIds& m, const std::vector<std::string>& names,
                    const std::vector<bool>& present, const DayRank& rank) {
    const auto& particular = PrintedKillers();
    const DayLevel level = rank.level;
    bool lucky = false, outright = false, graded = false, own = false;
    for (int g : m.favouredBy)
        lucky = lucky || present[static_cast<std::size_t>(g)];
    for (int g : m.forbiddenBy) {
        const auto k = static_cast<std::size_t>(g);
        if (!present[k]) continue;
        own = own || particular[k];
        const RankingRule* rule = rank.ruleOf[k];
        if (!rule) {
            outright = true;
            continue;
        }
        // Where the favour wins, a killer the book limits forbids only
        // the matters it names, and those outright.
        if (level == DayLevel::FavourWins && !rule->onlyForbids.empty()) {
            const bool named = std::any_of(names.begin(), names.end(), [&](const std::string& n) {
                return std::find(rule->onlyForbids.begin(), rule->onlyForbids.end(), n) !=
                       rule->onlyForbids.end();
            });
            outright = outright || named;
            continue;
        }
        graded = true;
    }
    Verdict v = Verdict::Neither;
    if (outright)
        v = Verdict::Forbidden;
    else if (graded && lucky && level != DayLevel::AllForbid)
        v = level == DayLevel::FavourWins ? Verdict::Favoured
            : level == DayLevel::Neither  ? Verdict::Neither
                                          : Verdict::Forbidden;
    else if (graded)
        v = Verdict::Forbidden;
    else if (lucky && level != DayLevel::AllForbid)
        v = Verdict::Favoured;
    if (v == Verdict::Forbidden && own) v = Verdict::ForbiddenByItsOwn;
    return v;
}

// The verdict on every matter of the table, in its order.
std::vector<Verdict> JudgeMatters(const OnDay& onDay, int monthBranch, Pillar day) {
    const std::vector<bool> present = PresentGodsAndOfficer(onDay, monthBranch, day);
    const DayRank rank = RankDay(present, monthBranch);
    const auto& ids = MatterIdTable();
    const auto& matters = MatterTable();
    std::vector<Verdict> out;
    out.reserve(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i)
        out.push_back(JudgeMatter(ids[i], matters[i].names, present, rank));
    return out;
}

bool IsForbidden(Verdict v) {
    return v == Verdict::Forbidden || v == Verdict::ForbiddenByItsOwn;
}

// The matters (by the almanac's names) that one of their killers forbids
// outright on a day, and among them those that a killer particular to them
// forbids.
struct Killed {
    std::vector<std::string> any, particular;
};

Killed KilledMatters(const OnDay& onDay, int monthBranch, Pillar day) {
    const auto verdicts = JudgeMatters(onDay, monthBranch, day);
    const auto& matters = MatterTable();
    Killed out;
    for (std::size_t i = 0; i < matters.size(); ++i) {
        if (IsForbidden(verdicts[i]))
            out.any.insert(out.any.end(), matters[i].names.begin(), matters[i].names.end());
        if (verdicts[i] == Verdict::ForbiddenByItsOwn)
            out.particular.insert(out.particular.end(), matters[i].names.begin(),
                                  matters[i].names.end());
    }
    return out;
}

// What the sayings of 彭祖百忌 forbid on a day.
std::vector<std::string> SayingsAgainst(Pillar day) {
    std::vector<std::string> sayings;
    for (const MatterClass& c : MatterClassTable())
        if (c.name == "彭祖" + std::string{kHeavenlyStems[static_cast<std::size_t>(day.stem())]} ||
            c.name ==
                "彭祖" + std::string{kEarthlyBranches[static_cast<std::size_t>(day.branch())]})
            sayings.insert(sayings.end(), c.forbids.begin(), c.forbids.end());
    return sayings;
}

GodsActivities ResolveByMatter(const OnDay& onDay, int monthBranch, Pillar day) {
    const std::vector<std::string> sayings = SayingsAgainst(day);
    auto saidAgainst = [&](const std::string& m) {
        return std::find(sayings.begin(), sayings.end(), m) != sayings.end();
    };

    GodsActivities a;
    const auto verdicts = JudgeMatters(onDay, monthBranch, day);
    const auto& matters = MatterTable();
    for (std::size_t i = 0; i < matters.size(); ++i)
        for (const std::string& name : matters[i].names) {
            if (IsForbidden(verdicts[i]) || saidAgainst(name))
                a.avoided.push_back(name);
            else if (verdicts[i] == Verdict::Favoured)
                a.favoured.push_back(name);
        }
    for (const std::string& m : sayings)
        if (std::find(a.avoided.begin(), a.avoided.end(), m) == a.avoided.end())
            a.avoided.push_back(m);
    ApplyLayout(onDay, monthBranch, day, a);
    if (a.favoured.empty()) a.favoured.emplace_back("诸事不宜");
    return a;
}

// ---- By classes of matters -----------------------------------------------

// Which classes (places in MatterClassTable) each god, officer and saying
// stands for; -1 for none.
struct ClassLookup {
    std::vector<std::vector<int>> ofGod;
    std::array<int, 12> ofOfficer{};
    std::array<int, 10> ofStem{};
    std::array<int, 12> ofBranch{};
    int small = -1; // the list of small matters
};

// The lookup, made once.
const ClassLookup& Classes() {
    static const ClassLookup lookup = [] {
        const auto& classes = MatterClassTable();
        auto indexOf = [&](std::string_view name) {
            for (std::size_t i = 0; i < classes.size(); ++i)
                if (classes[i].name == name) return static_cast<int>(i);
            return -1;
        };
        ClassLookup l;
        for (const ShenSha& g : ShenShaTable()) {
            l.ofGod.emplace_back();
            for (const auto* list : {&g.favours, &g.forbids})
                for (const std::string& name : *list)
                    l.ofGod.back().push_back(indexOf(name));
        }
        for (std::size_t i = 0; i < 12; ++i) {
            l.ofOfficer[i] = indexOf(OfficerDayName(Nth<DayOfficer>(static_cast<long long>(i))));
            l.ofBranch[i] = indexOf("彭祖" + std::string{kEarthlyBranches[i]});
        }
        for (std::size_t i = 0; i < 10; ++i)
            l.ofStem[i] = indexOf("彭祖" + std::string{kHeavenlyStems[i]});
        l.small = indexOf("小事");
        return l;
    }();
    return lookup;
}

// The classes present on a day, in the table's order.
std::vector<bool> PresentClasses(const OnDay& onDay, int monthBranch, Pillar day) {
    const ClassLookup& lookup = Classes();
    std::vector<bool> present(MatterClassTable().size(), false);
    auto mark = [&](int i) {
        if (i >= 0) present[static_cast<std::size_t>(i)] = true;
    };
    const auto& gods = ShenShaTable();
    for (std::size_t g = 0; g < gods.size(); ++g)
        if (onDay(gods[g]))
            for (int i : lookup.ofGod[g])
                mark(i);
    mark(lookup.ofOfficer[static_cast<std::size_t>(IndexOf(OfficerOn(monthBranch, day)))]);
    mark(lookup.ofStem[static_cast<std::size_t>(day.stem())]);
    mark(lookup.ofBranch[static_cast<std::size_t>(day.branch())]);
    return present;
}

// The strongest favour and forbiddance of each matter among the classes
// present, the matters in order of first mention.
struct Weights {
    std::vector<std::string> order;
    std::map<std::string, int> favour, forbid;
    int everything = 0; // strength of 诸事
    int strongestFavour = 0;

    static int Of(const std::map<std::string, int>& map, const std::string& m) {
        const auto it = map.find(m);
        return it == map.end() ? 0 : it->second;
    }
};

Weights WeighClasses(const std::vector<bool>& present) {
    const auto& classes = MatterClassTable();
    Weights w;
    for (std::size_t i = 0; i < classes.size(); ++i) {
        if (!present[i]) continue;
        const MatterClass& c = classes[i];
        for (const std::string& m : c.favours) {
            if (!w.favour.count(m) && !w.forbid.count(m)) w.order.push_back(m);
            w.favour[m] = std::max(w.favour[m], c.strength);
            w.strongestFavour = std::max(w.strongestFavour, c.strength);
        }
        for (const std::string& m : c.forbids) {
            if (m == "诸事") {
                w.everything = std::max(w.everything, c.strength);
                continue;
            }
            if (!w.favour.count(m) && !w.forbid.count(m)) w.order.push_back(m);
            w.forbid[m] = std::max(w.forbid[m], c.strength);
        }
    }
    return w;
}

GodsActivities Resolve(const OnDay& onDay, int monthBranch, Pillar day) {
    const Weights w = WeighClasses(PresentClasses(onDay, monthBranch, day));
    const ClassLookup& lookup = Classes();
    const MatterClass* small =
        lookup.small < 0 ? nullptr : &MatterClassTable()[static_cast<std::size_t>(lookup.small)];
    auto isSmall = [&](const std::string& m) {
        return small &&
               std::find(small->favours.begin(), small->favours.end(), m) != small->favours.end();
    };

    // A matter that one of its own killers in the book's chapter on matters
    // forbids outright is not favoured, however strong its god.
    const Killed killed = KilledMatters(onDay, monthBranch, day);
    auto isKilled = [&](const std::string& m) {
        return std::find(killed.any.begin(), killed.any.end(), m) != killed.any.end();
    };
    auto isKilledByItsOwn = [&](const std::string& m) {
        return std::find(killed.particular.begin(), killed.particular.end(), m) !=
               killed.particular.end();
    };

    GodsActivities a;
    for (const std::string& m : w.order) {
        const int f = Weights::Of(w.favour, m);
        const int k = std::max(Weights::Of(w.forbid, m), isSmall(m) ? 0 : w.everything);
        if (f > k && !isKilled(m))
            a.favoured.push_back(m);
        else if (Weights::Of(w.forbid, m) > f || isKilledByItsOwn(m))
            a.avoided.push_back(m);
    }
    for (const std::string& m : killed.particular)
        if (std::find(a.avoided.begin(), a.avoided.end(), m) == a.avoided.end())
            a.avoided.push_back(m);
    ApplyLayout(onDay, monthBranch, day, a);
    if (a.favoured.empty())
        a.favoured.emplace_back("诸事不宜");
    else if (w.everything > 0 && w.everything >= w.strongestFavour)
        a.favoured.emplace_back("馀事勿取");
    // A day that forbids every great matter and no matter in particular says
    // so under 忌, as the almanacs write it.
    if (w.everything > 0 && a.avoided.empty()) a.avoided.emplace_back("诸事不宜");
    return a;
}

} // namespace

DayLevel LevelOfGrade(int grade, bool withVirtue) {
    switch (grade) {
    case 0:
        return DayLevel::FavourWins;
    case 1:
        return withVirtue ? DayLevel::FavourWins : DayLevel::Neither;
    case 2:
        return withVirtue ? DayLevel::FavourWins : DayLevel::ForbidWins;
    case 3:
        return withVirtue ? DayLevel::Neither : DayLevel::ForbidWins;
    case 4:
        return withVirtue ? DayLevel::ForbidWins : DayLevel::AllForbid;
    case 5:
        return DayLevel::AllForbid;
    default:
        return DayLevel::ForbidWins; // no graded killer: nothing to weigh
    }
}

GodsActivities ActivitiesFromGods(int monthBranch, Pillar day) {
    return Resolve([&](const ShenSha& g) { return ShenShaOnDay(g, monthBranch, day); }, monthBranch,
                   day);
}

GodsActivities ActivitiesFromGods(Date date) {
    const Pillars p = AlmanacPillars(date);
    return Resolve([&](const ShenSha& g) { return OnDate(g, date, p.month.branch(), p.day); },
                   p.month.branch(), p.day);
}

GodsActivities ActivitiesByMatter(int monthBranch, Pillar day) {
    return ResolveByMatter([&](const ShenSha& g) { return ShenShaOnDay(g, monthBranch, day); },
                           monthBranch, day);
}

GodsActivities ActivitiesByMatter(Date date) {
    const Pillars p = AlmanacPillars(date);
    return ResolveByMatter(
        [&](const ShenSha& g) { return OnDate(g, date, p.month.branch(), p.day); },
        p.month.branch(), p.day);
}

} // namespace tamsel::calendar
