#pragma once

// CCardAddressPage: what the two card pages share, the network page of the communication
// settings (CNetworkPage) and the card page of the IP management tool (CIpToolCardPage). It
// lists the cards a search finds, shows one card's addresses for editing, makes a random MAC and
// sends the address change. While it exists the main frame's periodic search and automatic
// clock setting stay off: the page owns the network.
//
// The search: the library forgets its cards, the list is emptied, every card answers with its
// addresses (WM_CARD_ADDRESS_REPLY, a row each, without a duplicate check), and after
// ServiceTimings::searchEnd_ms the status says the search is complete; meanwhile dots count up
// from none to four, one string shared by every card page.
//
// The page belongs to its sheet; the host and the library outlive it.

#include "platform/threads/window_message.h"
#include "service/sends/card_address.h"
#include "service/sends/connection_sends.h"

#include <QColor>
#include <QWidget>

#include <functional>

class CColourList;
class CColourLabel;
class IpAddressEdit;
class QCheckBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class ServiceHost;

class CCardAddressPage : public QWidget, public MessageWindow
{
public:
    static constexpr int kSearchEndTimer = 2;
    static constexpr int kSearchDotsTimer = 3;
    // The reply kind of an address change.
    static constexpr int kAddressChangeKind = 0x0E;

    ~CCardAddressPage() override;

    // Starts a card search; nothing while a device operation runs.
    void OnScan();
    // The MAC text becomes a new random one (`nextValue` draws values 0..32767); the MAC it
    // replaces stays the previous one, which names the card.
    void OnRandomMac(const std::function<int()>& nextValue);
    void OnRandomMac();
    // The random-MAC button follows the MAC box.
    void OnMacCheck();

    // The dots of a running search, shared by every card page.
    static QString& searchDots();

    CColourList* cardList() const { return m_list; }
    CColourLabel* statusLine() const { return m_status; }
    IpAddressEdit* ipEdit() const { return m_ip; }
    IpAddressEdit* maskEdit() const { return m_mask; }
    IpAddressEdit* gatewayEdit() const { return m_gateway; }
    QLineEdit* macEdit() const { return m_mac; }
    QCheckBox* macBox() const { return m_macBox; }
    QPushButton* randomMacButton() const { return m_randomMac; }
    QPushButton* scanButton() const { return m_scan; }
    QPushButton* settingButton() const { return m_setting; }
    QString previousMac() const { return m_previousMac; }
    QString currentCardIp() const { return m_currentCardIp; }
    int selectedRow() const { return m_selectedRow; }

    // The background of the status line's texts.
    enum class StatusBackground { White, ButtonFace };
    // What the list's first cell shows a row's association with: a text, or a combo box over it.
    enum class AssociationCell { Text, Combo };

protected:
    // The list's columns are as wide as their headings and their widest contents: a screen's
    // name (or "NoAssociation"), a MAC and addresses.
    CCardAddressPage(ServiceHost& host, StatusBackground background, AssociationCell association,
                     QWidget* parent);

    // Shows a card's addresses: each dotted quad that reads replaces its field; the MAC becomes
    // the MAC text and the previous MAC, the IP the current card IP.
    void SetAddressFields(const CardAddress& address);
    // The rows of a card's addresses: IP, mask, gateway, and the MAC box with its field and the
    // random-MAC button.
    void addAddressRows(QFormLayout& fields);
    // Whether the random-MAC button may be used besides the MAC box.
    virtual bool addressEditingEnabled() const { return true; }
    // Appends a row for a card: association by the first screen whose relay address is its IP
    // (black), else "NoAssociation" (red).
    int appendCardRow(const CardAddress& address);
    virtual void OnCardRowAdded(int row, const CardAddress& address);
    // The change as the fields show it now.
    AddressChange changeFromFields() const;
    // The MAC a card has after an accepted change.
    QString macAfterChange(const AddressChange& change) const;
    // Shows "PleaseWait" and sends the change; a refused text is shown in red.
    void sendAddressChange();
    // A reply other than the time-out's ends the operation (the main frame ended that one).
    void finishOperation(int kind);
    void showStatus(const QString& text, const QColor& colour);
    void showTimedStatus(const QString& key, const QColor& colour);
    void OnTimer(int id) override;

    ServiceHost& m_host;
    QColor m_statusBackground;
    CColourList* m_list = nullptr;
    CColourLabel* m_status = nullptr;
    IpAddressEdit* m_ip = nullptr;
    IpAddressEdit* m_mask = nullptr;
    IpAddressEdit* m_gateway = nullptr;
    QLineEdit* m_mac = nullptr;
    QCheckBox* m_macBox = nullptr;
    QPushButton* m_randomMac = nullptr;
    QPushButton* m_scan = nullptr;
    QPushButton* m_setting = nullptr;
    QString m_previousMac;
    QString m_currentCardIp;
    int m_selectedRow = -1;

private:
    void fitListColumns(AssociationCell association);
    LRESULT OnCardAddress(const WindowMessage& message);
    LRESULT OnCardFound(const WindowMessage& message);
    LRESULT OnDeviceEvent(const WindowMessage& message);
};
