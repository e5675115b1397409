#include "model/area/params/region_params_family.h"

#include "model/settings/system_settings.h"

using namespace Qt::StringLiterals;

QString defaultClockFont()
{
    return u"宋体"_s;
}

std::uint8_t languageStyleDefault()
{
    return theSystemSettings().languageName == u"简体中文" ? 0 : 2;
}
