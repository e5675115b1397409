#pragma once

// Where a screen's requests go: the choice of a screen's controller that the send routine, the
// controller senders and the status bar share, and the one the making of new screens uses.
//
// A screen reaches its controller over its medium (COMMTYPE): a serial port (dialect 0), the
// network at its own address, through a relay (1), Wi-Fi (2) or Ethernet (3). A screen whose
// medium is not set yet takes it from its controller model: serial, else Ethernet, else Wi-Fi.
// An Ethernet screen whose address (strTriIP) is that of a controller found on the network names
// that controller and reaches it alone; any other Ethernet screen's requests go to every
// controller of the network.
// A serial screen is bound to one of the controllers found on the serial ports and keeps that
// binding (not saved): never to a controller known to be of another model.
//
// A screen's image goes only to controllers that fit the screen (controller_fit.h), one whole
// transfer each: the controller the screen names or is bound to, or, for an Ethernet screen that
// names none, every controller found on the network that fits it. Only while the program knows no
// controller of the network does the image go to every one, as the other requests do.

#include "comm/device_records.h"

#include <QByteArray>
#include <QString>

#include <span>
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

// An unbound screen is bound to the first controller in `ports` that fits it, else to the first
// that may be of its model (CardType; so that its parameters can still be sent to a controller
// that drives another size), and stays unbound when every one is of another model. A screen bound
// to a controller of another model (its model changed since) is bound anew. Returns the port the
// screen is bound to, -1 while none is.
int BindSerialControllerOfModel(ScreenInfo& screen, std::span<const CSerialDevice> ports);

// The dialect of a medium: serial 0, relay 1, Wi-Fi 2, Ethernet 3; -1 for the USB disk and any
// other value.
int DialectOfMedium(int medium);

// Resolves an unset medium and binds a serial screen (BindSerialControllerOfModel), then says
// where its requests go; `networkCards` are the controllers found on the network. Refused
// with "SerialPortIsClosed" (a serial screen without a controller of its model), "Relevance" (a
// relay screen without its address) or "NoControllerConnection" (a medium no request travels
// over).
ScreenTarget FindScreenTarget(ScreenInfo& screen, std::span<const CSerialDevice> ports,
                              std::span<const CNetworkDevice> networkCards = {});

// The controllers the program's searches found.
struct FoundControllers
{
    std::span<const CSerialDevice> ports;
    std::span<const CNetworkDevice> network;
    std::span<const CSerialDevice> wifi; // the latest controller found over Wi-Fi, if any
};

// One whole transfer of a screen's image, and the network controller that takes it when the
// program knows which: its address and ControllerSummary, for the log.
struct ImageTransferTarget
{
    ScreenTarget target;
    QString controllerAddress; // empty: the library's targets, or the serial or Wi-Fi controller
    QString controllerSummary;
};

struct ImageTargets
{
    std::vector<ImageTransferTarget> transfers; // in sending order
    QString refusalKey;                         // why nothing is sent; empty when something is
    QString refusalDetail; // the screen and the controllers found, one a line, for the user

    bool reachable() const { return refusalKey.isEmpty(); }
};

// Where the screen's image goes, after FindScreenTarget. Refused with FindScreenTarget's keys, or
// with "NoControllerFitsScreen" (its detail names the screen and the controllers found) when
// every controller the image could reach is known not to fit the screen.
ImageTargets FindImageTargets(ScreenInfo& screen, const FoundControllers& found);
