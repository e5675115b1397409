#include "params/hardware_files/bus_file.h"

#include "platform/crt_text.h"
#include "xml/xml_doc.h"

#include <array>

namespace {

using ByteField = std::uint8_t CBusFile::*;

struct ByteKey
{
    const char16_t* name;
    ByteField field;
};

// The byte values in the writer's order; the reader takes them in any order.
constexpr std::array<ByteKey, 11> kByteKeys = {{
    {u"cOEPolarity", &CBusFile::cOEPolarity},
    {u"cWidth", &CBusFile::cWidth},
    {u"cHeight", &CBusFile::cHeight},
    {u"cScanMode", &CBusFile::cScanMode},
    {u"cDataMirror", &CBusFile::cDataMirror},
    {u"cDataPolarity", &CBusFile::cDataPolarity},
    {u"cUser138", &CBusFile::cUser138},
    {u"cColor", &CBusFile::cColor},
    {u"cScanFrequency", &CBusFile::cScanFrequency},
    {u"cLineBlanking", &CBusFile::cLineBlanking},
    {u"cLatchPolarity", &CBusFile::cLatchPolarity},
}};
// The first six byte values come before the two texts in a written file, the rest after them.
constexpr std::size_t kBytesBeforeTexts = 6;

bool sameKey(const QString& tag, const char16_t* key)
{
    return tag.compare(QStringView(key), Qt::CaseInsensitive) == 0;
}

// Stores the value of `tag` when it is one of the record's keys; other names are skipped.
void readValue(CBusFile& bus, const QString& tag, const QString& text)
{
    for (const ByteKey& key : kByteKeys) {
        if (sameKey(tag, key.name)) {
            bus.*key.field = static_cast<std::uint8_t>(wtoi(text));
            return;
        }
    }
    if (sameKey(tag, u"wstrImageName"))
        bus.wstrImageName = text;
    else if (sameKey(tag, u"wstrBusName"))
        bus.wstrBusName = text;
    else if (sameKey(tag, u"ID"))
        // Read with wrap-around: an ID of -1 is written "4294967295" and must come back as -1.
        bus.ID = static_cast<int>(wcstoul32(text));
}

} // namespace

bool CBusFile::ReadXml(CXmlDoc& doc, bool& valid)
{
    while (doc.FindElement()) {
        const QString tag = doc.GetTagName(doc.GetCurrentElement());
        if (sameKey(tag, u"root")) {
            // Only the first "root" counts; what follows it on this level is not read.
            doc.IntoElement();
            return ReadXml(doc, valid);
        }
        if (sameKey(tag, u"EndFile"))
            valid = true;
        else
            readValue(*this, tag, doc.GetData());
    }
    doc.OutOfElement();
    return valid;
}

QString CBusFile::ToXmlText() const
{
    CXmlDoc doc;
    doc.AddNode(u"?xml version=\"1.0\" encoding=\"UTF-8\"?");
    doc.AddElement(u"root");
    doc.IntoElement();
    const auto addByte = [&](const ByteKey& key) {
        doc.AddElement(key.name, formatUnsigned(this->*key.field));
    };
    for (std::size_t i = 0; i < kBytesBeforeTexts; ++i)
        addByte(kByteKeys[i]);
    doc.AddElement(u"wstrImageName", wstrImageName);
    doc.AddElement(u"wstrBusName", wstrBusName);
    for (std::size_t i = kBytesBeforeTexts; i < kByteKeys.size(); ++i)
        addByte(kByteKeys[i]);
    doc.AddElement(u"ID", formatUnsigned(static_cast<std::uint32_t>(ID)));
    doc.AddElement(u"EndFile", u"EndFile");
    doc.OutOfElement();
    return doc.GetDocument();
}

bool CBusFile::WriteXml(const QString& path) const
{
    if (path.isEmpty())
        return false;
    CXmlDoc doc(ToXmlText());
    return doc.WriteTextFile(path);
}
