#pragma once

// SmartWizardAccess: what a page of the Smart module wizard reaches of the wizard: its window,
// the host, the Smart settings record, the live commands it sends and the step it opens next. The
// wizard implements it; a page never sees the rest of it.

#include "params/smart/smart_page_rules.h"

class CSmartSettings;
class ParamsHost;
class QByteArray;
class QDialog;

class SmartWizardAccess
{
public:
    virtual ~SmartWizardAccess() = default;

    // The wizard's window: the pages' parent, titled by the shown page.
    virtual QDialog& wizardWindow() = 0;
    virtual ParamsHost& host() const = 0;
    virtual CSmartSettings& record() const = 0;
    // Replaces the shown page by a fresh page of `step`; Tracing runs the tracing dialog.
    virtual void open(SmartWizardStep step) = 0;
    // Sends a batch of live commands to the chosen controller; nothing without one.
    virtual void send(const QByteArray& batch) = 0;
};
