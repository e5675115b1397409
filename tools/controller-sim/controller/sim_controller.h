#pragma once

// One simulated controller card: what it says about itself, and how it answers each command
// frame. It checks every frame (layout, length, checksum, sequence number, the payload size a
// command needs), runs both transfer series, saves each received screen image and firmware file
// into the output folder, keeps and saves the screen parameter block it is sent and answers
// read-backs with it (with its own parameters until one came, and with the layout of the last
// screen image when that was a cross-shaped screen's), reports the steps of a scan-mode search,
// takes address changes and keeps the Smart settings it is sent (smart_state.h). Transport, repeats
// and lost replies are the session's (places/sim_session.h).

#include "tools/controller-sim/controller/file_saver.h"
#include "tools/controller-sim/controller/smart_state.h"
#include "tools/controller-sim/controller/transfer_assembler.h"
#include "tools/controller-sim/fault_plan.h"

#include "comm/frames/controller_description.h"
#include "comm/frames/frame_reader.h"
#include "comm/frames/link_frame.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <optional>

enum class SimMedium { Network, Wifi, Serial };

struct ControllerSetup
{
    int id = 0;
    SimMedium medium = SimMedium::Network;
    std::uint16_t port = 0; // UDP on 127.0.0.1; 0: any free port
    QString path;           // serial: where the pseudo-terminal is linked
    ControllerDescription description;
    QByteArray firmwareVersion;
    std::uint32_t madeAt = 0; // manufacturing date, seconds since 1970
    FaultPlan faults;
};

// One line of the simulator's report on its standard output.
using EventLog = std::function<void(const QString& line)>;

class SimController
{
public:
    struct Answer
    {
        LinkType type = LinkType::Reply;
        QByteArray content;
    };

    // `outputFolder`: where what arrived whole is saved; empty: it is checked and answered, and
    // not kept.
    SimController(const ControllerSetup& setup, const QString& outputFolder, std::uint32_t seed,
                  EventLog log, bool verbose);

    const ControllerSetup& setup() const { return m_setup; }
    FaultDecider& faults() { return m_faults; }

    // Whether the controller answers frames of `dialect` (its medium's).
    bool speaks(int dialect) const;
    // Its description, for a search of a dialect it speaks.
    QByteArray searchAnswer() const;
    // The answer to one command frame; nullopt when the controller keeps silent (a frame of
    // another medium, an address change meant for another card).
    std::optional<Answer> request(int dialect, const QByteArray& frame);

private:
    Answer reply(int dialect, const FrameFields& request, int result,
                 const QByteArray& payload = {}) const;
    Answer faultyFrame(int dialect, const QByteArray& frame, FrameFault fault);
    std::optional<Answer> command(int dialect, const FrameFields& frame);
    std::optional<Answer> addressChange(int dialect, const FrameFields& frame);
    Answer screenParameters(int dialect, const FrameFields& frame);
    Answer smart(int dialect, const FrameFields& frame);
    void reportControlCode(int dialect, const FrameFields& frame);
    QByteArray parameterBlock() const;
    // Saves a received file in the background; "saved" is reported once it is written.
    void save(const char* kind, QByteArray bytes);

    ControllerSetup m_setup;
    QString m_output;
    FaultDecider m_faults;
    EventLog m_log;
    bool m_verbose = false;
    TransferAssembler m_transfers;
    // The request read last; the next one is read into the same memory.
    FrameReading m_reading;
    std::map<int, int> m_requestsByCode;
    std::map<QByteArray, int> m_saved; // files saved, by kind
    QByteArray m_screenParameters;     // the last block of screen parameters; empty before one
    QByteArray m_crossLayout; // the split-screen block of the last image; empty for a normal screen
    SmartState m_smart;
    FileSaver m_saver;
};
