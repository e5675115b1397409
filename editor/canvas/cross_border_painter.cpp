#include "editor/canvas/cross_border_painter.h"

#include "editor/canvas/cross_border.h"

#include "model/project/program.h"
#include "model/project/screen.h"

#include <QImage>
#include <QRect>

void CrossBorderPainter::draw(QImage& buffer, CProgram* shown, int captionHeight)
{
    const CScreen* shownScreen = shown ? shown->screen() : nullptr;
    if (!shownScreen || shownScreen->screenType != 1 || shown->BorderType == 0)
        return;
    const PatternChoice choice{shown,
                               shown->BorderType,
                               shown->TypeMagic,
                               shown->IndexPurityMagic,
                               shown->ColorPurityMagic,
                               shown->IndexMotleyMagic,
                               shown->IndexTricolorMagic,
                               shown->MagicBorder};
    if (!(choice == m_patternChoice) || shown->GetBorderPattern().isEmpty()) {
        shown->BuildBorderPattern();
        m_patternChoice = choice;
    }
    // Effects 0 and 1 run the pattern round with the blink timer's ticks (0 on the edit canvas);
    // 2 blinks it, 3 holds it still.
    int phase = 0;
    switch (shown->EffectMagic) {
    case 0:
        phase = m_blink.ticks();
        break;
    case 1:
        phase = -m_blink.ticks();
        break;
    case 2:
    case 3:
        break;
    default:
        return;
    }
    const bool blank = shown->EffectMagic == 2 && m_blink.blank();
    const int z = normalizedZoom(shownScreen->zoom);
    // One pixel a dot, two by two at zoom 3, as the dots of the background.
    const int size = z == 3 ? 2 : 1;
    for (const BorderLed& led :
         crossBorderLeds(*shownScreen, shown->GetBorderPattern(), shown->WidthMagic,
                         shown->LengthMagic, phase, blank)) {
        const QRect cell(led.x * z, captionHeight + led.y * z, size, size);
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x) {
                if (buffer.rect().contains(x, y))
                    buffer.setPixel(x, y, led.colour | 0xFF000000);
            }
        }
    }
}
