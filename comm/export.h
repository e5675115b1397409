#pragma once

// CExport: the program's one door to its controllers. It owns every socket and serial port, runs
// its own threads, and answers only by messages posted to the windows it was given:
//   WM_DEVICE_EVENT (WM_USER+202)   device events 1..10 to the window of BeginNetWorkThread /
//                                   BeginPortThread / ThranshNetwork; the payload is an owned
//                                   CPortDevice or CNetWorkDevice (device_records.h)
//   WM_DEVICE_REPLY / _REPLY2       replies to a sent packet (protocol/packet_type.h)
//   WM_DEVICE_DATA                  read-back bytes, payload an owned QByteArray
//   WM_MULTI_SEND_REPLY             replies to the multi-screen sender's tagged requests
//   WM_USER+208                     a serial controller vanished (wParam its port)
//   WM_USER+525                     a card's address reply (payload 20 owned bytes)
// All calls are made on the user-interface thread and return at once.

#include "comm/device_records.h"
#include "protocol/packet_type.h"

#include <QByteArray>

#include <memory>

class CExportPrivate;

class CExport
{
public:
    CExport();
    ~CExport(); // stops and joins the library's threads
    CExport(const CExport&) = delete;
    CExport& operator=(const CExport&) = delete;

    // Replies to packets without a reply window of their own go to this window.
    void SetMainWnd(WindowHandle mainWindow);
    // Starts the network side; its device events go to `eventWindow`.
    void BeginNetWorkThread(WindowHandle eventWindow);
    // (Re)starts the serial-port search; its device events go to `eventWindow`.
    void BeginPortThread(WindowHandle eventWindow);
    // Polling stops while the program runs a device operation, and resumes after it.
    void PauseNetWorkThread();
    void StartNetWorkThread();
    // Restarts the network side after a local adapter's address changed.
    void StartNetWorkThreadEx();
    // Asks the network for controllers again; device events and address replies go to `window`.
    void ThranshNetwork(WindowHandle window);
    // Forgets the controllers of earlier searches.
    void ClearResources();
    // After a controller accepted an address change, reaches it at its new address.
    void ChangeTcpSocket(const QByteArray& currentIp, const QByteArray& newIp,
                         const QByteArray& newMac, const QByteArray& mask,
                         const QByteArray& gateway);
    // Starts a search for a controller that talks over Wi-Fi.
    void CheckWIFI();
    int GetNetWorkCount() const;
    // The adapter of that index; an empty record for an index out of range.
    NETWORK_CARD GetNetWorkCard(int index) const;
    // Queues the packet; the answer arrives as a message.
    void SendPacket(const PACKET_TYPE& packet);
    void SendPacket(const PACKET_TYPE& packet, bool multiScreenRequest);

private:
    std::unique_ptr<CExportPrivate> d;
};

// A serial controller stopped answering: wParam its port number, lParam 0.
constexpr MessageId WM_PORT_DEVICE_LOST = WM_USER + 208;
// A card's address reply: payload 20 owned bytes (MAC, 2 unused, IP, mask, gateway).
constexpr MessageId WM_CARD_ADDRESS_REPLY = WM_USER + 525;
