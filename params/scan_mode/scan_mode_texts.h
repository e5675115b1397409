#pragma once

// The scan modes the language list "ScanMode" names: their number and the text each shows on the
// basic page's scan-mode button.

#include <QString>

// The number of scan modes: the entries of the list less two.
int GetScanModeCount();
// The text of scan mode `scanMode`: the list's entry with that number; empty when there is none.
QString GetScanModeText(int scanMode);
