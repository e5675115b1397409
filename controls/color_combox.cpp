#include "controls/color_combox.h"

#include <QPainter>
#include <QPixmap>

namespace {

// A swatch filled with the colour inside a black frame, so that white shows on white.
QIcon swatchIcon(const QColor& colour, QSize size)
{
    QPixmap swatch(size);
    swatch.fill(colour);
    QPainter painter(&swatch);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return QIcon(swatch);
}

} // namespace

int CColorCombox::AddColor(const QString& text, const QColor& colour)
{
    addItem(swatchIcon(colour, iconSize()), text);
    const int index = count() - 1;
    m_colors.append({{colour}, index});
    return index;
}

QList<QColor> CColorCombox::colorsOf(int index) const
{
    QList<QColor> colours;
    for (const ColorRecord& record : m_colors) {
        if (record.index == index)
            colours += record.colours;
    }
    return colours;
}
