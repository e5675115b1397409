#include "shell/frame/app_look.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace {

// A light palette tinted by `accent` on its window, button and highlight roles.
QPalette tintedPalette(const QColor& window, const QColor& accent)
{
    QPalette palette(window);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, window.lighter(104));
    palette.setColor(QPalette::Highlight, accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

QPalette darkPalette()
{
    QPalette palette(QColor(53, 53, 53));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, QColor(35, 35, 35));
    palette.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Button, QColor(53, 53, 53));
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(25, 25, 25));
    palette.setColor(QPalette::ToolTipText, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    return palette;
}

const QColor kBlueWindow(213, 228, 242);
const QColor kBlueAccent(43, 87, 154);

} // namespace

LookPreset lookPreset(unsigned look)
{
    const QString fusion = QStringLiteral("Fusion");
    switch (look) {
    case 206:
        return {true, fusion, tintedPalette(QColor(240, 240, 240), QColor(49, 106, 197))};
    case 207:
        return {true, QStringLiteral("Windows"),
                tintedPalette(QColor(236, 233, 216), QColor(49, 106, 197))};
    case 208:
        return {true, fusion, tintedPalette(QColor(222, 234, 248), QColor(251, 200, 79))};
    case 209:
        return {true, fusion, tintedPalette(QColor(238, 238, 242), QColor(51, 153, 255))};
    case 210:
        return {true, fusion, tintedPalette(QColor(233, 236, 238), QColor(51, 153, 255))};
    case 211:
    case 212:
    case 213:
    case 214:
    case 215:
        return {true, fusion, tintedPalette(kBlueWindow, kBlueAccent)};
    case 216:
        return {true, fusion, darkPalette()};
    case 217:
        return {true, fusion, tintedPalette(QColor(221, 224, 229), QColor(110, 120, 135))};
    case 218:
        return {true, fusion, tintedPalette(QColor(214, 236, 236), QColor(0, 128, 128))};
    case 219:
        return {true, fusion, tintedPalette(QColor(245, 246, 247), QColor(0, 120, 215))};
    default:
        return {};
    }
}

void applyLookPreset(unsigned look)
{
    const LookPreset preset = lookPreset(look);
    if (!preset.changesStyle)
        return;
    if (QApplication::style()->name().compare(preset.styleName, Qt::CaseInsensitive) != 0) {
        if (QStyle* style = QStyleFactory::create(preset.styleName))
            QApplication::setStyle(style);
    }
    // The same palette again would still make every widget resolve its palette anew. Equal
    // colours are not enough: a palette the program never set (the style's) may be replaced by
    // the next style, so the roles set must match too.
    const QPalette current = QApplication::palette();
    if (current != preset.palette || current.resolveMask() != preset.palette.resolveMask())
        QApplication::setPalette(preset.palette);
}
