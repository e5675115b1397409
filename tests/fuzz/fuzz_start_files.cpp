// Arbitrary bytes as each of the files the program reads as it starts: the settings file, the
// list of the files open at the last exit, the log pane's width and a language file. What must
// hold besides "no crash, no hang":
//   - the settings read are saved and read back the same, and never keep the text direction 2;
//   - the log pane's width is the file's when it holds exactly a width of 20-1000, else 300;
//   - a language file is listed exactly when it names its language, loads under that name, and
//     gives entries with a key and a text; a key's text is that of its first entry without id.

#include "model/project/project_document.h"
#include "model/settings/language_table.h"
#include "model/settings/system_settings.h"
#include "shell/frame/log_pane/log_pane_width.h"

#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_memory_folder.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void checkSettings(const QString& path)
{
    const SystemSettings read = LoadSystemSettings(path);
    check(read.textDirection != 2, "the text direction 2 was kept");
    const QString saved = fuzzMemoryFolder().filePath(QStringLiteral("saved.XML"));
    check(bool(SaveSystemSettings(read, saved)), "settings that were read cannot be saved");
    check(LoadSystemSettings(saved) == read, "the settings read back otherwise");
}

void checkLogPaneWidth(const QString& path, const QByteArray& bytes)
{
    const int width = ReadLogPaneWidth(path);
    const qint32 stored = bytes.size() == 4 ? qFromLittleEndian<qint32>(bytes.constData()) : 0;
    const bool usable = bytes.size() == 4 && stored >= 20 && stored <= 1000;
    check(width == (usable ? stored : kDefaultLogPaneWidth), "not the stored width");
}

void checkLanguage(const QString& folder, const QString& path)
{
    CLanguageTable table;
    table.ScanLanguageFolder(folder);
    const QString name = ReadLanguageName(path);
    check(table.languages().size() == (name.isEmpty() ? 0 : 1), "listed otherwise than named");
    if (name.isEmpty())
        return;
    check(table.languages().front().name == name, "listed under another name");
    check(table.LoadLanguage(name) == path, "the named language does not load");
    for (const LanguageTextEntry& entry : table.entries()) {
        check(!entry.key.isEmpty() && !entry.text.isEmpty(), "an entry without key or text");
        if (entry.id.isEmpty()) {
            const auto first = std::find_if(
                table.entries().begin(), table.entries().end(),
                [&](const LanguageTextEntry& e) { return e.id.isEmpty() && e.key == entry.key; });
            check(table.GetText(entry.key) == first->text, "not the first entry's text");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QString folder = [] {
        QDir(fuzzMemoryFolder().path()).mkdir(QStringLiteral("language"));
        return fuzzMemoryFolder().filePath(QStringLiteral("language"));
    }();
    // A language file's name ends in ".dll"; the other readers take any name.
    const QString path = folder + QStringLiteral("/Fuzz.dll");
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QFile file(path);
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
              file.write(bytes) == bytes.size(),
          "cannot write the file");
    file.close();

    checkSettings(path);
    CProjectDocument::ReadOpenFileList(path);
    checkLogPaneWidth(path, bytes);
    checkLanguage(folder, path);
    return 0;
}
