#pragma once

// The program's resources and English texts for the screen wizard's tests, which show the
// language table's texts and look the resources up in the source tree.

#include "model/settings/language_table.h"

#include <QString>

namespace testsupport {

// The program's resource folder in the source tree.
inline QString programResources()
{
    return QStringLiteral(LUMEXA_TEST_DATA_DIR "/../../resources");
}

// The language table holds the English texts while this lives; afterwards it is empty again, so
// that later tests of the process see the keys, as they expect.
class EnglishTexts
{
public:
    EnglishTexts()
    {
        theLanguageTable().ScanLanguageFolder(programResources() + QStringLiteral("/language"));
        theLanguageTable().LoadLanguage(QStringLiteral("English"));
    }
    ~EnglishTexts() { theLanguageTable().Clear(); }
    EnglishTexts(const EnglishTexts&) = delete;
    EnglishTexts& operator=(const EnglishTexts&) = delete;
};

} // namespace testsupport
