#pragma once

// The part every page of the Smart module wizard shares: the wizard it reaches through
// SmartWizardAccess, the record, the Prev and Next buttons, and how a step's outcome is followed.
// What each page shows, sends and stores is smart_page_rules.h; the pages only show it.

#include "params/smart/smart_page_rules.h"
#include "platform/threads/window_message.h"

#include <QWidget>

class QHBoxLayout;
class QLayout;
class QPushButton;
class QWidget;
class CSmartSettings;
class SmartWizardAccess;

// What a page has in common: the frame, the record, and how it leaves.
class SmartWizardPage : public QWidget, public MessageWindow
{
public:
    explicit SmartWizardPage(SmartWizardAccess& wizard);

    virtual SmartWizardStep step() const = 0;
    virtual void OnNext() = 0;
    // The first page has none.
    virtual void OnPrev() {}

    QPushButton* nextButton() const { return m_next; }
    QPushButton* prevButton() const { return m_prev; }

protected:
    // The page's Prev (when `withPrev`) and Next buttons under its content; the row they are in.
    QHBoxLayout* addButtons(QLayout* content, bool withPrev);
    // Sends the batches, then shows the refusal or opens the page the outcome leads to.
    void follow(const SmartStepOutcome& outcome);
    void send(const QByteArray& batch);
    virtual void relabel() = 0;
    // Called once the subclass has built its controls: labels them now and on a language change.
    void startLabelling();
    // A button that Enter in a field of the page does not press.
    static QPushButton* makeWizardButton(QWidget* parent);

    SmartWizardAccess& m_wizard;
    CSmartSettings& m_record;
    QPushButton* m_prev = nullptr;
    QPushButton* m_next = nullptr;
};
