#include "model/image/unreadable_files.h"

#include "model/area/region.h"
#include "model/project/program.h"
#include "model/settings/language_table.h"

std::vector<UnreadableFile> UnreadableNamedFiles(const CRegion& area)
{
    std::vector<UnreadableFile> unreadable;
    if (!area.params())
        return unreadable;
    for (const NamedFile& file : area.params()->namedFiles()) {
        if (const SmallFileProbe probe = probeSmallRegularFile(file.path, file.largest);
            probe.refused())
            unreadable.push_back({file.path, probe.fault});
    }
    return unreadable;
}

void appendUnreadableFileNotices(const CRegion& area, int programNumber, int areaNumber,
                                 std::vector<ImageNotice>& notices)
{
    for (const UnreadableFile& file : UnreadableNamedFiles(area)) {
        notices.push_back({languageKey(u"AreaFileNotRead"),
                           {QString::number(programNumber), QString::number(areaNumber), file.path,
                            languageText(fileReadFaultKey(file.fault))}});
    }
}

std::vector<ImageNotice> UnreadableFileNotices(const CProgram& program, int programNumber)
{
    std::vector<ImageNotice> notices;
    for (int k = 0; k < program.GetAreaCount(); ++k)
        appendUnreadableFileNotices(*program.GetArea(k), programNumber, k + 1, notices);
    return notices;
}
