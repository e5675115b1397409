#pragma once

// Where a screen's requests go: the choice of a screen's controller that the send routine, the
// controller senders and the status bar share, and the one the making of new screens uses.
//
// A screen reaches its controller over its medium (COMMTYPE): a serial port (dialect 0), the
// network at its own address, through a relay (1), Wi-Fi (2) or Ethernet (3). A screen whose
// medium is not set yet takes it from its controller model: serial, else Ethernet, else Wi-Fi.
// An Ethernet screen whose address (strTriIP) is that of a controller found on the network names
// that controller and reaches it alone; any other Ethernet screen's requests go to every
// controller of the network, which may be of other models.
// A serial screen is bound to one of the controllers found on the serial ports and keeps that
// binding (not saved). A request, and the status bar, bind an unbound screen to the first
// controller found; a screen being made binds only to a controller of its own model.

#include "comm/device_records.h"

#include <QByteArray>
#include <QString>

#include <vector>

struct ScreenInfo;

struct ScreenTarget
{
    int dialect = -1;
    int device = 0;     // dialect 0: the serial port of the bound controller
    QByteArray address; // dialect 1: the screen's own address; dialect 3: its named controller's
    QString refusalKey; // why the screen cannot be reached; empty when it can

    bool reachable() const { return refusalKey.isEmpty(); }
};

// For a request or the status bar: an unbound screen is bound to the first controller in
// `ports`. Returns the port the screen is bound to, -1 while none is found.
int BindFirstSerialController(ScreenInfo& screen, const std::vector<CSerialDevice>& ports);
// For a screen being made: an unbound screen is bound to the first controller in `ports` of the
// screen's model (CardType), and stays unbound when there is none. Returns the port or -1.
int BindSerialControllerOfModel(ScreenInfo& screen, const std::vector<CSerialDevice>& ports);

// The dialect of a medium: serial 0, relay 1, Wi-Fi 2, Ethernet 3; -1 for the USB disk and any
// other value.
int DialectOfMedium(int medium);

// Resolves an unset medium and binds a serial screen (BindFirstSerialController), then says
// where its requests go; `networkCards` are the controllers found on the network. Refused
// with "SerialPortIsClosed" (a serial screen without a found controller), "Relevance" (a relay
// screen without its address) or "NoControllerConnection" (a medium no request travels over).
ScreenTarget FindScreenTarget(ScreenInfo& screen, const std::vector<CSerialDevice>& ports,
                              const std::vector<CNetworkDevice>& networkCards = {});
