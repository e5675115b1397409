#pragma once

// What the controller search found: one entry per read-back answer, in arrival order, and what
// the search dialog makes of it: the row it lists and the screen it loads. No widgets, so that a
// test reaches every rule without the dialog.

#include "comm/device_records.h"
#include "model/project/screen_info.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

struct FoundScreenEntry
{
    enum Kind { Serial = 0, Network = 1, Wifi = 2 };

    QByteArray reply; // the controller's stored screen parameter block ("HS" ...)
    int kind = Serial;
    // Serial: the port number as decimal text; network: the controller's IP address text; Wi-Fi:
    // "-1" (the answer carries no port).
    QByteArray address;
};

// The entry of a serial or Wi-Fi answer (port -1 is Wi-Fi), and of a network answer.
FoundScreenEntry portEntry(const QByteArray& reply, int port);
FoundScreenEntry networkEntry(const QByteArray& reply, const QByteArray& address);

// The texts of one list row. A reply that does not parse leaves colour and size empty.
struct FoundScreenRow
{
    QString connection; // the port's name (as the log names it), "WIFI", or the IP address
    QString colour;     // empty for a colour type outside the colour list's first three
    QString size;       // "<width> X <height>"
};
// `ports` are the controllers found on serial ports, which give a port its system name.
FoundScreenRow foundScreenRow(const FoundScreenEntry& entry,
                              const std::vector<CSerialDevice>& ports);

// The screen an entry becomes: the parsed parameters with the medium and address that reach the
// controller again. A serial screen is bound to the port that answered; a Wi-Fi screen gets the
// Wi-Fi medium and no relay address, since a relay address of "-1" would send every later
// request nowhere. Nullopt for a reply that does not parse.
struct ScreenToLoad
{
    ScreenInfo params;
    int medium = -1;
};
std::optional<ScreenToLoad> screenToLoad(const FoundScreenEntry& entry);

// Which rows Load takes, from the selected rows and the listed row count: the selection in
// ascending order; with nothing selected the only row, or nullopt (the user must choose) when
// there are several.
std::optional<std::vector<int>> rowsToLoad(std::vector<int> selectedRows, int rowCount);
