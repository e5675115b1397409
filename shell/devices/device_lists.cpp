#include "shell/devices/device_lists.h"

#include "model/project/project_document.h"

#include <algorithm>

bool DeviceLists::AddPortDevice(const CSerialDevice& device)
{
    const auto listed =
        std::find_if(m_portDevices.begin(), m_portDevices.end(),
                     [&](const CSerialDevice& d) { return d.comPort == device.comPort; });
    if (listed != m_portDevices.end()) {
        *listed = device;
        return true;
    }
    m_portDevices.push_back(device);
    if (m_onNewDevice)
        m_onNewDevice();
    return true;
}

bool DeviceLists::RemovePortDevice(int comPort)
{
    const auto listed = std::find_if(m_portDevices.begin(), m_portDevices.end(),
                                     [&](const CSerialDevice& d) { return d.comPort == comPort; });
    if (listed == m_portDevices.end())
        return false;
    m_portDevices.erase(listed);
    return true;
}

bool DeviceLists::AddNetworkDevice(const CNetworkDevice& device, const CProjectDocument* document)
{
    const auto listed = FindNetworkDevice(device.ipAddress, device.macAddress);
    if (listed != m_networkDevices.end()) {
        const int screenIndex = listed->screenIndex;
        *listed = device;
        listed->screenIndex = screenIndex;
        return false;
    }
    CNetworkDevice added = device;
    added.screenIndex = -1;
    for (int i = 0; document && i < document->GetScreenCount(); ++i) {
        if (document->GetScreen(i)->controllerAddress.toStdString() == device.ipAddress) {
            added.screenIndex = i;
            break;
        }
    }
    m_networkDevices.push_back(std::move(added));
    if (m_onNewDevice)
        m_onNewDevice();
    return true;
}

std::vector<CNetworkDevice>::iterator DeviceLists::FindNetworkDevice(const std::string& ipAddress,
                                                                     const std::string& macAddress)
{
    return std::find_if(m_networkDevices.begin(), m_networkDevices.end(),
                        [&](const CNetworkDevice& d) {
                            return d.ipAddress == ipAddress && d.macAddress == macAddress;
                        });
}

int DeviceLists::FindPortDevice(int cardType) const
{
    for (const CSerialDevice& device : m_portDevices) {
        if (device.cardType == cardType)
            return device.comPort;
    }
    return -1;
}

void DeviceLists::SetLastSerialDevice(const CSerialDevice& device)
{
    m_lastSerialDevice.clear();
    m_lastSerialDevice.push_back(device);
}
