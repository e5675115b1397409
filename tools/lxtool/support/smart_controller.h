#pragma once

// What the commands that talk to a Smart controller share: the program's Smart sends need a
// service host, which a command-line run plays without a document, a device operation, polling
// or a log pane; the controller is found by its identifier as the Smart settings page finds it;
// and each send's replies are awaited. Meant to run beside controller-sim on loopback.

#include "tools/lxtool/support/controller_link.h"

#include "comm/comm_config.h"
#include "service/sends/smart_sends.h"

#include <memory>

class ServiceHost;

namespace lxtool {

// The service host of a command-line run over `comm`; nothing of it asks the user anything.
std::unique_ptr<ServiceHost> makeSmartServiceHost(CCommLibrary& comm);

// Searches the network, and then the serial ports, for the controller called `name` (any case);
// the Smart choice that reaches it (medium 1 or 0), or one whose send says it was not found.
SmartChoice findSmartController(ServiceHost& host, Receiver& receiver, const QString& name,
                                const CommConfig& config);

// Waits for `count` replies to what was sent to `choice`'s controller; the reason, empty when
// every one came and accepted.
QString awaitSmartReplies(Receiver& receiver, const SmartChoice& choice, int count);

} // namespace lxtool
