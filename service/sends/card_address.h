#pragma once

// The addresses of a network card as the card pages list and edit them, read from the library's
// address replies and records, and the hardware address texts the pages make and check. No
// widgets; the pages and the tests call these.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

struct CNetworkDevice;

// Texts in the form the card list shows: MAC as six upper-case hexadecimal pairs joined by "-",
// the others dotted decimal.
struct CardAddress
{
    QString mac;
    QString ip;
    QString mask;
    QString gateway;
};

// The bytes of a card address reply: MAC (6), 2 unused, IP, mask, gateway (4 each).
constexpr int kCardAddressReplyBytes = 20;
// The MAC a page shows until it knows a card's own.
inline constexpr char16_t kNoMacText[] = u"00-00-00-00-00-00";

// The addresses of a reply; nullopt for one shorter than kCardAddressReplyBytes, which a card
// never sends whole.
std::optional<CardAddress> parseCardAddressReply(const QByteArray& bytes);
CardAddress cardAddressOf(const CNetworkDevice& card);

// True for exactly six hexadecimal pairs (either case) at offsets 0, 3, ..., 15 with a "-" or
// ":" between them: the only MAC texts a card can be sent.
bool isMacText(const QString& text);

// A locally made MAC "60-00-G1-G2-G3-G4": each group is the first two upper-case hexadecimal
// digits of one value 0..32767 that `nextValue` draws, a value below 16 padded with a zero.
QString randomMacText(const std::function<int()>& nextValue);

// Whether `card` is the one a row shows: the same MAC and IP texts, ignoring case.
bool isSameCard(const CNetworkDevice& card, const QString& mac, const QString& ip);
