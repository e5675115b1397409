#include "tests/shell/http_server_support.h"

#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace testsupport {

namespace {

// Long enough for the client to take each piece of a trickled body as a read of its own.
constexpr int kTrickleGap_ms = 5;

} // namespace

HttpTestServer::HttpTestServer()
{
    m_server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket,
                             [this, socket] { readRequest(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                m_pending.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

// The connections still open go first, before the records their handlers use.
HttpTestServer::~HttpTestServer()
{
    for (QTcpSocket* socket : m_server.findChildren<QTcpSocket*>()) {
        socket->disconnect();
        delete socket;
    }
}

void HttpTestServer::serve(const QString& fileName, const HttpAnswer& answer)
{
    m_answers.insert(fileName, answer);
}

QString HttpTestServer::address(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
}

void HttpTestServer::readRequest(QTcpSocket* socket)
{
    QByteArray& request = m_pending[socket];
    request += socket->readAll();
    if (!request.contains("\r\n\r\n"))
        return;
    const QString path = QString::fromLatin1(request.split(' ').value(1));
    m_requested.append(path);
    request.clear();
    const QString fileName = path.mid(path.lastIndexOf(u'/') + 1);
    answer(socket, m_answers.value(fileName, HttpAnswer{404, {}, HttpAnswer::Delivery::Complete}));
}

void HttpTestServer::answer(QTcpSocket* socket, const HttpAnswer& answer)
{
    if (answer.delivery == HttpAnswer::Delivery::Silent)
        return;
    const QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) +
                            " Status\r\nContent-Type: application/octet-stream\r\n"
                            "Connection: close\r\nContent-Length: " +
                            QByteArray::number(answer.body.size()) + "\r\n\r\n";
    if (answer.delivery == HttpAnswer::Delivery::Trickle) {
        socket->write(head);
        return trickle(socket, answer.body);
    }
    const bool drop = answer.delivery == HttpAnswer::Delivery::DropHalfway;
    socket->write(head + (drop ? answer.body.first(answer.body.size() / 2) : answer.body));
    socket->disconnectFromHost();
}

void HttpTestServer::trickle(QTcpSocket* socket, QByteArray rest)
{
    if (rest.isEmpty())
        return socket->disconnectFromHost();
    const qsizetype piece = std::min(rest.size(), HttpAnswer::kTricklePieceBytes);
    socket->write(rest.first(piece));
    socket->flush();
    QTimer::singleShot(kTrickleGap_ms, socket,
                       [this, socket, next = rest.sliced(piece)] { trickle(socket, next); });
}

} // namespace testsupport
