#pragma once

// The Smart module wizard: one modal frame (CSmartWizardDlg) that shows its six pages one at a
// time, from the basic information page to the scan type page, and then runs the tracing-point
// dialog. Each Next or Prev replaces the page by a fresh one, which starts from the Smart
// settings record: nothing of an earlier page's state survives but what it stored.
//
// The controller's live Smart mode starts every time the basic information page opens; when the
// wizard ends (Cancel on that page, the close box or Escape on any page, or the end of the
// tracing dialog) it is left once for every such opening, each time with the exit packet.
//
// What each page shows, sends and stores is smart_page_rules.h; the pages (wizard_pages/) only
// show it. Every
// live command goes to the controller the record chose, with the frame as reply window.

#include "params/smart/smart_page_rules.h"
#include "params/smart/wizard_pages/smart_wizard_access.h"
#include "platform/threads/window_message.h"

#include <QDialog>

#include <functional>

class CSmartSettings;
class ParamsHost;
class QStackedWidget;
class SmartWizardPage;

class CSmartWizardDlg : public QDialog, public MessageWindow, public SmartWizardAccess
{
public:
    // How the tracing dialog ended: by its Prev (the scan type page comes back) or otherwise
    // (the wizard ends).
    enum class TracingEnd { Prev, Closed };
    using TracingRunner = std::function<TracingEnd(CSmartWizardDlg&)>;

    // Opens the basic information page, which starts the live mode.
    CSmartWizardDlg(ParamsHost& host, CSmartSettings& record, QWidget* parent = nullptr);
    ~CSmartWizardDlg() override;

    QDialog& wizardWindow() override { return *this; }
    ParamsHost& host() const override { return m_host; }
    CSmartSettings& record() const override { return m_record; }

    // Replaces the shown page by a fresh page of `step`; Tracing runs the tracing dialog.
    void open(SmartWizardStep step) override;
    SmartWizardPage* page() const { return m_page; }
    // How many times the basic information page was opened.
    int basicPagesOpened() const { return m_basicPagesOpened; }
    // Sends a batch of live commands to the chosen controller; nothing without one.
    void send(const QByteArray& batch) override;

    // Runs the tracing dialog; tests put their own.
    void setTracingRunner(TracingRunner runner) { m_runTracing = std::move(runner); }

    // Ends the wizard, leaving the live mode.
    void done(int result) override;

private:
    void runTracing();
    // The leaving commands and the exit packet, once per opened basic information page; once.
    void leaveLiveMode();

    ParamsHost& m_host;
    CSmartSettings& m_record;
    QStackedWidget* m_pages = nullptr;
    SmartWizardPage* m_page = nullptr;
    int m_basicPagesOpened = 0;
    bool m_left = false;
    TracingRunner m_runTracing;
};
