#include "Online.h"

#include <QHostInfo>

namespace tamsel::web {

QString LastDottedAddress(const QList<QHostAddress>& addresses) {
    QString last;
    for (const QHostAddress& address : addresses) {
        bool ok = false;
        const quint32 v4 = address.toIPv4Address(&ok); // also IPv4 mapped into IPv6
        if (ok) last = QHostAddress(v4).toString();
    }
    return last;
}

QString LocalHostAddress() {
    const QHostInfo info = QHostInfo::fromName(QHostInfo::localHostName());
    if (info.error() != QHostInfo::NoError) return {};
    return LastDottedAddress(info.addresses());
}

bool IsOnlineAddress(const QString& address) {
    const qsizetype p = address.indexOf(u'.') + 1; // 1-based, 0 when missing
    return address.mid(p, 3) != QStringLiteral("0.0");
}

bool IsOnline() {
    return IsOnlineAddress(LocalHostAddress());
}

} // namespace tamsel::web
