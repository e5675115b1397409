#pragma once

// The user-interface language: which language file the program loads when the settings name none.
//
// The names are matched against the names stored in the language files, and the numbers are the
// language identifiers the names were chosen by (1033 English (United States), 3082 Spanish
// (Spain), 2052 Chinese (PRC) ...), so that a locale maps to the same name on every system.

#include <QLocale>
#include <QString>

// A language the table below does not know (LOCALE_CUSTOM_UNSPECIFIED); it is shown in English.
constexpr int kUnknownLanguageId = 0x1000;

// The language identifier of a locale: es_ES gives 3082, zh_TW 1028, en_US 1033; the C locale
// counts as English (United States).
int languageIdForLocale(const QLocale& locale);
// The language name that a language identifier selects; "English" for any number not listed.
QString languageNameForLanguageId(int languageId);

// The identifier of the user's interface language: the first of LANGUAGE, LC_ALL, LC_MESSAGES
// and LANG that is set, as the system locale reports it.
int userInterfaceLanguageId();
// The name of the user's interface language, used when the settings hold none.
QString GetDefaultLanguageName();
