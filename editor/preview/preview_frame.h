#pragma once

// Filling a PreviewFrame (player/preview/preview_frame_record.h) from a program of the document.

#include "player/preview/preview_frame_record.h"

#include <memory>

class CProgram;
class CRegion;
struct ScreenInfo;

// Whether the planes and pictures of `frames` previews of the screen can be allocated and shown: a
// zoom of 1 to 3, a size of at least one LED, a picture that the preview window's canvas can
// draw, and pictures of at most kMaxPreviewPixels pixels together.
constexpr long long kMaxPreviewPixels = 64LL * 1024 * 1024;
bool PreviewFits(const ScreenInfo& screen, int frames = 1);

// Fills `frame` for `program`: the screen's zoom, size and colour type, the program's place and
// schedule, the target, fresh zeroed planes, the program's border record (when it has a magic
// border), and per area its frame data (built anew by its
// plug-in), its plug-in table and its border record. A multi-colour text area builds the frame
// data of all its pages: its page word is -1 during the call and restored after it. False, with
// `frame` unchanged, when the screen does not fit (PreviewFits).
bool FillPreviewFrame(PreviewFrame& frame, CProgram& program, WindowHandle target);

// The record of the area's own magic border; null when the area has no border or its pattern
// gives no planes.
std::shared_ptr<const AreaBorderRecord> BuildAreaBorderRecord(const CRegion& area);

// The record of the program's magic border around the whole screen; null when the program has no
// magic border or its pattern gives no planes.
std::shared_ptr<const AreaBorderRecord> BuildProgramBorderRecord(CProgram& program);

// The program's schedule fields as the whole-screen preview reads them.
ProgramSchedule ScheduleOf(const CProgram& program);
