// Subcommands over the calendar core: lunar, year, star.

#include "CliSupport.h"
#include "calendar/CyclicalNames.h"
#include "calendar/DateCn.h"
#include "calendar/DateText.h"

#include <ostream>

namespace tamsel::cli {

namespace {

// Parses the arguments of a date subcommand and runs fn over its dates.
int RunDates(std::string_view name, std::span<const std::string> args, Io io,
             const std::function<bool(std::chrono::year_month_day)>& fn) {
    const Command& cmd = FindCommand(name);
    const ParsedArgs parsed = ParseArgs(args);
    if (parsed.error)
        return UsageError(cmd, *parsed.error, io);
    if (parsed.help) {
        io.out << cmd.usage;
        return kOk;
    }
    return ForEachDate(parsed.operands, io, fn);
}

} // namespace

int RunLunar(std::span<const std::string> args, Io io) {
    return RunDates("lunar", args, io, [&](std::chrono::year_month_day d) {
        const int code = calendar::SolarToLunarCode(d);
        io.out << calendar::FormatDate(d) << '\t' << code << '\t'
               << calendar::LunarMonthDayText(d) << '\n';
        return true;
    });
}

int RunYear(std::span<const std::string> args, Io io) {
    return RunDates("year", args, io, [&](std::chrono::year_month_day d) {
        const auto year = calendar::BirthYear(d);
        if (!year) {
            io.err << '\'' << calendar::FormatDate(d)
                   << "' 超出支持的日期范围（1900-01-01 至 2049-12-31）\n";
            return false;
        }
        io.out << calendar::FormatDate(d) << '\t' << *year << '\t'
               << calendar::CyclicalYearText(*year) << '\n';
        return true;
    });
}

int RunStar(std::span<const std::string> args, Io io) {
    return RunDates("star", args, io, [&](std::chrono::year_month_day d) {
        io.out << calendar::FormatDate(d) << '\t' << calendar::StarSign(d) << '\n';
        return true;
    });
}

} // namespace tamsel::cli
