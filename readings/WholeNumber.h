#pragma once
// The conversion of a box's text to a whole number, as the features use it
// when they join the texts of their boxes into a key.

#include <QString>

namespace tamsel::readings {

// The whole number a text reads as: blanks before it, an optional sign and
// decimal digits, within the range of a 32-bit integer. Anything else (an
// empty text, letters, blanks after the digits, a second sign) throws AppError
// "'%s' 不是一个有效的整形值" with the text in place of %s.
int ToWholeNumber(const QString& text);

} // namespace tamsel::readings
