#pragma once

// CSmartSetingInfo: the Smart settings of the program, one record for the run. The Smart pages
// set the module's settings and the FPGA parameter file they start from; the USB-disk export
// writes those settings into that file's payload for the disk, and shows the polarities of a
// Smart screen from them. Until the Smart pages have set anything the record holds the defaults
// below, with no parameter file.

#include "protocol/smart_param_file.h"

#include <QString>

struct CSmartSetingInfo
{
    std::uint8_t scanClock = 0;  // index of the scan clock
    std::uint8_t colourCode = 0; // 2, 1 or 0 for the first, the second or another colour
    std::uint8_t dataPolarity = 0;
    std::uint8_t oePolarity = 0;
    std::uint8_t decoder138 = 0;  // the module's rows go through a 138 decoder
    std::int32_t blanking = 1024; // 1024, 2048, 4096 or 8192
    QString parameterFile;        // the FPGA parameter file (".ss") in use; empty while none

    // The settings as they go into a parameter file's payload.
    SmartPatch patch() const;
};

// The record of the run.
CSmartSetingInfo& theSmartSetingInfo();
