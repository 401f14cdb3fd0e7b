#pragma once
// GBK, the encoding of every file the program reads or writes. Inside the
// program text is Unicode; the byte rules of names and verses are computed on
// the GBK form and never split a character.

#include <QByteArray>
#include <QString>

namespace tamsel::gbk {

// GBK bytes of text; a character GBK cannot encode becomes '?'.
QByteArray Encode(const QString& text);
// Text of GBK bytes; an invalid sequence becomes U+FFFD.
QString Decode(const QByteArray& bytes);
bool CanEncode(const QString& text);

// Length of text in GBK bytes.
qsizetype ByteLength(const QString& text);
// The longest prefix of text whose GBK form has at most maxBytes bytes.
QString LeftBytes(const QString& text, qsizetype maxBytes);
// The characters of text whose GBK bytes lie at 1-based positions from..to
// (whole characters only: one that starts before `from` or ends after `to` is
// left out).
QString MidBytes(const QString& text, qsizetype from, qsizetype to);
// Slot k (1-based) of a name: its bytes 2k-1 and 2k when they form one
// double-byte character, else empty text.
QString Slot(const QString& text, int k);

} // namespace tamsel::gbk
