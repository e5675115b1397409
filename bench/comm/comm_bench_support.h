#pragma once

// What the communication benchmarks share: the simulator as a process of its own, an 8 MB image,
// and the benchmark of acknowledged frames through the library, one frame after the reply to the
// one before, as the program sends a screen. The sending benchmark runs that same figure beside
// its own, so that both come from one run on one machine.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace commbench {

constexpr int ImageBytes = 8 * 1024 * 1024;
constexpr int HeaderBytes = 200;

// The simulator with one controller, for the whole run. After each request it looks for the next
// one for `busy_us` without sleeping, as a controller card that never sleeps: waking a sleeping
// process is the largest cost of a request on a machine whose idle processors halt.
class Simulator
{
public:
    Simulator(const QString& controller, int busy_us);
    ~Simulator();
    // "127.0.0.1:PORT" of a network controller, the path of a serial one; empty when the
    // simulator did not start.
    QString place() const { return m_place; }

private:
    QTemporaryDir m_output;
    QProcess m_process;
    QString m_place;
};

// 8 MB of a fixed pseudo-random pattern.
QByteArray imageBytes();

// Every benchmark against the simulator runs twice: with a simulator that sleeps between
// requests, and with one that never sleeps during a transfer.
void BusyPollArguments(benchmark::internal::Benchmark* benchmark);

// The 8 MB image to the simulated `controller` in `dialect` through CExport, each frame after
// the reply to the one before; items are frames.
void sendImage(benchmark::State& state, const QString& controller, int dialect);

} // namespace commbench
