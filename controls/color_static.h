#pragma once

// A label drawn in colours of its own: a note of a dialog that should stand out from its labels.

#include <QColor>
#include <QLabel>

class CColorStatic : public QLabel
{
public:
    // Black text on the colour of the dialog's buttons, until SetText gives others.
    explicit CColorStatic(QWidget* parent = nullptr);

    void SetText(const QString& text, const QColor& textColour, const QColor& backgroundColour);
};
