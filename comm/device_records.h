#pragma once

// The records of controllers that the communication library finds and of the computer's network
// adapters. They travel to the program as owned copies in the payload of WM_DEVICE_EVENT (and of
// the card address replies), never as pointers into the library.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string>

// The events of WM_DEVICE_EVENT (wParam); lParam is the port number for events 6, 7 and 9 and for
// a serial controller's 1 and 8. The payload carries the record for events 1, 2, 4, 5, 8, 10, and
// the port's name (a QString) for events 6, 7 and 9.
enum DeviceEvent : int {
    DeviceEventPortCardFound = 1,    // CSerialDevice: on a serial port, or over Wi-Fi (wifi set)
    DeviceEventNetworkCardFound = 2, // CNetworkDevice
    DeviceEventPortSearchEnded = 3,
    DeviceEventNetworkCardInBoot = 4, // CNetworkDevice, status = firmware version
    DeviceEventNetworkError = 5,      // CNetworkDevice, status = the error text
    DeviceEventPortSearchStarted = 6, // QString, the port's name
    DeviceEventPortOccupied = 7,      // QString, the port's name
    DeviceEventPortCardInBoot = 8,    // CSerialDevice
    DeviceEventPortError = 9,         // QString, the port's name
    DeviceEventWifiCardInBoot = 10,   // CSerialDevice, wifi set
};

// What every found controller reports about its screen.
struct CBaseDevice
{
    std::int32_t width = 0;     // LED dots
    std::int32_t height = 0;    // LED dots
    std::int32_t colorType = 0; // 0 one colour, 1 two colours, 2 full colour
    std::int32_t cardType = 0;  // key of the controller model table
    std::string cardId;         // the controller's identifier text
    QString cardName;           // the controller's own name
};

// A controller on a serial port, or one that talks over Wi-Fi.
struct CSerialDevice : CBaseDevice
{
    std::int32_t baudRate = 0;
    std::int32_t comPort = 0; // the port's number (comm_config.h); -1 for Wi-Fi
    QString portName;         // the port's name or path, as the library opened it; empty for Wi-Fi
    std::uint8_t wifi = 0;    // non-zero: the controller talks over Wi-Fi, not a serial port
    std::uint32_t deviceId = 0; // the device identifier that requests to it carry
};

// A controller found on the network.
struct CNetworkDevice : CBaseDevice
{
    std::string ipAddress;         // dotted quad
    std::string macAddress;        // six hex pairs separated by '-'
    std::string subnetMask;        // dotted quad
    std::string gateway;           // dotted quad
    std::string status;            // the firmware version, or the error text (network error)
    std::uint16_t port = 0;        // the controller's UDP port
    std::int32_t screenIndex = -1; // the program's screen whose relay address is this controller's
};

// One network adapter of this computer (CCommLibrary::GetNetworkCard).
struct NETWORK_CARD
{
    std::string ipAddress;
    std::string macAddress;
    std::string subnetMask;
    std::string defaultGateway;
    std::string adapterName; // the system's name of the adapter
    int dhcpEnabled = 0;     // 1 when the address is obtained automatically
};

// A network controller's answer to the search dialog's read-back request (message 0x60B).
struct NetworkReadBack
{
    QByteArray reply;   // the answer bytes
    QByteArray address; // the controller's IP address text
};
