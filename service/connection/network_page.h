#pragma once

// CNetworkPage: the "Ethernet" page of the communication settings. It chooses how the
// selected screen's controller is reached over the network: "Simplify" (the program finds the
// card itself; medium 3) or "CustomizeIP" (the screen keeps the card's address and mask; medium
// 2). In custom-IP mode it searches for cards, associates one with the selected screen, and
// changes a card's address (and MAC) through a device operation whose reply comes back here.
//
// The card list, the address fields, the search and the address change are CCardAddressPage's.

#include "service/connection/card_address_page.h"

class CColourLabel;
class QLabel;
class QRadioButton;

class CNetworkPage : public CCardAddressPage
{
public:
    static constexpr int kSimplifyMode = 0;
    static constexpr int kCustomIpMode = 1;

    explicit CNetworkPage(ServiceHost& host, QWidget* parent = nullptr);

    int mode() const;
    // Shows the controls of `mode`.
    void SetMode(int mode);
    // The selected screen takes the first selected row's card: its relay address becomes the
    // card's IP, the card takes the screen's index, and the card the screen had lets it go.
    // Nothing while a device operation runs or without a selected screen.
    void OnAssociate();
    // Sends the address change of the fields.
    void OnSetting();
    // OK of the sheet: the medium of the mode, and in custom-IP mode the relay address and mask.
    void SaveToScreen();

    QWidget* customIpControls() const { return m_customIp; }
    QLabel* simplifyInfo() const { return m_simplifyInfo; }
    QPushButton* associateButton() const { return m_associate; }

private:
    void buildLayout();
    // One row per found card; the card of the selected screen (else the screen's own relay
    // address) fills the fields.
    void FillList();
    LRESULT OnChangeReply(WPARAM kind, LPARAM result);

    QRadioButton* m_simplify = nullptr;
    QRadioButton* m_customIpRadio = nullptr;
    QLabel* m_simplifyInfo = nullptr;
    QWidget* m_customIp = nullptr;
    QPushButton* m_associate = nullptr;
    CColourLabel* m_help = nullptr;
};
