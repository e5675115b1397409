#pragma once

// Where a screen's requests go: the one choice of a screen's controller that the send routine,
// the controller senders, the status bar and the making of new screens share.
//
// A screen reaches its controller over its medium (COMMTYPE): a serial port (dialect 0), the
// network at its own address, through a relay (1), Wi-Fi (2) or Ethernet (3). A screen whose
// medium is not set yet takes it from its controller model: serial, else Ethernet, else Wi-Fi.
// A serial screen is bound to one of the controllers found on the serial ports: the one it was
// bound to, else the first of its own model, else the first found. The binding is kept in the
// screen (not saved).

#include "comm/device_records.h"

#include <QByteArray>
#include <QString>

#include <vector>

struct ScreenInfo;

struct ScreenTarget
{
    int dialect = -1;
    int device = 0;     // dialect 0: the serial port of the bound controller
    QByteArray address; // dialect 1: the screen's own address
    QString refusalKey; // why the screen cannot be reached; empty when it can

    bool reachable() const { return refusalKey.isEmpty(); }
};

// Binds an unbound screen to a found serial controller as above; returns the port it is bound
// to, -1 while none is found.
int BindSerialController(ScreenInfo& screen, const std::vector<CPortDevice>& ports);

// The dialect of a medium: serial 0, relay 1, Wi-Fi 2, Ethernet 3; -1 for the USB disk and any
// other value.
int DialectOfMedium(int medium);

// Resolves an unset medium and binds a serial screen, then says where its requests go. Refused
// with "SerialPortIsClosed" (a serial screen without a found controller), "Relevance" (a relay
// screen without its address) or "NoControllerConnection" (a medium no request travels over).
ScreenTarget FindScreenTarget(ScreenInfo& screen, const std::vector<CPortDevice>& ports);
