#pragma once

// ProgramBlockWriter: appends the block of one program to a screen image: its 80-byte header
// (schedule, date window, border, area offsets), the planes of its magic border, and the block of
// every area that its item plug-in gives bytes for.

#include "model/image/image_notice.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <optional>
#include <vector>

class CProgram;
class CRegion;
class ImageBuffer;
struct AreaImageFields;

// The most areas a program header lists.
constexpr int kMaxImageAreas = 8;

class ProgramBlockWriter
{
public:
    // Notices go to `notices`; `swapBlueGreen` exchanges the second and third border planes;
    // `betweenAreas` (may be empty) runs between two areas of a program.
    ProgramBlockWriter(ImageBuffer& image, bool swapBlueGreen, std::vector<ImageNotice>& notices,
                       std::function<void()> betweenAreas = {});

    // Appends the block of `program`, the `number`th of its screen (from 1, for the notices).
    // False, with the reason in `refusal`, when more areas have bytes than the header can list;
    // the image is then unusable.
    bool append(CProgram& program, int number, std::optional<ImageNotice>& refusal);

private:
    void writeHeader(qsizetype start, const CProgram& program);
    QByteArray programBorder(CProgram& program, int number);
    // The plug-in's bytes for the area; empty, with a notice, when there are none. They stay valid
    // until the plug-in's next call.
    QByteArrayView areaContent(CRegion& area, int programNumber, int areaNumber);
    const QByteArray* areaBorder(const AreaImageFields& fields, int programNumber, int areaNumber);

    ImageBuffer& m_image;
    bool m_swapBlueGreen;
    std::vector<ImageNotice>& m_notices;
    std::function<void()> m_betweenAreas;
    QByteArray m_areaPlanes;
};

// The date window of a program as the controller counts it (platform/local_time.h): the day that
// `stored` lies in, counted as UTC as the program keeps its dates, from 00:00:00 or up to
// 23:59:59 on the controller's clock.
qint64 dateWindowStart(qint64 stored);
qint64 dateWindowEnd(qint64 stored);
