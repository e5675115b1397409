#pragma once

// Conversions between text and the byte encodings that stored files use, named by their Windows
// code page numbers (1252, 936, 65001, ...). A character that cannot be converted is a failure,
// never a silent substitute.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

constexpr int kCodePageUtf8 = 65001;
constexpr int kCodePageUtf16Le = 1200;
constexpr int kCodePageUtf16Be = 1201;

// The iconv name of a code page; empty for a number we do not know.
QByteArray iconvNameOfCodePage(int codePage);
// The legacy code page of the user's locale: 936 for Chinese locales, 1252 otherwise.
int systemAnsiCodePage();

std::optional<QString> decodeFromCodePage(QByteArrayView bytes, int codePage);

// Decodes many pieces of text of one legacy code page (not UTF-8) through one converter: opening
// a converter costs far more than converting a short line, and a file can have a great many.
class LegacyDecoder
{
public:
    explicit LegacyDecoder(int codePage);
    ~LegacyDecoder();
    LegacyDecoder(const LegacyDecoder&) = delete;
    LegacyDecoder& operator=(const LegacyDecoder&) = delete;

    // The text of `bytes` on their own (no state carries over from an earlier piece); nullopt
    // when a byte of them is invalid or incomplete in the code page, or the code page is unknown.
    std::optional<QString> decode(QByteArrayView bytes);

private:
    void* m_converter = nullptr; // the iconv handle; null when the code page has none
};
// Appends the UTF-8 `bytes` to `text` as UTF-16, strictly (no broken or overlong sequence, no
// surrogate, nothing past U+10FFFF), up to an incomplete sequence at their end, which is left for
// the next piece. Returns how many bytes were taken; -1 for a broken sequence.
qsizetype appendStrictUtf8(QByteArrayView bytes, QString& text);
// Writes the UTF-16 form of `bytes` to `out` (room for bytes.size() units) when they are strict
// UTF-8 as a whole; returns the number of units written, or -1 when they are not.
qsizetype decodeStrictUtf8(QByteArrayView bytes, char16_t* out);
// The number of UTF-16 units of `bytes` when they are strict UTF-8 as a whole (as
// appendStrictUtf8 takes them, with no incomplete sequence at the end); -1 when they are not.
qsizetype strictUtf8Length(QByteArrayView bytes);
// How many bytes at the start of `bytes` are strict UTF-8, up to an incomplete sequence at their
// end (-1 for a broken sequence); `units` receives how many UTF-16 units they make. For text that
// comes in pieces.
qsizetype strictUtf8Prefix(QByteArrayView bytes, qsizetype& units);
std::optional<QByteArray> encodeToCodePage(QStringView text, int codePage);
