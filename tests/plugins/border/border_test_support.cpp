#include "tests/plugins/border/border_test_support.h"
#include "tests/support/test_support.h"

#include "plugin-api/border/border_plugin.h"

namespace bordertest {

namespace {

const char* const kKeys[] = {"Purity",  "Motley", "Custom", "Tricolor", "Speed",
                             "Effects", "OK",     "Red",    "Green",    "Yellow",
                             "Blue",    "Orange", "Cyan",   "White",    "BorderWidthExceeds"};
const char* const kEffects[] = {"Clockwise", "Anticlockwise", "Blink"};

} // namespace

TestTexts::TestTexts()
{
    changeLanguage(QStringLiteral("!"));
}

void TestTexts::changeLanguage(const QString& mark)
{
    m_entries.clear();
    for (const char* key : kKeys)
        m_entries.append({QLatin1String(key), {}, QLatin1String(key) + mark});
    int id = 0;
    for (const char* effect : kEffects) {
        m_entries.append(
            {QStringLiteral("MagicEffects"), QString::number(id++), QLatin1String(effect) + mark});
    }
}

QByteArray customPattern(int width, int height, QRgb colour)
{
    return testsupport::customBorderBytes(width, height, [colour](int, int) { return colour; });
}

NoticeCounter::NoticeCounter()
    : MessageWindow(this)
{
    onMessage(kBorderChangedMessage, [this](const WindowMessage&) -> LRESULT {
        ++notices;
        return 0;
    });
}

} // namespace bordertest
