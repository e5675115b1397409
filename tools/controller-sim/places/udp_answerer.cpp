#include "tools/controller-sim/places/udp_answerer.h"

#include <QElapsedTimer>

#include <cerrno>
#include <cstring>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

UdpAnswerer::UdpAnswerer(std::vector<UdpPlace*> places, int busy_us, EventLog log)
    : m_places(std::move(places))
    , m_busy_us(busy_us)
    , m_log(std::move(log))
{}

UdpAnswerer::~UdpAnswerer()
{
    if (m_places.size() == 1) {
        m_places.front()->socket().stopWaiting();
    } else if (m_stop >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_stop, &one, sizeof one);
    }
    if (m_thread.joinable())
        m_thread.join();
    for (const int descriptor : {m_poll, m_stop}) {
        if (descriptor >= 0)
            ::close(descriptor);
    }
}

bool UdpAnswerer::start(QString* error)
{
    if (m_places.empty())
        return true;
    if (m_places.size() == 1) {
        m_thread = std::thread([this] { answerOne(); });
        return true;
    }
    m_poll = ::epoll_create1(EPOLL_CLOEXEC);
    m_stop = ::eventfd(0, EFD_CLOEXEC);
    bool watched = m_poll >= 0 && m_stop >= 0;
    // Each socket is known by its place's index; the stop signal by the index after the last.
    for (std::size_t i = 0; watched && i <= m_places.size(); ++i) {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.u64 = i;
        const int descriptor = i < m_places.size() ? m_places[i]->socket().descriptor() : m_stop;
        watched = ::epoll_ctl(m_poll, EPOLL_CTL_ADD, descriptor, &event) == 0;
    }
    if (!watched) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    m_thread = std::thread([this] { answerMany(); });
    return true;
}

void UdpAnswerer::answerOne()
{
    UdpPlace& place = *m_places.front();
    while (const std::optional<Datagram> datagram = place.socket().receiveWaiting()) {
        place.handle(*datagram);
        while (pollBriefly()) {
        }
    }
}

bool UdpAnswerer::pollBriefly()
{
    if (m_busy_us <= 0)
        return false;
    UdpPlace& place = *m_places.front();
    QElapsedTimer clock;
    clock.start();
    while (clock.nsecsElapsed() < qint64(m_busy_us) * 1000) {
        if (const std::optional<Datagram> datagram = place.socket().receive()) {
            place.handle(*datagram);
            return true;
        }
    }
    return false;
}

void UdpAnswerer::answerMany()
{
    std::vector<epoll_event> ready(m_places.size() + 1);
    QElapsedTimer sinceAnswer;
    sinceAnswer.start();
    const qint64 busy_ns = qint64(m_busy_us) * 1000;
    for (;;) {
        // Within the busy time after an answer it only looks; after it, it sleeps.
        const int wait_ms = sinceAnswer.nsecsElapsed() < busy_ns ? 0 : -1;
        const int count = ::epoll_wait(m_poll, ready.data(), int(ready.size()), wait_ms);
        if (count < 0 && errno != EINTR) {
            // The controllers would go silent with nothing said: a test would see only time-outs.
            m_log(QStringLiteral("error answering stopped: %1")
                      .arg(QString::fromLocal8Bit(std::strerror(errno))));
            return;
        }
        bool answered = false;
        if (count > 0 && !answerReady(ready.data(), count, &answered))
            return;
        if (answered)
            sinceAnswer.restart();
    }
}

bool UdpAnswerer::answerReady(const epoll_event* ready, int count, bool* answered)
{
    for (int i = 0; i < count; ++i) {
        const std::size_t index = std::size_t(ready[i].data.u64);
        if (index >= m_places.size())
            return false;
        UdpPlace& place = *m_places[index];
        // One request per place and wake-up: a busy controller does not keep the others waiting.
        if (const std::optional<Datagram> datagram = place.socket().receive()) {
            place.handle(*datagram);
            *answered = true;
        }
    }
    return true;
}
