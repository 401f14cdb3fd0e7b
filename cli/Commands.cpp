// The table of subcommands and their help texts.

#include "CliSupport.h"

#include <array>
#include <cstdlib>

namespace tamsel::cli {

namespace {

constexpr std::array kCommands = {
    Command{"lunar", "阳历日期转农历月日",
            "用法: tamsel-cli lunar [DATE...]\n"
            "每个日期输出一行：日期<TAB>农历代码<TAB>农历月日。\n"
            "  2023-03-22\t-201\t闰二初一\n"
            "农历代码为 月×100+日，闰月为负数；1901-2050 年以外为 0，最后一栏为空。\n"
            "不给日期时从标准输入逐行读取日期。\n",
            RunLunar},
    Command{"year", "生年（以春节为界）与干支生肖",
            "用法: tamsel-cli year [DATE...]\n"
            "每个日期输出一行：日期<TAB>以春节为界的生年<TAB>该年的干支与生肖。\n"
            "  1984-02-01\t1983\t癸亥猪\n"
            "支持 1900-01-01 至 2049-12-31。不给日期时从标准输入逐行读取。\n",
            RunYear},
    Command{"star", "星座",
            "用法: tamsel-cli star [DATE...]\n"
            "每个日期输出一行：日期<TAB>星座。\n"
            "  2000-01-01\t摩羯座\n"
            "不给日期时从标准输入逐行读取。\n",
            RunStar},
    Command{"strokes", "汉字笔划（姓名学康熙笔划）",
            "用法: tamsel-cli strokes [--db PATH] TEXT\n"
            "TEXT 的每个字输出一行：字<TAB>笔划数（数据库中没有时为空）。\n"
            "  张\t11\n"
            "--db PATH  使用指定的参考数据库 ssdata.dat（默认为程序自带的）。\n",
            RunStrokes},
};

} // namespace

std::span<const Command> Commands() { return kCommands; }

const Command& FindCommand(std::string_view name) {
    for (const Command& c : kCommands)
        if (c.name == name)
            return c;
    std::abort(); // every caller names one of the table's commands
}

} // namespace tamsel::cli
