#pragma once

// A small HTTP server on 127.0.0.1 for the download tests: it answers each request by the file
// name at the end of the asked path, and can answer wrongly on purpose (an error status, a body
// cut off half-way, or no answer at all) or slowly (a body in small pieces). It lives on the test's
// thread, so the test keeps the event loop running while a download runs elsewhere.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTcpServer>

#include <memory>

class QTcpSocket;

namespace testsupport {

struct HttpAnswer
{
    enum class Delivery {
        Complete,
        DropHalfway, // announces the whole body, sends half of it and closes the connection
        Silent,      // reads the request and never answers
        Trickle,     // sends the body in pieces of kTricklePieceBytes, a few milliseconds apart
    };
    static constexpr qsizetype kTricklePieceBytes = 100;
    int status = 200;
    QByteArray body;
    Delivery delivery = Delivery::Complete;
};

class HttpTestServer
{
public:
    HttpTestServer();
    ~HttpTestServer();

    // Answers requests whose path ends in `fileName`; other requests get a 404 without a body.
    void serve(const QString& fileName, const HttpAnswer& answer);
    // http://127.0.0.1:<port><path>
    QString address(const QString& path) const;
    // The paths asked for so far, in order.
    const QStringList& requestedPaths() const { return m_requested; }

private:
    void readRequest(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const HttpAnswer& answer);
    void trickle(QTcpSocket* socket, QByteArray rest);

    QTcpServer m_server;
    QHash<QString, HttpAnswer> m_answers;
    QStringList m_requested;
    QHash<QTcpSocket*, QByteArray> m_pending;
};

} // namespace testsupport
