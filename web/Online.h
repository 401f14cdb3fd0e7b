#pragma once
// The connection test of the features that need the Internet: the local
// host's address and the rule that reads it.

#include <QHostAddress>
#include <QList>
#include <QString>

namespace tamsel::web {

// The dotted-decimal text of the last IPv4 address in the list, or empty
// text when it holds none.
QString LastDottedAddress(const QList<QHostAddress>& addresses);

// The local host's address: its name resolved by Qt's host look-up, the last
// IPv4 address of the answer; empty text when the look-up fails.
QString LocalHostAddress();

// The rule on an address text a: p is the 1-based position of the first "."
// (0 without one); the machine is offline when the (at most) three characters
// after position p are "0.0". So 127.0.0.1 and 10.0.0.7 are offline,
// 192.168.1.5 is online, and so is an empty address.
bool IsOnlineAddress(const QString& address);

// IsOnlineAddress(LocalHostAddress()).
bool IsOnline();

} // namespace tamsel::web
