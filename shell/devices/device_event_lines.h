#pragma once

// The log lines that tell what the communication library found, built from the current
// language's texts. Device lines carry no time.

#include "comm/device_records.h"
#include "service/found_controllers.h"

#include <QString>

// "<COM>:<port label>,<Baudrate>:<baud rate>"
QString portDeviceLine(const CSerialDevice& device);
// "<CommunicationMode>:WIFI"
QString wifiDeviceLine();
// "<IPAddress>:<address>,<MACAddress>:<hardware address>"
QString addressDeviceLine(const CNetworkDevice& device);
// "<CardNumber>:<model name of the card type>"
QString cardNumberDeviceLine(const CBaseDevice& device);
// "<ScreenSize>:<width> X <height>"
QString sizeDeviceLine(const CBaseDevice& device);
// "<CradID>:<card id>"
QString idDeviceLine(const CBaseDevice& device);
// "<CradName>:<card name>"
QString nameDeviceLine(const CBaseDevice& device);
// "<ScreenColor>: <entry of the colour list for the colour type>", or the bare
// "<ScreenColor>" when the list has no entry for it.
QString colourDeviceLine(const CBaseDevice& device);
