#include "plugins/colour_text/combinations/colour_text_combination_file.h"

#include "platform/app_folders.h"
#include "platform/atomic_file.h"
#include "xml/xml_doc.h"

#include <QDir>
#include <QFileInfo>

namespace colour_text {

namespace {

const QString kElement = QStringLiteral("EffectCombin");
const QString kNotSavedKey = QStringLiteral("EffectCombinNotSaved");

// The entries of the group between `open` ("{") and `close` ("}"), from the first "[" on.
std::vector<CombinationStep> stepsOfGroup(QStringView text, qsizetype open, qsizetype close)
{
    std::vector<CombinationStep> steps;
    qsizetype from = open;
    for (;;) {
        const qsizetype left = text.indexOf(u'[', from);
        if (left < 0 || left >= close)
            break;
        const qsizetype right = text.indexOf(u']', left + 1);
        if (right < 0 || right > close)
            break;
        steps.push_back({text.mid(left + 1, right - left - 1).toString(), -1});
        from = right + 1;
    }
    return steps;
}

// What the grammar cannot hold is left out of a name.
QString writableName(const QString& name)
{
    QString written = name;
    for (QChar reserved : {u'{', u'}', u'[', u']'})
        written.remove(reserved);
    return written;
}

// The element holding the text: at the top level, or a child of the root.
bool findCombinationElement(CXmlDoc& doc)
{
    doc.ResetPos();
    if (doc.FindElement(kElement))
        return true;
    doc.ResetPos();
    if (!doc.FindElement() || !doc.IntoElement())
        return false;
    return doc.FindElement(kElement);
}

// Replaces the text of the element, or adds the element: under the root when there is one, so
// that the document keeps a single root.
bool putText(CXmlDoc& doc, const QString& text)
{
    if (findCombinationElement(doc))
        return doc.SetData(doc.GetCurrentElement(), text);
    doc.ResetPos();
    const bool hasRoot = doc.FindElement();
    return doc.AddElement(kElement, text, hasRoot ? int(CXmlDoc::kAddAsChild) : 0);
}

// The user's document with the new text, when it can be read and written in its own encoding.
bool saveIntoDocument(const QString& path, const QString& text)
{
    CXmlDoc doc;
    return doc.Load(path, kLargestCombinationFile) && putText(doc, text) && doc.WriteTextFile(path);
}

// A new UTF-8 document with the text; false with the system's reason in `reason` when it cannot
// be written.
bool saveNewDocument(const QString& path, const QString& text, QString& reason)
{
    CXmlDoc doc;
    doc.SetDocument(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    if (putText(doc, text) && doc.WriteTextFile(path))
        return true;
    reason = doc.GetWriteError();
    return false;
}

} // namespace

std::vector<EffectCombination> ParseCombinationText(QStringView text)
{
    std::vector<EffectCombination> combinations;
    const qsizetype last = text.lastIndexOf(u'}');
    // A group must follow something: a text that opens with "{" holds none.
    qsizetype open = text.indexOf(u'{');
    while (open >= 1) {
        const qsizetype close = text.indexOf(u'}', open + 1);
        if (close < 1 || open >= last || close > last)
            break;
        const qsizetype firstStep = text.indexOf(u'[', open + 1);
        if (firstStep >= 0 && firstStep < close) {
            EffectCombination combination;
            combination.name = text.mid(open + 1, firstStep - open - 1).toString();
            combination.steps = stepsOfGroup(text, open, close);
            combinations.push_back(std::move(combination));
        }
        open = text.indexOf(u'{', close + 1);
    }
    return combinations;
}

QString CombinationText(const std::vector<EffectCombination>& combinations,
                        const std::vector<MovieStyle>& styles)
{
    QString text = QStringLiteral("::");
    for (const EffectCombination& combination : combinations) {
        text += u'{' + writableName(combination.name);
        for (const CombinationStep& step : combination.steps) {
            if (step.style >= 0 && std::size_t(step.style) < styles.size())
                text += u'[' + writableName(styles[std::size_t(step.style)].name) + u']';
        }
        text += u'}';
    }
    return text;
}

QString EffectCombinationsPath()
{
    QString folder = GetUserDataDirectory();
    if (folder.isEmpty())
        folder = QStringLiteral(".");
    return folder + QStringLiteral("/ProjFile/EffectCombin.xml");
}

std::optional<std::vector<EffectCombination>> LoadEffectCombinations(const QString& path,
                                                                     FileReadFault* fault)
{
    CXmlDoc doc;
    const bool loaded = doc.Load(path, kLargestCombinationFile);
    if (fault)
        *fault = doc.GetFileReadFault();
    if (!loaded || !findCombinationElement(doc))
        return std::nullopt;
    const QString text = doc.GetData();
    if (text.isEmpty())
        return std::nullopt;
    return ParseCombinationText(text);
}

QString SaveEffectCombinations(const QString& path,
                               const std::vector<EffectCombination>& combinations,
                               const std::vector<MovieStyle>& styles, QString* reason)
{
    QString unused;
    QString& why = reason ? *reason : unused;
    const QString text = CombinationText(combinations, styles);
    QFileInfo(path).dir().mkpath(QStringLiteral("."));
    const SmallFileRead previous = readSmallRegularFile(path, kLargestCombinationFile);
    if (previous.fault == FileReadFault::NotRegular || previous.fault == FileReadFault::TooLarge)
        return previous.faultKey();
    if (saveIntoDocument(path, text))
        return {};
    // A document that cannot be read, or that cannot hold or give back the text in its own
    // encoding, is kept beside as it was and replaced by a new one.
    if (previous) {
        if (const FileWriteResult kept =
                writeFileAtomically(path + QStringLiteral(".old"), previous.bytes);
            !kept) {
            why = kept.error;
            return kNotSavedKey;
        }
    }
    return saveNewDocument(path, text, why) ? QString() : kNotSavedKey;
}

} // namespace colour_text
