// Arbitrary bytes as a Smart settings file, read by the FPGA file list. What must hold besides
// "no crash, no hang":
//   - the list takes the file exactly when the framing reader does, with its key and name;
//   - a file the list takes gives back its payload, and writing that payload under its name reads
//     back to the same content (unless the name, cut at a zero character, left it too short).

#include "params/smart/smart_file_list.h"
#include "tests/fuzz/fuzz_check.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void checkList(const QTemporaryDir& app, const QByteArray& bytes)
{
    const std::optional<FpgaFileContent> content = ParseFPGAFile(bytes);
    CSmartFileList list(app.path(), {});
    list.Load();
    check(list.count() == (content ? 1 : 0), "the list disagrees with the framing reader");
    if (!content)
        return;
    check(list.files()[0]->key == content->key, "the listed key differs");
    check(list.files()[0]->name == content->name, "the listed name differs");
    check(list.ReadData(0) == content->payload, "the listed payload differs");
    check(!list.GetDisplayName(0).isEmpty(), "a listed file has no name to show");
}

void checkRoundTrip(const QByteArray& bytes)
{
    const std::optional<FpgaFileContent> content = ParseFPGAFile(bytes);
    if (!content)
        return;
    const QByteArray written = BuildFPGAFile(content->payload, content->name);
    const std::optional<FpgaFileContent> back = ParseFPGAFile(written);
    // A name cut short at a zero character can leave a file too short to be valid.
    if (!back) {
        check(written.size() < bytes.size(), "a written file does not read back");
        return;
    }
    check(back->payload == content->payload && back->key == content->key &&
              back->name == content->name,
          "a written file reads back different");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QTemporaryDir app;
    QDir().mkpath(app.filePath(QStringLiteral("FPGAFile")));
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QFile file(app.filePath(QStringLiteral("FPGAFile/FPGA-12.ss")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(bytes);
    file.close();
    checkList(app, bytes);
    checkRoundTrip(bytes);
    return 0;
}
