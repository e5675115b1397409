#pragma once

// The sends of the controller settings that a dialog, a page or the main frame transmits at
// once, one frame each, beside the communication pages' sends (connection_sends.h) and in their
// style. They choose their target in one of two ways:
//   - the selected screen: its controller as FindScreenTarget (screen_target.h) chooses it. Each
//     does nothing while another operation runs, tells "PleaseSelectAFile" without a selection,
//     and returns the key of why the screen cannot be reached, or the frame not built, for the
//     caller to show. Only a frame that goes out begins a device operation (10 s time-out), so
//     no refusal waits for a time-out;
//   - every known controller: the clock synchronisation and the search dialog's read-backs go
//     to the controllers found so far, without an operation and without a busy check.
// The reply goes to `replyWindow`, the main frame when null.

#include "service/sends/connection_sends.h"

#include <QDateTime>

#include <cstdint>

class QObject;
class ServiceHost;
struct BrightnessSetting;

// The selected screen's controller clock (command 0x01).
SendResult SendTimeSetting(ServiceHost& host, QObject* replyWindow, const QDateTime& localTime);
// Its brightness (0x02).
SendResult SendBrightnessSetting(ServiceHost& host, QObject* replyWindow,
                                 const BrightnessSetting& setting);
// Its timed on/off (0x03): the times of day in seconds since midnight.
SendResult SendSwitchSetting(ServiceHost& host, QObject* replyWindow, int switchOn_s,
                             int switchOff_s, bool use);
// A test pattern or screen control code (0x13/0xA4).
SendResult SendParameterCommand(ServiceHost& host, QObject* replyWindow, std::uint8_t controlCode);
// The same for a command that must not be lost, such as the steps of a scan-mode search: while
// another operation runs it waits (ServiceHost::sendOperationInTurn) instead of being dropped,
// and `sent` is false without a reason.
SendResult SendParameterCommandInTurn(ServiceHost& host, QObject* replyWindow,
                                      std::uint8_t controlCode);

// The clock of every known controller, in this order: one frame over Wi-Fi when a Wi-Fi
// controller is known, one per controller found on a serial port, and one to the network
// (dialect 3).
void SendTimeToSerialCards(ServiceHost& host, QObject* replyWindow, const QDateTime& localTime);
void SendTimeEthernet(ServiceHost& host, QObject* replyWindow, const QDateTime& localTime);
void SendTimeToWifiCards(ServiceHost& host, QObject* replyWindow, const QDateTime& localTime);
void SyncControllerClocks(ServiceHost& host, QObject* replyWindow, const QDateTime& localTime);

// The search dialog's read-backs (0x04): the serial controller on port `device`, every network
// controller, the Wi-Fi controller.
void SendFindScreen(ServiceHost& host, QObject* replyWindow, int device);
void SendFindScreenEthernet(ServiceHost& host, QObject* replyWindow);
void SendFindScreenWifi(ServiceHost& host, QObject* replyWindow);
