#include "tests/plugins/rimglow/rimglow_test_support.h"

#include "plugin-api/border_plugin.h"

#include <QtEndian>

namespace rimglowtest {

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
    const int rowSize = (3 * width + 3) / 4 * 4;
    QByteArray bytes(qsizetype(rowSize) * height, '\0');
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            char* pixel = bytes.data() + y * rowSize + 3 * x;
            pixel[0] = char(qBlue(colour));
            pixel[1] = char(qGreen(colour));
            pixel[2] = char(qRed(colour));
        }
    }
    uchar size[8];
    qToBigEndian<quint32>(quint32(width), size);
    qToBigEndian<quint32>(quint32(height), size + 4);
    bytes.append(reinterpret_cast<const char*>(size), 8);
    return bytes;
}

NoticeCounter::NoticeCounter()
    : MessageWindow(this)
{
    onMessage(kBorderChangedMessage, [this](const WindowMessage&) -> LRESULT {
        ++notices;
        return 0;
    });
}

} // namespace rimglowtest
