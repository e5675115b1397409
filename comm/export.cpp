#include "comm/export.h"

// The first cut of the library: it accepts every call and answers nothing yet.
class CExportPrivate
{
};

CExport::CExport() : d(std::make_unique<CExportPrivate>()) {}
CExport::~CExport() = default;

void CExport::SetMainWnd(WindowHandle) {}
void CExport::BeginNetWorkThread(WindowHandle) {}
void CExport::BeginPortThread(WindowHandle) {}
void CExport::PauseNetWorkThread() {}
void CExport::StartNetWorkThread() {}
void CExport::StartNetWorkThreadEx() {}
void CExport::ThranshNetwork(WindowHandle) {}
void CExport::ClearResources() {}
void CExport::ChangeTcpSocket(const QByteArray&, const QByteArray&, const QByteArray&,
                              const QByteArray&, const QByteArray&)
{
}
void CExport::CheckWIFI() {}
int CExport::GetNetWorkCount() const
{
    return 0;
}
NETWORK_CARD CExport::GetNetWorkCard(int) const
{
    return {};
}
void CExport::SendPacket(const PACKET_TYPE&) {}
void CExport::SendPacket(const PACKET_TYPE&, bool) {}
