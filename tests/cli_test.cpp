#include "cli/Cli.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct Result {
    int code;
    std::string out;
    std::string err;
};

Result RunCli(std::vector<std::string> args, const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = tamsel::cli::Run(args, {in, out, err});
    return {code, out.str(), err.str()};
}

TEST(Cli, OutputFormatsOfTheCalendarSubcommands) {
    struct Case {
        std::vector<std::string> args;
        const char* out;
    };
    for (const Case& c : {
             Case{{"lunar", "2023-03-22"}, "2023-03-22\t-201\t闰二初一\n"},
             Case{{"lunar", "2023-3-2", "1901-1-1"}, "2023-03-02\t211\t二月十一\n1901-01-01\t1111\t冬月十一\n"},
             Case{{"lunar", "1900-12-31", "2051-01-01"}, "1900-12-31\t0\t\n2051-01-01\t0\t\n"},
             Case{{"year", "1984-02-01"}, "1984-02-01\t1983\t癸亥猪\n"},
             Case{{"year", "2023-01-21", "2023-01-22"}, "2023-01-21\t2022\t壬寅虎\n2023-01-22\t2023\t癸卯兔\n"},
             Case{{"star", "2000-01-01"}, "2000-01-01\t摩羯座\n"},
         }) {
        const Result r = RunCli(c.args);
        EXPECT_EQ(r.code, 0) << c.args[1];
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
}

TEST(Cli, ReadsDatesFromStandardInputWithoutArguments) {
    const Result r = RunCli({"star"}, "2000-06-21\r\n\n  2000-6-22 \n");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "2000-06-21\t双子座\n2000-06-22\t巨蟹座\n");
}

TEST(Cli, BadDateIsReportedAndTheOthersStillAnswered) {
    const Result r = RunCli({"lunar", "2023-02-29", "2000-01-01", "hello"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "2000-01-01\t1125\t冬月廿五\n");
    EXPECT_EQ(r.err, "'2023-02-29' 不是一个有效的日期\n'hello' 不是一个有效的日期\n");
}

TEST(Cli, YearOutsideTheNewYearTableIsAnError) {
    const Result r = RunCli({"year", "1899-12-31", "2049-12-31", "2050-01-01"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "2049-12-31\t2049\t己巳蛇\n");
    EXPECT_NE(r.err.find("'1899-12-31'"), std::string::npos);
    EXPECT_NE(r.err.find("'2050-01-01'"), std::string::npos);
    EXPECT_NE(r.err.find("1900-01-01"), std::string::npos);
}

TEST(Cli, UsageErrorsExitTwoWithOneLine) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"nosuch"}, {"lunar", "--bogus"}, {"year", "--db"}}) {
        const Result r = RunCli(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
}

TEST(Cli, HelpForTheProgramAndEachSubcommand) {
    const Result top = RunCli({"--help"});
    EXPECT_EQ(top.code, 0);
    for (const char* sub : {"lunar", "year", "star"}) {
        EXPECT_NE(top.out.find(sub), std::string::npos) << sub;
        const Result r = RunCli({sub, "--help"});
        EXPECT_EQ(r.code, 0);
        EXPECT_NE(r.out.find(std::string("tamsel-cli ") + sub), std::string::npos);
    }
}

} // namespace
