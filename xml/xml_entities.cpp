#include "xml/xml_entities.h"

#include "xml/xml_tokenizer.h"
#include "platform/code_page.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

struct NamedReference
{
    const char* name;
    char16_t value;
};

// The character entities of HTML 4.01 and "apos", sorted by name in code-unit order.
constexpr NamedReference kNamedReferences[] = {
    {"AElig", 198},    {"Aacute", 193},  {"Acirc", 194},   {"Agrave", 192},  {"Alpha", 913},
    {"Aring", 197},    {"Atilde", 195},  {"Auml", 196},    {"Beta", 914},    {"Ccedil", 199},
    {"Chi", 935},      {"Dagger", 8225}, {"Delta", 916},   {"ETH", 208},     {"Eacute", 201},
    {"Ecirc", 202},    {"Egrave", 200},  {"Epsilon", 917}, {"Eta", 919},     {"Euml", 203},
    {"Gamma", 915},    {"Iacute", 205},  {"Icirc", 206},   {"Igrave", 204},  {"Iota", 921},
    {"Iuml", 207},     {"Kappa", 922},   {"Lambda", 923},  {"Mu", 924},      {"Ntilde", 209},
    {"Nu", 925},       {"OElig", 338},   {"Oacute", 211},  {"Ocirc", 212},   {"Ograve", 210},
    {"Omega", 937},    {"Omicron", 927}, {"Oslash", 216},  {"Otilde", 213},  {"Ouml", 214},
    {"Phi", 934},      {"Pi", 928},      {"Prime", 8243},  {"Psi", 936},     {"Rho", 929},
    {"Scaron", 352},   {"Sigma", 931},   {"THORN", 222},   {"Tau", 932},     {"Theta", 920},
    {"Uacute", 218},   {"Ucirc", 219},   {"Ugrave", 217},  {"Upsilon", 933}, {"Uuml", 220},
    {"Xi", 926},       {"Yacute", 221},  {"Yuml", 376},    {"Zeta", 918},    {"aacute", 225},
    {"acirc", 226},    {"acute", 180},   {"aelig", 230},   {"agrave", 224},  {"alefsym", 8501},
    {"alpha", 945},    {"amp", 38},      {"and", 8743},    {"ang", 8736},    {"apos", 39},
    {"aring", 229},    {"asymp", 8776},  {"atilde", 227},  {"auml", 228},    {"bdquo", 8222},
    {"beta", 946},     {"brvbar", 166},  {"bull", 8226},   {"cap", 8745},    {"ccedil", 231},
    {"cedil", 184},    {"cent", 162},    {"chi", 967},     {"circ", 710},    {"clubs", 9827},
    {"cong", 8773},    {"copy", 169},    {"crarr", 8629},  {"cup", 8746},    {"curren", 164},
    {"dArr", 8659},    {"dagger", 8224}, {"darr", 8595},   {"deg", 176},     {"delta", 948},
    {"diams", 9830},   {"divide", 247},  {"eacute", 233},  {"ecirc", 234},   {"egrave", 232},
    {"empty", 8709},   {"emsp", 8195},   {"ensp", 8194},   {"epsilon", 949}, {"equiv", 8801},
    {"eta", 951},      {"eth", 240},     {"euml", 235},    {"euro", 8364},   {"exist", 8707},
    {"fnof", 402},     {"forall", 8704}, {"frac12", 189},  {"frac14", 188},  {"frac34", 190},
    {"frasl", 8260},   {"gamma", 947},   {"ge", 8805},     {"gt", 62},       {"hArr", 8660},
    {"harr", 8596},    {"hearts", 9829}, {"hellip", 8230}, {"iacute", 237},  {"icirc", 238},
    {"iexcl", 161},    {"igrave", 236},  {"image", 8465},  {"infin", 8734},  {"int", 8747},
    {"iota", 953},     {"iquest", 191},  {"isin", 8712},   {"iuml", 239},    {"kappa", 954},
    {"lArr", 8656},    {"lambda", 955},  {"lang", 9001},   {"laquo", 171},   {"larr", 8592},
    {"lceil", 8968},   {"ldquo", 8220},  {"le", 8804},     {"lfloor", 8970}, {"lowast", 8727},
    {"loz", 9674},     {"lrm", 8206},    {"lsaquo", 8249}, {"lsquo", 8216},  {"lt", 60},
    {"macr", 175},     {"mdash", 8212},  {"micro", 181},   {"middot", 183},  {"minus", 8722},
    {"mu", 956},       {"nabla", 8711},  {"nbsp", 160},    {"ndash", 8211},  {"ne", 8800},
    {"ni", 8715},      {"not", 172},     {"notin", 8713},  {"nsub", 8836},   {"ntilde", 241},
    {"nu", 957},       {"oacute", 243},  {"ocirc", 244},   {"oelig", 339},   {"ograve", 242},
    {"oline", 8254},   {"omega", 969},   {"omicron", 959}, {"oplus", 8853},  {"or", 8744},
    {"ordf", 170},     {"ordm", 186},    {"oslash", 248},  {"otilde", 245},  {"otimes", 8855},
    {"ouml", 246},     {"para", 182},    {"part", 8706},   {"permil", 8240}, {"perp", 8869},
    {"phi", 966},      {"pi", 960},      {"piv", 982},     {"plusmn", 177},  {"pound", 163},
    {"prime", 8242},   {"prod", 8719},   {"prop", 8733},   {"psi", 968},     {"quot", 34},
    {"rArr", 8658},    {"radic", 8730},  {"rang", 9002},   {"raquo", 187},   {"rarr", 8594},
    {"rceil", 8969},   {"rdquo", 8221},  {"real", 8476},   {"reg", 174},     {"rfloor", 8971},
    {"rho", 961},      {"rlm", 8207},    {"rsaquo", 8250}, {"rsquo", 8217},  {"sbquo", 8218},
    {"scaron", 353},   {"sdot", 8901},   {"sect", 167},    {"shy", 173},     {"sigma", 963},
    {"sigmaf", 962},   {"sim", 8764},    {"spades", 9824}, {"sub", 8834},    {"sube", 8838},
    {"sum", 8721},     {"sup", 8835},    {"sup1", 185},    {"sup2", 178},    {"sup3", 179},
    {"supe", 8839},    {"szlig", 223},   {"tau", 964},     {"there4", 8756}, {"theta", 952},
    {"thetasym", 977}, {"thinsp", 8201}, {"thorn", 254},   {"tilde", 732},   {"times", 215},
    {"trade", 8482},   {"uArr", 8657},   {"uacute", 250},  {"uarr", 8593},   {"ucirc", 251},
    {"ugrave", 249},   {"uml", 168},     {"upsih", 978},   {"upsilon", 965}, {"uuml", 252},
    {"weierp", 8472},  {"xi", 958},      {"yacute", 253},  {"yen", 165},     {"yuml", 255},
    {"zeta", 950},     {"zwj", 8205},    {"zwnj", 8204},
};

// The longest name of the table is 8 characters; a ';' further away ends no reference.
constexpr int kMaxReferenceNameLength = 9;
constexpr char32_t kLastCodePoint = 0x10FFFF;

template<typename Unit> std::optional<char16_t> lookUpNamedReference(XmlUnits<Unit> name)
{
    char ascii[kMaxReferenceNameLength + 1] = {};
    for (size_t i = 0; i < name.size(); ++i) {
        const char16_t c = name[i];
        if (c >= 0x80)
            return std::nullopt;
        ascii[i] = char(c);
    }
    // The references that escaping writes are nearly all that stored files hold.
    const std::string_view key(ascii, name.size());
    if (key == "amp")
        return u'&';
    if (key == "lt")
        return u'<';
    if (key == "gt")
        return u'>';
    if (key == "quot")
        return u'"';
    const auto* end = std::end(kNamedReferences);
    const auto* found = std::lower_bound(std::begin(kNamedReferences), end, ascii,
                                         [](const NamedReference& entry, const char* key) {
                                             return std::strcmp(entry.name, key) < 0;
                                         });
    if (found == end || std::strcmp(found->name, ascii) != 0)
        return std::nullopt;
    return found->value;
}

// Writes text as it is, in UTF-16, at `out` and returns the end; UTF-8 units must be valid UTF-8.
char16_t* copyUnits(char16_t* out, XmlUnits<char16_t> units)
{
    return std::copy(units.begin(), units.end(), out);
}
char16_t* copyUnits(char16_t* out, XmlUnits<char8_t> units)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(units.data()),
                               qsizetype(units.size()));
    return out + std::max<qsizetype>(0, decodeStrictUtf8(bytes, out));
}

int digitValue(char16_t c, int base)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (base == 16 && c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (base == 16 && c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Decodes the reference that starts with the '&' at raw[at]: writes its character at `out` (and
// moves `out` past it) and returns the length of the reference, or returns 0 when no valid
// reference starts there.
template<typename Unit> qsizetype decodeReference(char16_t*& out, XmlUnits<Unit> raw, qsizetype at)
{
    const qsizetype size = qsizetype(raw.size());
    if (at + 1 < size && raw[at + 1] == u'#') {
        int base = 10;
        qsizetype digits = at + 2;
        if (digits < size && raw[digits] == u'x') {
            base = 16;
            ++digits;
        }
        char32_t value = 0;
        qsizetype i = digits;
        for (; i < size; ++i) {
            const int digit = digitValue(raw[i], base);
            if (digit < 0)
                break;
            value = value * char32_t(base) + char32_t(digit);
            if (value > kLastCodePoint)
                return 0;
        }
        // A reference needs digits and a ';'; NUL and the surrogate range name no character.
        if (i == digits || i >= size || raw[i] != u';' || value == 0 ||
            (value >= 0xD800 && value <= 0xDFFF))
            return 0;
        if (value >= 0x10000) {
            *out++ = QChar::highSurrogate(value);
            *out++ = QChar::lowSurrogate(value);
        } else {
            *out++ = char16_t(value);
        }
        return i + 1 - at;
    }
    const qsizetype limit = std::min(size, at + 1 + kMaxReferenceNameLength + 1);
    for (qsizetype i = at + 1; i < limit; ++i) {
        if (raw[i] != u';')
            continue;
        if (i == at + 1)
            return 0;
        const auto value = lookUpNamedReference(raw.substr(size_t(at) + 1, size_t(i - at - 1)));
        if (!value)
            return 0;
        *out++ = *value;
        return i + 1 - at;
    }
    return 0;
}

// Writes the decoded `raw` at `out` and returns the end. No reference is shorter than the
// character it stands for, and no UTF-8 character than its UTF-16 form: raw.size() units are
// room enough.
template<typename Unit> char16_t* decodeXmlInto(char16_t* out, XmlUnits<Unit> raw)
{
    qsizetype copiedUpTo = 0;
    for (qsizetype at = findFirstOf<u'&'>(raw); at < qsizetype(raw.size());
         at = findFirstOf<u'&'>(raw, at + 1)) {
        out = copyUnits(out, raw.substr(size_t(copiedUpTo), size_t(at - copiedUpTo)));
        const qsizetype length = decodeReference(out, raw, at);
        if (length == 0) {
            *out++ = u'&';
            copiedUpTo = at + 1;
        } else {
            copiedUpTo = at + length;
            at += length - 1;
        }
    }
    return copyUnits(out, raw.substr(size_t(copiedUpTo)));
}

} // namespace

void appendXmlDecoded(QString& out, QStringView raw)
{
    const qsizetype before = out.size();
    out.resize(before + raw.size());
    char16_t* const begin = reinterpret_cast<char16_t*>(out.data());
    out.truncate(decodeXmlInto(begin + before, xmlUnits(raw)) - begin);
}

namespace {

// Content with markup in it: its text runs decoded, the insides of its CDATA sections as they are.
QString decodeMarkedUpContent(QStringView content)
{
    QString data;
    XmlTokenizer tokenizer(content);
    for (XmlToken token = tokenizer.next(); token.kind != XmlTokenKind::End;
         token = tokenizer.next()) {
        const QStringView raw = content.sliced(token.start, token.length);
        if (token.kind == XmlTokenKind::Text) {
            if (!isXmlWhitespaceOnly(raw))
                appendXmlDecoded(data, raw);
        } else if (token.kind == XmlTokenKind::CDataSection) {
            const int inside = std::min<int>(9, token.length);
            const int closing = token.unterminated ? 0 : 3;
            data += raw.sliced(inside, std::max(0, token.length - inside - closing));
        } else if (token.kind == XmlTokenKind::BadMarkup) {
            data += raw; // a '<' that begins no markup is text after all
        }
    }
    return data;
}

} // namespace

template<typename Unit> QString decodeXmlEntities(XmlUnits<Unit> raw)
{
    QString out(qsizetype(raw.size()), Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(out.data());
    out.truncate(decodeXmlInto(begin, raw) - begin);
    // Text of many multi-byte characters gives back the room it did not use.
    if (out.size() < qsizetype(raw.size()) / 4 * 3)
        out.squeeze();
    return out;
}

template<typename Unit> QString decodeXmlContent(XmlUnits<Unit> content)
{
    if (findFirstOf<u'<'>(content) == qsizetype(content.size()))
        return decodeXmlEntities(content);
    // Rare: markup is scanned in the UTF-16 text, whatever the text was read from.
    return decodeMarkedUpContent(xmlString(content));
}

template QString decodeXmlEntities(XmlUnits<char16_t>);
template QString decodeXmlEntities(XmlUnits<char8_t>);
template QString decodeXmlContent(XmlUnits<char16_t>);
template QString decodeXmlContent(XmlUnits<char8_t>);
