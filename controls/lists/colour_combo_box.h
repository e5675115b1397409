#pragma once

// A combo box whose entries show a colour swatch before their text, for colour choices such as
// a filter colour or the colours of a single, two-colour or full-colour screen.
//
// An entry's swatch is one colour, or n colours stacked as n horizontal bands from the top, each
// 1/n of the swatch high (the last band takes what the division leaves), inside a black frame.

#include <QColor>
#include <QComboBox>
#include <QList>

class CColourComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;

    // Appends an entry with `text` and a swatch of `colour`; returns the entry's index.
    int AddColor(const QString& text, const QColor& colour);
    // Gives the entry at `index` a swatch of `colours` (at least one) in bands; false for an
    // entry that does not exist or an empty list.
    bool AddColors(int index, const QList<QColor>& colours);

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
