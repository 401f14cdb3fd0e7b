#pragma once
// Where the web services of the web-backed windows are reached.
//
// The address is a setting: key `address` of section `services` in the
// settings file setup.dll, a base address such as "http://127.0.0.1:8295".
// Missing, empty or unusable, it is the local tamsel-services at its default
// address. When the address lies on this machine the desktop program starts
// tamsel-services (from its own bin directory) if nothing answers there, and
// the features need no Internet connection; only a remote address makes them
// ask IsOnline first.
//
// The delivered pages that point to a service (zhouyi.dat, the marriage page)
// name the default address; PointToService rewrites it when the pages are
// written for use.

#include <QString>
#include <QStringList>
#include <QUrl>

namespace tamsel::web {

// The settings section and key of the address.
inline const QString kServiceSection = QStringLiteral("services");
inline const QString kServiceKey = QStringLiteral("address");

// "http://127.0.0.1:8295", the address the delivered pages name.
QString DefaultServiceBase();

// The base address from a setting's text: "http://host:port" or
// "host:port" (http assumed); anything else (another scheme, a path, user
// data, no host) gives the default.
QUrl ParseServiceBase(const QString& setting);

// The configured base address, read from the settings file at each call.
QUrl ServiceBase();
// A path of the service, e.g. "/chest/ming.htm".
QUrl ServiceUrl(const QString& path);

// Whether the host names this machine: a loop-back address, "localhost", or
// one of the machine's own interface addresses.
bool IsLocalHost(const QString& host);
// Whether the features must ask IsOnline first: the configured address is remote.
bool ServiceNeedsInternet();

// The lines with every occurrence of the default base replaced by base
// (without its trailing slash).
QStringList PointToService(const QStringList& lines, const QUrl& base);

// When the configured address is local and nothing answers there, starts
// tamsel-services from the program's bin directory listening there, and waits
// (keeping the windows live) until it answers, at most timeoutMs. A remote
// address is left alone. True when the service answers (or the address is
// remote). The started service ends with the program.
bool EnsureLocalService(int timeoutMs = 8000);

// Whether something accepts connections at the base address's host and port.
bool ServiceAnswers(const QUrl& base, int timeoutMs = 300);

// The birth chart's request page as the windows load it: the delivered
// zhouyi.dat itself when the address is the default; otherwise a copy in the
// program directory whose form points to the configured address. Throws
// AppError when the copy cannot be written.
QString RequestPagePath();

} // namespace tamsel::web
