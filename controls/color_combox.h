#pragma once

// A combo box whose entries show a colour swatch before their text, for colour choices such as
// a filter colour.

#include <QColor>
#include <QComboBox>
#include <QList>

class CColorCombox : public QComboBox
{
public:
    using QComboBox::QComboBox;

    // Appends an entry with `text` and a swatch of `colour`; returns the entry's index.
    int AddColor(const QString& text, const QColor& colour);

    // The colours of the swatch of an entry; empty for an entry without one.
    QList<QColor> colorsOf(int index) const;

private:
    struct ColorRecord
    {
        QList<QColor> colours;
        int index = -1;
    };
    QList<ColorRecord> m_colors;
};
