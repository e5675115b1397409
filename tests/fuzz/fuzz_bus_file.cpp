// Arbitrary bytes as a bus file, read by the bus store and by the parameter wizard's unit-board
// reader. What must hold besides "no crash, no hang":
//   - a bus the store takes is written in the writer's layout and read back to the same record,
//     so that writing it back at close loses nothing of it;
//   - the wizard lists the file exactly when its reader takes it and both sides fit a board.

#include "params/hardware_files/bus_store.h"
#include "params/hardware_files/unit_board_info.h"
#include "xml/xml_doc.h"

#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_memory_folder.h"

#include <QFile>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void checkStoreRoundTrip(const QString& path)
{
    CBusStore store;
    const CBusFile* bus = store.LoadBusFile(path, 1);
    if (!bus)
        return;
    const QString written = bus->ToXmlText();
    CXmlDoc doc(written);
    CBusFile back;
    bool valid = false;
    check(back.ReadXml(doc, valid), "a written bus does not read back");
    check(back.ToXmlText() == written, "a written bus reads back different");
}

void checkWizardList(const QTemporaryDir& folder, const QString& path)
{
    UnitBoardInfo board;
    const int read = ReadUnitBoardXml(path, board);
    const std::vector<UnitBoardInfo> listed = LoadUnitBoards(folder.path());
    check(listed.size() == (read && IsUnitBoardListed(board) ? 1u : 0u),
          "the wizard's list disagrees with its reader");
    check(listed.empty() || (listed[0].cWidth >= 1 && listed[0].cWidth <= kMaxUnitBoardSide &&
                             listed[0].cHeight >= 1 && listed[0].cHeight <= kMaxUnitBoardSide),
          "a board that cannot be fitted is listed");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QTemporaryDir& folder = fuzzMemoryFolder();
    const QString path = folder.filePath(QStringLiteral("Bus-1.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();
    checkStoreRoundTrip(path);
    checkWizardList(folder, path);
    return 0;
}
