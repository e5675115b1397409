#include "service/service_host.h"

#include "model/project/project_document.h"
#include "service/pending_command.h"

ServiceHost::ServiceHost()
    : m_pendingCommand(
          std::make_unique<PendingCommand>([this] { return busy(); },
                                           [this](const PacketType& packet, unsigned timeout_ms) {
                                               return sendOperation(packet, timeout_ms);
                                           }))
{}

ServiceHost::~ServiceHost() = default;

CScreen* ServiceHost::selectedScreen()
{
    return document().GetScreen(selectedScreenIndex());
}

bool ServiceHost::sendOperationInTurn(const PacketType& packet, unsigned timeout_ms)
{
    return m_pendingCommand->sendInTurn(packet, timeout_ms);
}

void ServiceHost::deviceOperationEnded()
{
    m_pendingCommand->operationEnded();
}
