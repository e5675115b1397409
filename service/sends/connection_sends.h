#pragma once

// The sends of the communication pages: the network address change of a card, the serial
// controller's baud rate, and the network search. Each checks what the controller needs before
// anything leaves, begins the device operation through the host and hands the frame to the
// library; the reply comes back to `replyWindow`.

#include <QByteArray>
#include <QString>

#include <array>

class QObject;
class ServiceHost;

// How long a card may take to answer an address change, and a controller a setting.
constexpr unsigned kAddressChangeTimeout_ms = 6000;
constexpr unsigned kSettingTimeout_ms = 10000;
// What the network pages pass as the change's W2.
constexpr int kAddressChangeValue = 1;
// The baud rates a serial controller takes, by the index the controller is sent.
inline constexpr std::array<int, 5> kBaudRates = {115200, 57600, 38400, 19200, 9600};
// The index of `rate` in kBaudRates; -1 for a rate the controller does not take.
int baudRateIndex(int rate);

// What a send did: `sent`, or the language key of why not (empty when it kept silent, as it
// does while another operation runs).
struct SendResult
{
    bool sent = false;
    QString reasonKey;
};

// A card's new addresses. `previousMac` names the card (its MAC now); with `changeMac` it takes
// `newMac` too.
struct AddressChange
{
    QString ip;
    QString mask;
    QString gateway;
    QString newMac;
    QString previousMac;
    bool changeMac = false;
};

// Needs a selected screen and no running operation; every address must be a dotted quad and
// both MACs six hexadecimal pairs ("InvalidAddress", "InvalidMac" otherwise), so a half-read
// text never reaches a card. The change goes to every card of the network (dialect 3); only the
// card with the previous MAC takes it.
SendResult SendIPSetting(ServiceHost& host, QObject* replyWindow, const AddressChange& change);

// The baud rate of entry `rateIndex` (0 = 115200 ... 4 = 9600) for the selected screen's serial
// controller. Needs a selected screen ("PleaseSelectAFile", also told in a message box) on a
// serial port ("SerialMediumOnly") and a rate ("NoBaudRateSelected"). A screen not yet bound to
// a controller is bound to the first controller of its model found on a serial port
// (BindSerialControllerOfModel, screen_target.h); without one the frame is not sent
// ("SerialPortIsClosed").
SendResult SendSerialSetting(ServiceHost& host, QObject* replyWindow, int rateIndex);

// The program's own network search frame, answered to `replyWindow`; also while an operation
// runs when `force`.
void SendNetworkSearch(ServiceHost& host, QObject* replyWindow, bool force);
