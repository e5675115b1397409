#include "model/settings/language_id.h"

#include <QStringList>

namespace {

struct LocaleLanguageId
{
    QLocale::Language language;
    QLocale::Territory territory; // AnyTerritory: every other territory of the language
    int languageId;
};

// The first row of a language that matches the territory wins, so the rows of a language end with
// its AnyTerritory row. Simplified and Traditional Chinese differ by script: see below.
const LocaleLanguageId kLocaleLanguageIds[] = {
    {QLocale::English, QLocale::AnyTerritory, 1033},
    {QLocale::German, QLocale::Switzerland, 2055},
    {QLocale::German, QLocale::Austria, 3079},
    {QLocale::German, QLocale::Luxembourg, 4103},
    {QLocale::German, QLocale::Liechtenstein, 5127},
    {QLocale::German, QLocale::AnyTerritory, 1031},
    {QLocale::French, QLocale::Belgium, 2060},
    {QLocale::French, QLocale::Canada, 3084},
    {QLocale::French, QLocale::Switzerland, 4108},
    {QLocale::French, QLocale::Luxembourg, 5132},
    {QLocale::French, QLocale::Monaco, 6156},
    {QLocale::French, QLocale::AnyTerritory, 1036},
    {QLocale::Spanish, QLocale::Mexico, 2058},
    {QLocale::Spanish, QLocale::Guatemala, 4106},
    {QLocale::Spanish, QLocale::CostaRica, 5130},
    {QLocale::Spanish, QLocale::Panama, 6154},
    {QLocale::Spanish, QLocale::DominicanRepublic, 7178},
    {QLocale::Spanish, QLocale::Venezuela, 8202},
    {QLocale::Spanish, QLocale::Colombia, 9226},
    {QLocale::Spanish, QLocale::Peru, 10250},
    {QLocale::Spanish, QLocale::Argentina, 11274},
    {QLocale::Spanish, QLocale::Ecuador, 12298},
    {QLocale::Spanish, QLocale::Chile, 13322},
    {QLocale::Spanish, QLocale::Uruguay, 14346},
    {QLocale::Spanish, QLocale::Paraguay, 15370},
    {QLocale::Spanish, QLocale::Bolivia, 16394},
    {QLocale::Spanish, QLocale::ElSalvador, 17418},
    {QLocale::Spanish, QLocale::Honduras, 18442},
    {QLocale::Spanish, QLocale::Nicaragua, 19466},
    {QLocale::Spanish, QLocale::PuertoRico, 20490},
    {QLocale::Spanish, QLocale::UnitedStates, 21514},
    {QLocale::Spanish, QLocale::AnyTerritory, 3082}, // Spain, international sort
    {QLocale::Bulgarian, QLocale::AnyTerritory, 1026},
    {QLocale::Japanese, QLocale::AnyTerritory, 1041},
    {QLocale::Korean, QLocale::AnyTerritory, 1042},
    {QLocale::Polish, QLocale::AnyTerritory, 1045},
    {QLocale::Russian, QLocale::AnyTerritory, 1049},
    {QLocale::Turkish, QLocale::AnyTerritory, 1055},
    {QLocale::Persian, QLocale::AnyTerritory, 1065},
    {QLocale::Vietnamese, QLocale::AnyTerritory, 1066},
    {QLocale::Mongolian, QLocale::China, 2128},
    {QLocale::Mongolian, QLocale::AnyTerritory, 1104},
};

int chineseLanguageId(const QLocale& locale)
{
    if (locale.script() == QLocale::TraditionalHanScript) {
        switch (locale.territory()) {
        case QLocale::HongKong:
            return 3076;
        case QLocale::Macao:
            return 5124;
        default:
            return 1028;
        }
    }
    return locale.territory() == QLocale::Singapore ? 4100 : 2052;
}

struct LanguageName
{
    int languageId;
    const char16_t* name;
};

const char16_t kSpanish[] = u"Español";

const LanguageName kLanguageNames[] = {
    {2052, u"简体中文"},   {4100, u"简体中文"},  {1028, u"繁體中文"},  {3076, u"繁體中文"},
    {5124, u"繁體中文"},   {1031, u"Deutsch"},   {2055, u"Deutsch"},   {3079, u"Deutsch"},
    {4103, u"Deutsch"},    {5127, u"Deutsch"},   {1036, u"Française"}, {2060, u"Française"},
    {3084, u"Française"},  {4108, u"Française"}, {5132, u"Française"}, {6156, u"Française"},
    {1034, kSpanish},      {2058, kSpanish},     {3082, kSpanish},     {4106, kSpanish},
    {5130, kSpanish},      {6154, kSpanish},     {7178, kSpanish},     {8202, kSpanish},
    {9226, kSpanish},      {10250, kSpanish},    {11274, kSpanish},    {12298, kSpanish},
    {13322, kSpanish},     {14346, kSpanish},    {15370, kSpanish},    {16394, kSpanish},
    {17418, kSpanish},     {18442, kSpanish},    {19466, kSpanish},    {20490, kSpanish},
    {21514, kSpanish},     {1026, u"български"}, {1041, u"日本語"},    {1042, u"한국인"},
    {1045, u"Polski"},     {1049, u"Русский"},   {1055, u"Türkçe"},    {1065, u"یرانی"},
    {1066, u"Tiếng Việt"}, {1104, u"Монгол"},    {2128, u"Монгол"},
};

} // namespace

int languageIdForLocale(const QLocale& locale)
{
    if (locale.language() == QLocale::C)
        return 1033;
    if (locale.language() == QLocale::Chinese)
        return chineseLanguageId(locale);
    for (const LocaleLanguageId& row : kLocaleLanguageIds) {
        if (row.language == locale.language() &&
            (row.territory == locale.territory() || row.territory == QLocale::AnyTerritory))
            return row.languageId;
    }
    return kUnknownLanguageId;
}

QString languageNameForLanguageId(int languageId)
{
    for (const LanguageName& entry : kLanguageNames) {
        if (entry.languageId == languageId)
            return QString::fromUtf16(entry.name);
    }
    return QStringLiteral("English");
}

int userInterfaceLanguageId()
{
    const QLocale system = QLocale::system();
    const QStringList languages = system.uiLanguages();
    return languageIdForLocale(languages.isEmpty() ? system : QLocale(languages.first()));
}

QString GetDefaultLanguageName()
{
    return languageNameForLanguageId(userInterfaceLanguageId());
}
