#pragma once

// An edit for one IPv4 address, as the card and adapter pages show them: it takes only digits
// and dots, and an address is read from it only when it is exactly a dotted quad.

#include <QLineEdit>

class IpAddressEdit : public QLineEdit
{
public:
    explicit IpAddressEdit(QWidget* parent = nullptr);

    // Shows `text` when it is a dotted quad; anything else leaves the edit as it is.
    void SetAddress(const QString& text);
    // The address shown, or an empty text when the edit holds no whole address.
    QString address() const;
};
