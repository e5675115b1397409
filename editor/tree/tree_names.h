#pragma once

// The names the program tree gives new screens, programs and areas, and the file name a screen's
// text becomes. Pure functions over the texts of the nodes concerned, so that the rules can be
// checked without a tree.

#include <QString>
#include <QStringList>

// The word of an area kind: the language text of its key ("SingleLineoftext", "time", ...);
// Excel (9) and Flash (10) areas are "Excel" and "SWF" in every language; an unknown kind "".
QString GetAreaKindName(int kind);

// `name` without the characters a file name may not hold: * \ / : ? < > | and the double quote.
QString SanitizeFileName(const QString& name);

// Whether a screen may be named `name`: its file name must stay in the project folder, be listed
// by the Open dialog and fit the file system. Refused are names with a path separator and names
// whose sanitised form is blank, starts with a dot (a hidden file; "." and ".." among them) or
// is too long for a file name.
bool IsUsableScreenName(const QString& name);

// The number a node's text ends with: the text after its last "-" read as a decimal integer
// (leading digits only; a text without digits reads as 0).
int TrailingNumber(const QString& text);

// A new screen's name: the word of "screen" (or "CrossScreen"), "-" and the smallest n from 1
// for which the project folder holds no file of that name with ".lx3" and no root node's text
// ends in the number n. Ordinary and cross-shaped screens share one number space.
QString MakeScreenName(bool cross, const QStringList& rootTexts, const QString& projectFolder);

// A new program's name: the word of "program", "-" and the smallest n from 1 that no text of
// `siblingTexts` ends in.
QString MakeProgramName(const QStringList& siblingTexts);

// A new area's name: the kind's word, "-" and the smallest n from 1 such that no text of
// `siblingTexts` equals that name exactly.
QString MakeAreaName(int kind, const QStringList& siblingTexts);

// A pasted screen's name: `copied` followed by "(n)" for the smallest n from 0 that no text of
// `rootTexts` equals.
QString MakeCopyName(const QString& copied, const QStringList& rootTexts);

// The project file of a screen named `name`: the sanitised name with ".lx3" in `projectFolder`.
QString ScreenFilePath(const QString& projectFolder, const QString& name);
