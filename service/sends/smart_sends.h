#pragma once

// The sends of the Smart pages, in the style of the other controller sends (connection_sends.h).
// They go to the controller the Smart settings chose, looked up by its identifier text (case
// does not matter) among the controllers found: on a serial port (dialect 0, its port) when the
// settings' medium is 0, else on the network (dialect 1, its address). Nothing is sent, and
// nothing said, while the settings have chosen none (the name "ID" or the medium -1); a
// controller that is not found gives "SmartControllerNotFound", one without an address
// "Relevance". None of them begins a device operation: the Smart pages take the answers as they
// come. The reply goes to `replyWindow`, the main frame when null.

#include "service/sends/connection_sends.h"

class QObject;
class ServiceHost;

// The controller the Smart settings chose and how it is reached.
struct SmartChoice
{
    QString name = QStringLiteral("ID"); // "ID" while none is chosen
    int medium = -1;                     // -1 none, 0 serial port, any other value network
};

// One setting (0x15/0x06): `entries` is a run of 7-byte entries; the frame carries their count
// in one byte before them ("SmartSettingTooLong" for more than a byte counts).
SendResult SendSmartParameter(ServiceHost& host, QObject* replyWindow, const SmartChoice& choice,
                              const QByteArray& entries);
// A parameter block: the announcement (0x17/0x09) with the number of 1000-byte pieces, then
// every piece (0x18/0x10) at once, in order, without waiting for replies ("SmartBlockSizeRefused"
// for an empty block and for more pieces than the announcement's 16-bit count holds).
SendResult SendSmartParameterBlock(ServiceHost& host, QObject* replyWindow,
                                   const SmartChoice& choice, const QByteArray& block);
// The controller's new name (0x16/0x07) as UTF-16 little-endian code units; the found record
// takes it too.
SendResult SendSmartFile(ServiceHost& host, QObject* replyWindow, const SmartChoice& choice,
                         const QString& text);
// Reads the Smart settings (0x19/0x11) and leaves them (0x1A/0x12).
SendResult SendSmartQuery(ServiceHost& host, QObject* replyWindow, const SmartChoice& choice);
SendResult SendSmartExit(ServiceHost& host, QObject* replyWindow, const SmartChoice& choice);
