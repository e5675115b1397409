#include "params/scan_mode/scan_mode_texts.h"

#include "model/settings/language_table.h"
#include "platform/crt_text.h"

#include <algorithm>

int GetScanModeCount()
{
    // The list closes with two entries that are not modes of their own.
    constexpr int kClosingEntries = 2;
    return std::max<int>(0, int(languageTextList(u"ScanMode").size()) - kClosingEntries);
}

QString GetScanModeText(int scanMode)
{
    for (const LanguageTextEntry& entry : languageTextList(u"ScanMode")) {
        if (wtoi(entry.id) == scanMode && !entry.id.trimmed().isEmpty())
            return entry.text;
    }
    return {};
}
