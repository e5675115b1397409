#include "controls/color_static.h"

CColorStatic::CColorStatic(QWidget* parent)
    : QLabel(parent)
{
    QFont noteFont = font();
    noteFont.setFamily(QStringLiteral("Tahoma"));
    noteFont.setPixelSize(12);
    setFont(noteFont);
    setAutoFillBackground(true);
    setWordWrap(true);
    SetText({}, Qt::black, palette().color(QPalette::Button));
}

void CColorStatic::SetText(const QString& text, const QColor& textColour,
                           const QColor& backgroundColour)
{
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, textColour);
    colours.setColor(QPalette::Window, backgroundColour);
    setPalette(colours);
    setText(text);
}
