#pragma once

// The check that the controller dialogs and the screen navigator make before they send to the
// selected screen: its medium must have found a controller at all. A serial screen needs a
// controller found on a serial port, a network screen (relay or Ethernet) one found on the network;
// Wi-Fi and the other media are left to the send itself.

#include <QString>

class ServiceHost;

// "SerialPortIsClosed", "CannotFindNetWordDrive", or empty when the medium may be tried.
QString FoundControllerRefusal(int medium, bool serialFound, bool networkFound);
// The same for the selected screen; empty without a selection, which the send itself refuses.
QString FoundControllerRefusal(ServiceHost& host);
