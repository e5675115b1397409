#pragma once

// What the basic and advanced pages share: sending the wizard's parameters to the selected
// screen's controller, and showing the controller's answer.

#include <QString>

class CColourLabel;
class ParamWizardAccess;
class ParamsHost;
class QObject;
struct WindowMessage;

// The parameter block goes out as operation 13 with `replyWindow` taking the answer; then the
// edited screen takes the parameters, whatever the send did.
void SendScreenParams(ParamWizardAccess& wizard, QObject* replyWindow);

// A reply to a page's command: its text in green in `status`, and the page, which owned the
// operation, ends it (unless the main frame already did, for an answer that did not come).
void ShowParamsReply(ParamsHost& host, CColourLabel& status, const WindowMessage& reply);

// A page's own news in `status`: the local time, then the text of `key`, in green for a success
// and in red otherwise.
void ShowParamsStatus(CColourLabel& status, const QString& key, bool success);
// `text` (which begins with its time) in `status`, in green for a success and in red otherwise.
void ShowParamsText(CColourLabel& status, const QString& text, bool success);

// Why no command can reach the selected screen's controller (a language key): no screen, or no
// controller found on its medium; empty when one may.
QString ControllerRefusal(ParamsHost& host);
