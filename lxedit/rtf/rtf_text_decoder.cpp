#include "lxedit/rtf/rtf_text_decoder.h"

#include <algorithm>

namespace {

constexpr int kWesternCodePage = 1252;

bool isAscii(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

QString RtfTextDecoder::decode(QByteArrayView bytes, int codePage, int& undecodable)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    if (auto text = decodeExactly(bytes, codePage))
        return *text;
    // Keep every character that can be read: the shortest sequence that decodes at each place.
    // A stretch that decodes whole from a character's start holds exactly those characters (no
    // character's bytes begin another's), so stretches are decoded whole where they can be: each
    // twice the last that decoded, halved while it does not, one character at a time at a place
    // where no stretch decodes.
    QString text;
    qsizetype position = 0;
    qsizetype stretch = 2 * kLongestCharacterBytes;
    while (position < bytes.size()) {
        const qsizetype length = std::min(stretch, bytes.size() - position);
        if (length > kLongestCharacterBytes) {
            if (auto piece = decodeExactly(bytes.sliced(position, length), codePage)) {
                text += *piece;
                position += length;
                stretch = 2 * length;
            } else {
                stretch = length / 2;
            }
            continue;
        }
        position += decodeOneCharacter(bytes.sliced(position), codePage, text, undecodable);
        stretch = 2 * kLongestCharacterBytes;
    }
    return text;
}

qsizetype RtfTextDecoder::decodeOneCharacter(QByteArrayView bytes, int codePage, QString& text,
                                             int& undecodable)
{
    for (qsizetype length = 1; length <= kLongestCharacterBytes && length <= bytes.size();
         ++length) {
        if (auto piece = decodeExactly(bytes.first(length), codePage)) {
            text += *piece;
            return length;
        }
    }
    text += QChar::ReplacementCharacter;
    ++undecodable;
    return 1;
}

std::optional<QString> RtfTextDecoder::decodeExactly(QByteArrayView bytes, int codePage)
{
    if (codePage == kCodePageUtf8)
        return decodeFromCodePage(bytes, codePage);
    auto& decoder = m_decoders[codePage];
    if (!decoder) {
        decoder = std::make_unique<LegacyDecoder>(codePage);
        // A code page that this system cannot convert is read as the western one, the most
        // likely meaning of a number no writer should have put there.
        if (!decoder->decode("A"))
            decoder = std::make_unique<LegacyDecoder>(kWesternCodePage);
    }
    return decoder->decode(bytes);
}

int codePageOfCharset(int charset)
{
    switch (charset) {
    case 0:
        return 1252;
    case 2:
        return 1252; // symbol fonts map their bytes one to one
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 130:
        return 1361;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return 0;
    }
}
