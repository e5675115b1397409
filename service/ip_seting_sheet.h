#pragma once

// CIPSetingSheet: the IP management tool: the card page (CIPSetingPage), which associates the
// cards on the network with screens and changes their addresses, and the page of this computer's
// own network adapter (CSetingLoaclIPPage); or that adapter page alone. OK stores the card
// page's associations and, with its reset box ticked, sends its address change without waiting
// for the answer. Closing it, however it closes, ends a device operation its card page left
// running.

#include <QDialog>

class CIPSetingPage;
class CSetingLoaclIPPage;
class QTabWidget;
class ServiceHost;

class CIPSetingSheet : public QDialog
{
public:
    CIPSetingSheet(ServiceHost& host, bool withCardPage, QWidget* parent = nullptr);
    ~CIPSetingSheet() override;

    void accept() override;

    QTabWidget* tabs() const { return m_tabs; }
    // Null when the sheet shows the adapter page alone.
    CIPSetingPage* cardPage() const { return m_cards; }
    CSetingLoaclIPPage* adapterPage() const { return m_adapter; }

private:
    ServiceHost& m_host;
    QTabWidget* m_tabs = nullptr;
    CIPSetingPage* m_cards = nullptr;
    CSetingLoaclIPPage* m_adapter = nullptr;
};
