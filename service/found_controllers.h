#pragma once

// The check that the controller dialogs and the screen navigator make before they send to the
// selected screen: its medium must have found a controller at all. A serial screen needs a
// controller found on a serial port, a network screen (relay or Ethernet) one found on the network;
// Wi-Fi and the other media are left to the send itself. And how the program names the serial port
// of a found controller.

#include <QString>

class ServiceHost;

// "SerialPortIsClosed", "CannotFindNetWordDrive", or empty when the medium may be tried.
QString FoundControllerRefusal(int medium, bool serialFound, bool networkFound);
// The same for the selected screen; empty without a selection, which the send itself refuses.
QString FoundControllerRefusal(ServiceHost& host);

// How the program names a serial port: its name (such as "/dev/ttyUSB0") when the library gave
// one, else "COM<number>".
QString serialPortLabel(int number, const QString& name);
