#pragma once

// What the communication test makes of ping's output: the command it runs, the reply lines as
// they come, the replies and requests of the closing summary, and the verdict it shows.
// The output is read as ping writes it in the C locale.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The program and the argument list of a test of `address`: four requests, then ping ends
// by itself.
QString pingProgram();
QStringList pingArguments(const QString& address);

// The lines of `output` that are complete (ended by a line feed), without their line ends.
QStringList completePingLines(QStringView output);
// Whether `line` reports one answered request.
bool isPingReplyLine(QStringView line);

struct PingTally
{
    int replies = 0;
    int sent = 0;
    bool operator==(const PingTally&) const = default;
};
// The summary's counts; none when ping wrote no summary (an unknown host, a refused socket).
std::optional<PingTally> pingTally(QStringView output);

// The result line of a test: its language key, its colour index in the status list, and whether
// the status line shows it as an alarm (red on the button face).
struct CommVerdict
{
    QString key;
    int lineColour = 0;
    bool alarm = false;
    bool operator==(const CommVerdict&) const = default;
};
// By the share of requests answered, computed in single precision: at least 0.9 all is well,
// from 0.6 a weak link, above 0.1 a poor one, else none. No request sent counts as none.
CommVerdict commVerdict(int replies, int sent);
// The verdict of a test's whole output: by its summary, or an unexpected error without one.
CommVerdict pingVerdict(QStringView output);
