#pragma once

// The user's effect combinations file, EffectCombin.xml in the project folder: an XML document
// whose element "EffectCombin" holds every combination as one text,
//     "::" then per combination "{" NAME "[" STYLE "]" ... "}".
// Names never hold "{", "}", "[" or "]": the writer leaves them out, so that what it writes
// reads back as the same list.

#include "plugins/colour_text/effects/colour_text_effect_list.h"

#include "platform/small_file.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace colour_text {

// Thousands of combinations take a few hundred kilobytes; a larger file is no combinations file.
constexpr qint64 kLargestCombinationFile = 16 * 1024 * 1024;

// The combinations of a combinations text; an unfinished or malformed group ends the reading
// or is skipped. A text that does not start with "::" holds none.
std::vector<EffectCombination> ParseCombinationText(QStringView text);

// The text of `combinations`: only the steps that refer to a style are written, under that
// style's name.
QString CombinationText(const std::vector<EffectCombination>& combinations,
                        const std::vector<MovieStyle>& styles);

// <project folder>/EffectCombin.xml ("./ProjFile/EffectCombin.xml" without a user data folder).
QString EffectCombinationsPath();

// The combinations the file holds, unresolved; nullopt when the file is missing or unreadable,
// or its element is missing or empty (the caller then keeps the list it has). `fault` (when
// given) tells why the file was not read, None when it was.
std::optional<std::vector<EffectCombination>>
LoadEffectCombinations(const QString& path, FileReadFault* fault = nullptr);

// Replaces the file's combinations text, keeping the rest of the document. A file that cannot
// be read as XML, or cannot hold or give back the text in its encoding, is kept beside as
// PATH.old and a new UTF-8 document is written; one that cannot be kept (no regular file, or
// too large) is left alone and nothing is written. Returns the language key of a failure, empty
// on success; `reason` (when given) receives the system's reason a write failed.
QString SaveEffectCombinations(const QString& path,
                               const std::vector<EffectCombination>& combinations,
                               const std::vector<MovieStyle>& styles, QString* reason = nullptr);

} // namespace colour_text
