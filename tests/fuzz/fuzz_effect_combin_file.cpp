// Arbitrary bytes as the user's effect combinations file, read and then saved with one new
// combination. What must hold besides "no crash, no hang":
//   - a file that cannot be read as XML is kept whole as the ".old" file before a new one is
//     written;
//   - what was saved reads back as the same combinations;
//   - the combinations read from any text, written and read again, are the same list (names
//     without the grammar's characters; a combination without steps is not kept).

#include "plugins/colour_text/combinations/colour_text_combination_file.h"
#include "xml/xml_doc.h"

#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_memory_folder.h"

#include <QByteArray>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace colour_text;

namespace {

QString withoutGrammar(QString text)
{
    for (QChar reserved : {u'{', u'}', u'[', u']'})
        text.remove(reserved);
    return text;
}

// Styles named after every step, so that every step resolves.
std::vector<MovieStyle> stylesOf(const std::vector<EffectCombination>& combinations)
{
    std::vector<MovieStyle> styles;
    for (const EffectCombination& combination : combinations) {
        for (const CombinationStep& step : combination.steps)
            styles.push_back({1, 30, step.effectName, step.effectName});
    }
    return styles;
}

void checkTextRoundTrip(const QString& text)
{
    std::vector<EffectCombination> read = ParseCombinationText(text);
    // A combination without a step is written as a name alone, which is not read back.
    std::erase_if(read, [](const EffectCombination& c) { return c.steps.empty(); });
    const std::vector<MovieStyle> styles = stylesOf(read);
    ResolveCombinations(read, styles);
    const std::vector<EffectCombination> again =
        ParseCombinationText(CombinationText(read, styles));
    check(again.size() == read.size(), "combinations lost on writing");
    for (std::size_t i = 0; i < read.size(); ++i) {
        check(again[i].name == withoutGrammar(read[i].name), "name changed");
        check(again[i].steps.size() == read[i].steps.size(), "steps lost on writing");
        for (std::size_t k = 0; k < read[i].steps.size(); ++k)
            check(again[i].steps[k].effectName == withoutGrammar(read[i].steps[k].effectName),
                  "step changed");
    }
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QTemporaryDir& folder = fuzzMemoryFolder();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    checkTextRoundTrip(QString::fromUtf8(bytes));

    const QString path = folder.filePath(QStringLiteral("EffectCombin.xml"));
    QFile::remove(path);
    QFile::remove(path + QStringLiteral(".old"));
    {
        QFile file(path);
        check(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(), "no input");
    }
    LoadEffectCombinations(path);
    const bool readable = CXmlDoc().Load(path);

    const std::vector<MovieStyle> styles{{1, 30, QStringLiteral("x"), QStringLiteral("x")}};
    const std::vector<EffectCombination> saved{{QStringLiteral("A"), {{QStringLiteral("x"), 0}}}};
    if (!SaveEffectCombinations(path, saved, styles).isEmpty())
        return 0; // reported; nothing may have changed
    if (!readable)
        check(readAll(path + QStringLiteral(".old")) == bytes, "unreadable file not kept");
    std::optional<std::vector<EffectCombination>> back = LoadEffectCombinations(path);
    check(back.has_value(), "saved combinations not found");
    ResolveCombinations(*back, styles);
    check(*back == saved, "saved combinations read back differently");
    return 0;
}
