// tamsel-services: the HTTP service program behind the web-backed features.
//
//   tamsel-services [--listen ADDRESS:PORT]
//
// Listens on 127.0.0.1:8295 unless told otherwise, logs one line per request
// to standard output and serves until it is stopped.

#include "Services.h"

#include "data/DataPaths.h"
#include "data/ReferenceDb.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpServer>
#include <QUrl>

#include <cstdio>

using namespace tamsel;

namespace {

struct ListenAddress {
    QHostAddress host;
    quint16 port = 0;
};

std::optional<ListenAddress> ParseListen(const QString& text) {
    const qsizetype colon = text.lastIndexOf(u':');
    if (colon <= 0)
        return std::nullopt;
    QString host = text.left(colon);
    if (host.startsWith(u'[') && host.endsWith(u']'))
        host = host.mid(1, host.size() - 2);
    bool ok = false;
    const uint port = text.mid(colon + 1).toUInt(&ok);
    QHostAddress address;
    if (!ok || port == 0 || port > 65535 || !address.setAddress(host))
        return std::nullopt;
    return ListenAddress{address, static_cast<quint16>(port)};
}

QByteArray MethodName(QHttpServerRequest::Method m) {
    switch (m) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Options: return "OPTIONS";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    case QHttpServerRequest::Method::Trace: return "TRACE";
    case QHttpServerRequest::Method::Connect: return "CONNECT";
    default: return "OTHER";
    }
}

void Usage(FILE* to) {
    std::fprintf(to,
                 "usage: tamsel-services [--listen ADDRESS:PORT]\n"
                 "  Serves the almanac, birth chart, name generator and marriage-match\n"
                 "  pages of Tamsel. Default address %s:%d.\n",
                 services::kDefaultHost, services::kDefaultPort);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    ListenAddress listen{QHostAddress(QString::fromLatin1(services::kDefaultHost)),
                         static_cast<quint16>(services::kDefaultPort)};
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--help") || args[i] == QStringLiteral("-h")) {
            Usage(stdout);
            return 0;
        }
        if (args[i] == QStringLiteral("--listen") && i + 1 < args.size()) {
            const auto parsed = ParseListen(args[++i]);
            if (!parsed) {
                std::fprintf(stderr, "tamsel-services: bad address \"%s\": expected ADDRESS:PORT, "
                                     "for example 127.0.0.1:%d\n",
                             qPrintable(args[i]), services::kDefaultPort);
                return 2;
            }
            listen = *parsed;
            continue;
        }
        std::fprintf(stderr, "tamsel-services: unknown argument \"%s\"\n", qPrintable(args[i]));
        Usage(stderr);
        return 2;
    }

    const ReferenceDb db(ReferenceDb::DefaultPath());
    if (db.state() != ReferenceDb::State::Open) {
        std::fprintf(stderr, "tamsel-services: %s\n", qPrintable(db.errorText()));
        return 1;
    }
    const services::Services services(db, DataDirectory());
    if (!services.LoadProblems().isEmpty())
        std::fprintf(stderr, "tamsel-services: warning: %s\n", qPrintable(services.LoadProblems()));

    QHttpServer server;
    server.setMissingHandler([&services](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        const QByteArray method = MethodName(request.method());
        const QByteArray path = request.url().path(QUrl::FullyEncoded).toLatin1();
        const QByteArray query = request.url().query(QUrl::FullyEncoded).toLatin1();
        const services::Reply reply = services.Handle(method, path, query, request.body());
        responder.write(method == "HEAD" ? QByteArray{} : reply.body, reply.contentType,
                        static_cast<QHttpServerResponder::StatusCode>(reply.status));
        std::printf("%s %s %s %s%s%s %d %lld\n",
                    qPrintable(QDateTime::currentDateTime().toString(Qt::ISODate)),
                    qPrintable(request.remoteAddress().toString()), method.constData(), path.constData(),
                    query.isEmpty() ? "" : "?", query.left(200).constData(), reply.status,
                    static_cast<long long>(reply.body.size()));
    });

    auto* tcp = new QTcpServer(&server);
    if (!tcp->listen(listen.host, listen.port)) {
        std::fprintf(stderr, "tamsel-services: cannot listen on %s:%u: %s\n",
                     qPrintable(listen.host.toString()), listen.port, qPrintable(tcp->errorString()));
        return 1;
    }
    server.bind(tcp);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("tamsel-services: listening on http://%s:%u/\n", qPrintable(listen.host.toString()),
                tcp->serverPort());
    return app.exec();
}
