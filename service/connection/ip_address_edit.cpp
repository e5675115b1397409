#include "service/connection/ip_address_edit.h"

#include "protocol/network_address_text.h"
#include "service/field_widths.h"

#include <QRegularExpressionValidator>

namespace {

constexpr int kLongestAddress = 15;

} // namespace

IpAddressEdit::IpAddressEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setMaxLength(kLongestAddress);
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,3}(\\.[0-9]{0,3}){0,3}")), this));
    fitToText(*this, widestAddressText(fontMetrics()));
}

void IpAddressEdit::SetAddress(const QString& text)
{
    if (parseDottedQuad(text))
        setText(text);
}

QString IpAddressEdit::address() const
{
    return parseDottedQuad(text()) ? text() : QString();
}
