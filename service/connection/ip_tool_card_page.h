#pragma once

// CIpToolCardPage: the card page of the IP management tool. Like the network page it searches for
// cards and changes a card's address, but every row carries a combo box over its first cell that
// associates the card with a screen reached through a relay, and the address fields follow the
// selected row. "Setting" (and the sheet's OK) first stores every row's association; it sends the
// address change only when the reset box is ticked.
//
// The card list, the address fields, the search and the address change are CCardAddressPage's.

#include "service/connection/card_address_page.h"

#include <optional>

class CNotifyingColourCombo;

class CIpToolCardPage : public CCardAddressPage
{
public:
    explicit CIpToolCardPage(ServiceHost& host, QWidget* parent = nullptr);

    QCheckBox* resetBox() const { return m_reset; }
    // The association combo of the row now at `row`; null when it has none.
    CNotifyingColourCombo* associationCombo(int row) const;

    // Every card that a row shows takes the screen its combo names (-1 for none); that screen's
    // relay address becomes the card's IP.
    void ApplyAssociations();
    // The associations, then, with the reset box ticked, the address change of the fields.
    void OnSetting();
    // The address fields and the reset box follow the row the user selects.
    void OnItemChanged();
    // After a sort: every row gets a new combo, keeping the screen its row showed.
    void RebuildAssociationCombos();

private:
    void buildLayout();
    void FillList();
    // The combo of `row`, filled for the card's IP (the screen whose relay address it is is
    // selected, else "NoAssociation") and then set to `screen` (-1 "NoAssociation") when that
    // one is offered.
    void createAssociationCombo(int row, const QString& ip, std::optional<int> screen);
    void EnableAddressEditing(bool enabled);
    bool addressEditingEnabled() const override;
    void OnCardRowAdded(int row, const CardAddress& address) override;
    LRESULT OnChangeReply(WPARAM kind, LPARAM result);
    // The rows that show the card before its accepted change take the new addresses, and so do
    // the card and the library's way to it.
    void applyAcceptedChange();

    QCheckBox* m_reset = nullptr;
};
