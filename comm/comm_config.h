#pragma once

// The library's own settings: where it searches, which ports it talks on, how often it resends.
// They live in "Comm.ini" in the per-user config folder; a missing file or key takes the default,
// which suits a real network (searches go to the local broadcast address of every adapter).
//
// Loopback-only mode, for tests and demonstrations with the simulated controllers: the library
// sends nothing to an address outside 127.0.0.0/8, expands no broadcast, and opens only the serial
// ports the file names (never the system's). It is on when the file says LoopbackOnly=true or the
// environment variable LUMEXA_COMM_LOOPBACK is set to 1.

#include "platform/atomic_file.h"
#include "platform/small_file.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

struct CommConfig
{
    // [Network]
    bool loopbackOnly = false;
    std::uint16_t controllerPort = 6200; // where controllers listen, unless a target names a port
    std::uint16_t localPort = 0;         // the library's own UDP port; 0: any free port
    // Where a network search and a dialect-3 request without an address go: "host[:port]"
    // entries, or "broadcast" for the broadcast address of every network adapter.
    QStringList searchTargets{QStringLiteral("broadcast")};
    // Where a Wi-Fi check and a dialect-2 request go while no Wi-Fi controller is known.
    QStringList wifiTargets{QStringLiteral("broadcast")};

    // [Serial]
    // The ports searched, by name or path; empty: every serial port of the system. A port's
    // number (the program's COM number) is its place in this list, or in the system's sorted
    // list, counted from 1.
    QStringList serialPorts;
    QList<int> baudRates{115200, 57600, 38400, 19200, 9600};
    int serialAnswerWait_ms = 300; // per port and speed during a search

    // [Link]
    int resends = 3;                       // resends of an unanswered request
    int resendInterval_ms = 2000;          // 3 resends fit the program's 10-second time-out
    int firmwareResendInterval_ms = 12000; // firmware frames: the program waits 60 seconds
    int pollInterval_ms = 3000;            // how often found serial controllers are checked
    int pollMisses = 2; // unanswered checks after which a controller has vanished

    bool operator==(const CommConfig&) const = default;
};

constexpr char CommLoopbackEnvironment[] = "LUMEXA_COMM_LOOPBACK";

// <user config>/Comm.ini; empty without a usable config folder.
QString commConfigPath();
// The settings of commConfigPath(), or the defaults.
CommConfig loadCommConfig();
// A settings file holds a few short lists: nothing of this kind comes near this size.
constexpr qint64 kLargestCommConfigFile = 1024 * 1024;

// The settings of the file at `path` (defaults for what it lacks or gets wrong), with the
// environment's loopback switch applied. A file that is missing, no regular file or larger than
// kLargestCommConfigFile is not read and gives the defaults; `fault` (when given) says why, None
// when the file was read.
CommConfig loadCommConfig(const QString& path, FileReadFault* fault = nullptr);
// Writes every setting to `path`.
FileWriteResult saveCommConfig(const QString& path, const CommConfig& config);
