#pragma once

// What the communication benchmarks share: the simulator as a process of its own, an 8 MB image,
// the benchmark of acknowledged frames through the library, one frame after the acceptance of the
// one before, as the program sends a screen, and the raw UDP pairs that are its references. The
// sending benchmark runs those same figures beside its own, so that all come from one run on one
// machine.

#include "bench/ratio_reporter.h"

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <netinet/in.h>
#include <string>
#include <utility>
#include <vector>

namespace commbench {

constexpr int ImageBytes = 8 * 1024 * 1024;
constexpr int HeaderBytes = 200;

// The simulator with one controller, or several, for the whole run. After each request it looks
// for the next one for `busy_us` without sleeping, as a controller card that never sleeps: waking
// a sleeping process is the largest cost of a request on a machine whose idle processors halt.
class Simulator
{
public:
    Simulator(const QString& controller, int busy_us);
    // One process playing every controller of the list.
    Simulator(const QStringList& controllers, int busy_us);
    ~Simulator();
    // "127.0.0.1:PORT" of a network controller, the path of a serial one; empty when the
    // simulator did not start.
    QString place() const { return m_places.value(0); }
    // Every controller's place, in the order given; empty when the simulator did not start.
    const QStringList& places() const { return m_places; }

private:
    QProcess m_process;
    QStringList m_places;
};

// 8 MB of a fixed pseudo-random pattern.
QByteArray imageBytes();

// Every benchmark against the simulator, and every reference pair, runs twice: with a controller
// side that sleeps between requests, and with one that never sleeps during a transfer (it looks
// for the next request for 200 us after each answer).
void BusyPollArguments(benchmark::internal::Benchmark* benchmark);

// How the next frame goes out: sent by the library from the thread that read the acceptance of
// the one before (a chained transfer, as the program sends a screen), or handed over by the
// thread that took the reply's message (as every sender did before transfers were chained).
enum class Pacing { Chained, OneByOne };

// The 8 MB image to the simulated `controller` in `dialect` through CCommLibrary, each frame once
// the one before was accepted; items are frames.
void sendImage(benchmark::State& state, const QString& controller, int dialect,
               Pacing pacing = Pacing::Chained);

// The 8 MB image's frames in link frames, as the library sends them to a dialect 1 controller.
QList<QByteArray> imageRequests();

sockaddr_in loopbackAddress(std::uint16_t port);

// Each iteration sends the image's next link frame from the blocking socket `client` to `address`
// and sleeps until an answer comes; items are frames. An answer that does not come within 5 s
// ends the benchmark with an error.
void sendEachAndWaitForItsAnswer(benchmark::State& state, int client, const sockaddr_in& address);

// Who answers the raw round trips: a thread of this process, or a process of its own, as the
// simulator is (waking another process costs more than waking a thread of one's own).
enum class Answerer { Thread, Process };

// A reference pair for the acknowledged-frames figures: plain UDP round trips on 127.0.0.1, each
// request one of the image's link frames, each answer a controller's short acknowledgement. The
// asking side sleeps in its receive call, as the library's link thread does; the answering side
// sleeps too, or, with `state.range(0)` microseconds (BusyPollArguments), looks for the next
// request that long after each answer without sleeping, as the simulator told so does. It is a
// reference, not a limit: how fast a sleeping thread wakes swings between runs and machines, and
// the library, whose threads wake otherwise, can beat it. Items are round trips.
void rawAcknowledgedRoundTrips(benchmark::State& state, Answerer answerer);

// Registers the two reference pairs, each with BusyPollArguments: BM_ReferencePairOfProcesses, the
// answering socket in a process of its own, as the simulated controller is, and
// BM_ReferencePairInOneProcess, the same pair as two threads of this process.
void registerReferencePairs();

// Each of `figures` (benchmarks with BusyPollArguments) beside both reference pairs whose answering
// side sleeps, or looks for the next request, as the figure's simulator does; and `extra`, for each
// busy_poll_us setting, with the setting appended to both names.
std::vector<benchreport::RatioReporter::Ratio>
besideReferencePairs(const std::vector<std::string>& figures,
                     const std::vector<std::pair<std::string, std::string>>& extra = {});

} // namespace commbench
