#pragma once

// CIpToolSheet: the IP management tool: the card page (CIpToolCardPage), which associates the
// cards on the network with screens and changes their addresses, and the page of this computer's
// own network adapter (CIpToolAdapterPage); or that adapter page alone. OK stores the card
// page's associations and, with its reset box ticked, sends its address change without waiting
// for the answer. Closing it, however it closes, ends a device operation its card page left
// running.

#include <QDialog>

class CIpToolCardPage;
class CIpToolAdapterPage;
class QTabWidget;
class ServiceHost;

class CIpToolSheet : public QDialog
{
public:
    CIpToolSheet(ServiceHost& host, bool withCardPage, QWidget* parent = nullptr);
    ~CIpToolSheet() override;

    void accept() override;

    QTabWidget* tabs() const { return m_tabs; }
    // Null when the sheet shows the adapter page alone.
    CIpToolCardPage* cardPage() const { return m_cards; }
    CIpToolAdapterPage* adapterPage() const { return m_adapter; }

private:
    ServiceHost& m_host;
    QTabWidget* m_tabs = nullptr;
    CIpToolCardPage* m_cards = nullptr;
    CIpToolAdapterPage* m_adapter = nullptr;
};
