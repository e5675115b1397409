#include "params/hardware_files/unit_board_info.h"

#include "params/hardware_files/bus_file.h"
#include "params/hardware_files/bus_file_names.h"
#include "platform/app_folders.h"
#include "platform/crt_text.h"
#include "xml/xml_doc.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

template<class Value> struct BoardKey
{
    const char16_t* name;
    Value UnitBoardInfo::*field;
};

// In the order the reader looks them up; "cLatchPolarity" decides whether the file counts.
constexpr BoardKey<int> kNumberKeys[] = {
    {u"cLatchPolarity", &UnitBoardInfo::cLatchPolarity},
    {u"cOEPolarity", &UnitBoardInfo::cOEPolarity},
    {u"cWidth", &UnitBoardInfo::cWidth},
    {u"cHeight", &UnitBoardInfo::cHeight},
    {u"cScanMode", &UnitBoardInfo::cScanMode},
    {u"cDataMirror", &UnitBoardInfo::cDataMirror},
    {u"cDataPolarity", &UnitBoardInfo::cDataPolarity},
    {u"cUser138", &UnitBoardInfo::cUser138},
    {u"cColor", &UnitBoardInfo::cColor},
    {u"cScanFrequency", &UnitBoardInfo::cScanFrequency},
    {u"cLineBlanking", &UnitBoardInfo::cLineBlanking},
    {u"ID", &UnitBoardInfo::ID},
};

constexpr BoardKey<QString> kTextKeys[] = {
    {u"wstrImageName", &UnitBoardInfo::wstrImageName},
    {u"wstrBusName", &UnitBoardInfo::wstrBusName},
};

// The text of the first child of the first top-level element called `name`; every lookup starts
// again at the first child.
bool findChildText(CXmlDoc& doc, QStringView name, QString& text)
{
    if (!doc.FindChildElement(name))
        return false;
    text = doc.GetChildData();
    doc.ResetChildPos();
    return true;
}

void collectUnitBoards(const QString& folder, QSet<QString>& visited,
                       std::vector<UnitBoardInfo>& boards)
{
    // A folder reached twice through links is read once, so a link loop ends.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || visited.contains(canonical))
        return;
    visited.insert(canonical);
    for (const QString& name : busFileNames(folder)) {
        UnitBoardInfo board;
        if (ReadUnitBoardXml(folder + u'/' + name, board) && IsUnitBoardListed(board))
            boards.push_back(board);
    }
    QStringList subfolders =
        QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted);
    std::sort(subfolders.begin(), subfolders.end());
    for (const QString& name : subfolders)
        collectUnitBoards(folder + u'/' + name, visited, boards);
}

} // namespace

int ReadUnitBoardXml(const QString& path, UnitBoardInfo& out, FileReadFault* fault)
{
    CXmlDoc doc;
    const bool loaded = doc.Load(path, kLargestBusFile);
    if (fault)
        *fault = doc.GetFileReadFault();
    if (!loaded)
        return 0;
    out.wstrPath = path;
    bool hasLatchPolarity = false;
    QString text;
    for (const BoardKey<int>& key : kNumberKeys) {
        if (findChildText(doc, key.name, text)) {
            out.*key.field = strToIntW(text);
            if (key.field == &UnitBoardInfo::cLatchPolarity)
                hasLatchPolarity = true;
        }
    }
    for (const BoardKey<QString>& key : kTextKeys) {
        if (findChildText(doc, key.name, text))
            out.*key.field = text;
    }
    return hasLatchPolarity ? 1 : 0;
}

QString GetBusImagePath(const UnitBoardInfo& info)
{
    return GetBusImagePath(info, GetAppDirectory());
}

QString GetBusImagePath(const UnitBoardInfo& info, const QString& appFolder)
{
    const QString path = busImageFolderOf(appFolder) + u'/' + info.wstrImageName;
    return QFileInfo::exists(path) ? path : QString();
}

bool isUnitBoardSide(int side)
{
    return side >= 1 && side <= kMaxUnitBoardSide;
}

bool IsUnitBoardListed(const UnitBoardInfo& info)
{
    return isUnitBoardSide(info.cWidth) && isUnitBoardSide(info.cHeight);
}

std::vector<const UnitBoardInfo*> UnitBoardsOfColour(const std::vector<UnitBoardInfo>& boards,
                                                     int colour, int keptId)
{
    std::vector<const UnitBoardInfo*> offered;
    for (const UnitBoardInfo& board : boards) {
        if (board.cColor == colour || board.ID == keptId)
            offered.push_back(&board);
    }
    return offered;
}

std::vector<UnitBoardInfo> LoadUnitBoards(const QString& busFolder)
{
    std::vector<UnitBoardInfo> boards;
    QSet<QString> visited;
    collectUnitBoards(busFolder, visited, boards);
    return boards;
}

std::vector<UnitBoardInfo> LoadUnitBoards()
{
    return LoadUnitBoards(busFolderOf(GetAppDirectory()));
}
