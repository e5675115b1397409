#include "controls/lists/colour_combo_box.h"

#include <QPainter>
#include <QPixmap>

namespace {

// The swatch: the colours as bands from the top, framed in black so that white shows on white.
QIcon swatchIcon(const QList<QColor>& colours, QSize size)
{
    QPixmap swatch(size);
    QPainter painter(&swatch);
    const int count = int(colours.size());
    const int bandHeight = size.height() / count;
    for (int band = 0; band < count; ++band) {
        const int top = band * bandHeight;
        const int height = band == count - 1 ? size.height() - top : bandHeight;
        painter.fillRect(0, top, size.width(), height, colours[band]);
    }
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return QIcon(swatch);
}

} // namespace

int CColourComboBox::AddColor(const QString& text, const QColor& colour)
{
    addItem(swatchIcon({colour}, iconSize()), text);
    const int index = count() - 1;
    m_colors.append({{colour}, index});
    return index;
}

bool CColourComboBox::AddColors(int index, const QList<QColor>& colours)
{
    if (index < 0 || index >= count() || colours.isEmpty())
        return false;
    setItemIcon(index, swatchIcon(colours, iconSize()));
    m_colors.append({colours, index});
    return true;
}

QList<QColor> CColourComboBox::colorsOf(int index) const
{
    // Several records may name one entry; the last one is what its swatch shows.
    for (auto record = m_colors.crbegin(); record != m_colors.crend(); ++record) {
        if (record->index == index)
            return record->colours;
    }
    return {};
}
