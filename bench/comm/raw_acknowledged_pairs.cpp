#include "raw_acknowledged_pairs.h"

#include "comm_bench_support.h"

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kPortCount = 65536;
// Longer than any round trip on loopback, short enough that a lost datagram ends the run soon.
constexpr timeval kAnswerWait{5, 0};

// A UDP socket bound to a free port of 127.0.0.1; -1 when the system gives none.
int boundLoopbackSocket(std::uint16_t* port)
{
    const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = commbench::loopbackAddress(0);
    socklen_t length = sizeof address;
    if (socket < 0 || ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (socket >= 0)
            ::close(socket);
        return -1;
    }
    *port = ntohs(address.sin_port);
    return socket;
}

} // namespace

RawAcknowledgedPairs::RawAcknowledgedPairs(int pairs, QList<QByteArray> requests, QByteArray answer)
    : m_requests(std::move(requests))
    , m_answer(std::move(answer))
    , m_pairOfPort(kPortCount, -1)
{
    std::uint16_t port = 0;
    m_asking = boundLoopbackSocket(&port);
    if (m_asking < 0 || m_requests.isEmpty() ||
        ::setsockopt(m_asking, SOL_SOCKET, SO_RCVTIMEO, &kAnswerWait, sizeof kAnswerWait) != 0)
        return;
    for (int pair = 0; pair < pairs; ++pair) {
        const int socket = boundLoopbackSocket(&port);
        if (socket < 0)
            break;
        m_answeringSockets.push_back(socket);
        m_ports.push_back(int(port));
        m_pairOfPort[port] = pair;
    }
    if (int(m_answeringSockets.size()) == pairs)
        m_answering = ::fork();
    if (m_answering == 0)
        answerForever();
    // The answering sockets are the child's now.
    for (const int socket : m_answeringSockets)
        ::close(socket);
    m_answeringSockets.clear();
}

RawAcknowledgedPairs::~RawAcknowledgedPairs()
{
    if (m_answering > 0) {
        ::kill(m_answering, SIGKILL);
        ::waitpid(m_answering, nullptr, 0);
    }
    if (m_asking >= 0)
        ::close(m_asking);
}

bool RawAcknowledgedPairs::run()
{
    const auto send = [this](int pair, qsizetype request) {
        const sockaddr_in to =
            commbench::loopbackAddress(std::uint16_t(m_ports[std::size_t(pair)]));
        const QByteArray& bytes = m_requests[request];
        ::sendto(m_asking, bytes.constData(), std::size_t(bytes.size()), 0,
                 reinterpret_cast<const sockaddr*>(&to), sizeof to);
    };
    const int pairs = int(m_ports.size());
    std::vector<qsizetype> sent(std::size_t(pairs), 1);
    for (int pair = 0; pair < pairs; ++pair)
        send(pair, 0);
    qint64 unanswered = qint64(pairs) * m_requests.size();
    char answer[2048];
    while (unanswered > 0) {
        sockaddr_in from{};
        socklen_t length = sizeof from;
        if (::recvfrom(m_asking, answer, sizeof answer, 0, reinterpret_cast<sockaddr*>(&from),
                       &length) < 0)
            return false;
        const int pair = m_pairOfPort[ntohs(from.sin_port)];
        if (pair < 0)
            continue;
        --unanswered;
        qsizetype& next = sent[std::size_t(pair)];
        if (next < m_requests.size())
            send(pair, next++);
    }
    return true;
}

void RawAcknowledgedPairs::answerForever() const
{
    // Nothing of the parent's runs here, and nothing is allocated: only the sockets' calls.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int poll = ::epoll_create1(0);
    epoll_event ready[64];
    for (std::size_t i = 0; i < m_answeringSockets.size(); ++i) {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.fd = m_answeringSockets[i];
        ::epoll_ctl(poll, EPOLL_CTL_ADD, m_answeringSockets[i], &event);
    }
    char request[2048];
    for (;;) {
        const int count = ::epoll_wait(poll, ready, int(std::size(ready)), -1);
        for (int i = 0; i < count; ++i) {
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const int socket = ready[i].data.fd;
            if (::recvfrom(socket, request, sizeof request, MSG_DONTWAIT,
                           reinterpret_cast<sockaddr*>(&from), &length) > 0)
                ::sendto(socket, m_answer.constData(), std::size_t(m_answer.size()), 0,
                         reinterpret_cast<sockaddr*>(&from), length);
        }
    }
}
