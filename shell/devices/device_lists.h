#pragma once

// The controllers the communication library has found: on serial ports, on the network, and the
// latest card that talks over Wi-Fi. Changed only on the user-interface thread, by the log pane's
// device events and the serial search.

#include "comm/device_records.h"

#include <functional>
#include <vector>

class CProjectDocument;

class DeviceLists
{
public:
    // Runs after a controller was added that was not listed before (not after an update).
    void SetNewDeviceHandler(std::function<void()> handler) { m_onNewDevice = std::move(handler); }

    // Stores the device under its port: replaces the one listed with that port, else appends it
    // and runs the new-device handler. Returns true.
    bool AddPortDevice(const CSerialDevice& device);
    // Forgets the first serial controller on port `comPort` (the others keep their order); false
    // when none is listed there.
    bool RemovePortDevice(int comPort);
    // Appends a card not listed yet (same address and hardware address), with the index of the
    // first screen of `document` whose relay address is the card's address (-1 for none), runs
    // the new-device handler and returns true. A listed card takes the new values and the result
    // is false.
    bool AddNetworkDevice(const CNetworkDevice& device, const CProjectDocument* document);
    // The position of the card with that address and hardware address; networkDevices().end()
    // when none.
    std::vector<CNetworkDevice>::iterator FindNetworkDevice(const std::string& ipAddress,
                                                            const std::string& macAddress);
    // The port of the first serial controller of that model; -1 when none.
    int FindPortDevice(int cardType) const;
    // The list of the latest Wi-Fi card: emptied, then `device` appended.
    void SetLastSerialDevice(const CSerialDevice& device);

    const std::vector<CSerialDevice>& portDevices() const { return m_portDevices; }
    const std::vector<CNetworkDevice>& networkDevices() const { return m_networkDevices; }
    const std::vector<CSerialDevice>& lastSerialDevice() const { return m_lastSerialDevice; }
    // The communication pages edit the lists in place: they empty them before a search, associate
    // cards with screens, and record a new address or baud rate a controller accepted.
    std::vector<CSerialDevice>& portDevices() { return m_portDevices; }
    std::vector<CNetworkDevice>& networkDevices() { return m_networkDevices; }

private:
    std::vector<CSerialDevice> m_portDevices;
    std::vector<CNetworkDevice> m_networkDevices;
    std::vector<CSerialDevice> m_lastSerialDevice; // at most one record
    std::function<void()> m_onNewDevice;
};
