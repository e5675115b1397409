#pragma once

// CCommLibrary: the program's one door to its controllers. It owns every socket and serial port,
// runs its own threads (the network side and the serial side, each with an event loop), and answers
// only by messages posted to the windows it was given:
//   WM_DEVICE_EVENT (WM_USER+202)   device events 1..10 (DeviceEvent, device_records.h) to the
//                                   window of startNetworkSide / searchNetworkAgain (network and
//                                   Wi-Fi) or BeginPortThread (serial); the payload is an owned
//                                   CSerialDevice or CNetworkDevice, or the port's name (QString)
//                                   for the port events 6, 7 and 9
//   WM_DEVICE_REPLY / _REPLY2       replies to a sent packet, WM_DEVICE_DATA read-back bytes,
//   WM_MULTI_SEND_REPLY, 0x60B/0x60C  as comm/requests/reply_route.h describes
//   WM_PORT_DEVICE_LOST (+208)      a serial controller vanished (comm_messages.h)
//   WM_COMM_REPLY_CONFLICT (+212)   two controllers answered a frame differently (comm_messages.h)
//   WM_COMM_TRANSFER_TAKERS (+213)  the controllers that took a transfer sent to several
//                                   (comm_messages.h)
//   WM_CARD_ADDRESS_REPLY (+525)    a network controller's addresses (comm_messages.h)
// Where it searches and what it may reach come from its settings (comm_config.h); the wire
// traffic, and what the library checks of everything it receives, are described in
// comm/PROTOCOL.md. Every call returns at once; SendPacket and SendTransfer may be
// called from any thread, the others from the user-interface thread. A packet's reply window
// lives on the user-interface thread and exists at least until the call returns.

#include "comm/comm_config.h"
#include "comm/comm_diagnostics.h"
#include "comm/comm_messages.h"
#include "comm/device_records.h"
#include "comm/requests/transfer_chain.h"
#include "protocol/packet_type.h"

#include <QByteArray>

#include <memory>

class CCommLibraryPrivate;

class CCommLibrary
{
public:
    // With the settings of the user's "Comm.ini".
    CCommLibrary();
    explicit CCommLibrary(const CommConfig& config);
    ~CCommLibrary(); // stops and joins the library's threads
    CCommLibrary(const CCommLibrary&) = delete;
    CCommLibrary& operator=(const CCommLibrary&) = delete;

    // Replies to packets without a reply window of their own go to this window.
    void SetMainWnd(WindowHandle mainWindow);
    // Starts the network side; its device events go to `eventWindow`.
    void startNetworkSide(WindowHandle eventWindow);
    // (Re)starts the serial-port search; its device events go to `eventWindow`.
    void BeginPortThread(WindowHandle eventWindow);
    // The library's own checks of found controllers stop while the program runs a device
    // operation, and resume after it.
    void PauseNetworkThread();
    void StartNetworkThread();
    // Reopens the network side after a local adapter's address changed, and resumes.
    void reopenNetworkSide();
    // Asks the network for controllers again; device events and address replies go to `window`.
    void searchNetworkAgain(WindowHandle window);
    // Forgets the controllers of earlier searches.
    void ClearResources();
    // After a controller accepted an address change, reaches it at its new address.
    void ChangeTcpSocket(const QByteArray& currentIp, const QByteArray& newIp,
                         const QByteArray& newMac, const QByteArray& mask,
                         const QByteArray& gateway);
    // Starts a search for a controller that talks over Wi-Fi; found, it is reported to the
    // network event window.
    void searchWifi();
    int GetNetworkCount() const;
    // The adapter of that index, as GetNetworkCount last counted; an empty record for an index
    // out of range.
    NETWORK_CARD GetNetworkCard(int index) const;
    // Queues a copy of the packet; the answer arrives as a message. Without the flag, read-backs
    // are the search dialog's (answered with 0x60B / 0x60C); `firmware` marks the frames of a
    // firmware transfer, which the controller may take longer to answer.
    void SendPacket(const PacketType& packet);
    void SendPacket(const PacketType& packet, bool firmware);
    // The first frame of a transfer (`first`, as SendPacket with the flag takes it) and the frames
    // that follow it (`rest`, of the same dialect and destination): the library sends each of them
    // itself as soon as the controller accepted the frame before, and posts every reply as for
    // SendPacket. Cancelling `rest` ends the transfer (comm/requests/transfer_chain.h).
    void SendTransfer(const PacketType& first, std::shared_ptr<TransferChain> rest, bool firmware);

    // What the library turned away since it started, and the controllers it keeps; any thread.
    CommDiagnostics diagnostics() const;

private:
    void queue(const PacketType& packet, bool searchReadBack, bool firmware,
               std::shared_ptr<TransferChain> chain = nullptr);

    std::unique_ptr<CCommLibraryPrivate> d;
};
