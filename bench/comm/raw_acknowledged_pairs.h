#pragma once

// The floor under sending one series of frames to several controllers at once: for each
// controller an independent pair of plain UDP sockets on 127.0.0.1 that plays the whole series,
// one request in flight at a time, each answered with a controller's short acknowledgement. It
// has the shape the library and the simulator have, and nothing else: the asking side is one
// thread with one socket that sends a pair's next request as soon as its answer arrives; the
// answering side is a process of its own with one thread that sleeps on every answering socket
// at once and answers each request it finds. Neither side checks, copies or keeps anything.

#include <QByteArray>
#include <QList>

#include <sys/types.h>
#include <vector>

class RawAcknowledgedPairs
{
public:
    // `pairs` answering sockets in a forked process; `requests` the wire bytes of one series,
    // each answered with `answer`.
    RawAcknowledgedPairs(int pairs, QList<QByteArray> requests, QByteArray answer);
    // Ends the answering process and closes the sockets.
    ~RawAcknowledgedPairs();
    RawAcknowledgedPairs(const RawAcknowledgedPairs&) = delete;
    RawAcknowledgedPairs& operator=(const RawAcknowledgedPairs&) = delete;

    // Whether the sockets and the answering process are there.
    bool started() const { return m_answering > 0; }
    // Plays the series once on every pair at the same time; false when an answer did not come
    // within seconds (a datagram lost on loopback).
    bool run();

private:
    // In the forked process: answers every request until it is killed.
    [[noreturn]] void answerForever() const;

    QList<QByteArray> m_requests;
    QByteArray m_answer;
    int m_asking = -1;                   // the one socket of the asking side
    std::vector<int> m_answeringSockets; // bound before the fork, used by the child
    std::vector<int> m_pairOfPort;       // by the answering socket's port; -1 for none
    std::vector<int> m_ports;            // each pair's answering port
    pid_t m_answering = -1;
};
