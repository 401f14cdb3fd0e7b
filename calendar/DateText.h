#pragma once
// Dates as text: always yyyy-MM-dd when written; when read, the month and the
// day may have one or two digits. Nothing depends on the user's locale.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tamsel::calendar {

// Parses "yyyy-M-d" .. "yyyy-MM-dd" (four-digit year); nullopt for anything
// else, including dates that do not exist (2023-02-29).
std::optional<std::chrono::year_month_day> ParseDateText(std::string_view text) noexcept;

// "yyyy-MM-dd".
std::string FormatDate(std::chrono::year_month_day date);

} // namespace tamsel::calendar
