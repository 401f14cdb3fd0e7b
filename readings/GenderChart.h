#pragma once
// The chart that answers boy or girl for the mother's nominal age (虚岁, 18 to
// 44) and the month of conception (1 to 12, Gregorian), and the lookup of the
// gender panel's left group. No widgets: the panel passes the texts of its two
// boxes and shows the answer.

#include <QString>
#include <QStringList>

namespace tamsel::readings {

enum class ChildGender { Boy, Girl };

// Keys of the chart: the whole number whose digits are the month followed by
// the age (month 1, age 18 is 118; month 12, age 44 is 1244). True for the 164
// keys whose cell is 女; every other number, inside or outside the chart, is 男.
bool IsGirlCell(int key);

// The cell for an age and month, answered through its key.
ChildGender GenderChartCell(int age, int month);

// The lookup of "开始查询": the month box's text followed by the age box's text
// (no separator), converted to a whole number and looked up. Throws AppError
// "'%s' 不是一个有效的整形值" with the joined text when it is no whole number.
ChildGender GenderChartAnswer(const QString& monthText, const QString& ageText);

// The answer label's text: "男孩！" or "女孩！".
QString GenderAnswerText(ChildGender gender);
// What the answer label reads before the first lookup: "？？".
QString GenderAnswerInitialText();

// The items of the age box ("18" to "44") and of the month box ("1" to "12").
const QStringList& ChartAgeItems();
const QStringList& ChartMonthItems();

} // namespace tamsel::readings
