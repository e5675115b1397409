// Arbitrary bytes as a screen configuration file, read as an import reads it. What must hold
// besides "no crash, no hang":
//   - a file neither reader takes leaves the record as it was;
//   - the binary form is taken only at exactly 72 bytes, with a frequency in the list and the
//     custom unit;
//   - what the XML reader took is written and read back to the same fields.

#include "model/project/screen_info.h"
#include "params/hardware_files/screen_config_file.h"

#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_memory_folder.h"

#include <QFile>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void checkWriteReadBack(const QTemporaryDir& folder, const ScreenInfo& read)
{
    const QString path = folder.filePath(QStringLiteral("written.srcd"));
    check(WriteScreenConfigFile(path, read) == 1,
          "a configuration that was read cannot be written");
    ScreenInfo back;
    check(LoadScreenParamsFromSrcd(path, back) == 1, "a written configuration is refused");
    check(ScreenConfigFields(back) == ScreenConfigFields(read),
          "a written configuration reads back different");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QTemporaryDir& folder = fuzzMemoryFolder();
    const QString path = folder.filePath(QStringLiteral("input.srcd"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();

    ScreenInfo params;
    switch (LoadScreenConfigFile(path, params)) {
    case ScreenConfigForm::None:
        check(ScreenConfigFields(params) == ScreenConfigFields(ScreenInfo()),
              "a refused file changed the record");
        break;
    case ScreenConfigForm::Binary:
        check(size == 72, "the binary form was taken at another length");
        check(params.frequencyIndex >= 0 && params.frequencyIndex <= 8 && params.unitBoardId == 800,
              "the binary form left a frequency outside the list or another unit");
        break;
    case ScreenConfigForm::Xml:
        checkWriteReadBack(folder, params);
        break;
    }
    return 0;
}
