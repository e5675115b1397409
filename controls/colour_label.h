#pragma once

// A label drawn in colours of its own, optionally over a picture: a note of a dialog that
// should stand out from its labels. The text is Tahoma 12 pixels (control_font.h) from the top
// left; a picture is drawn at the top left and the label takes its size at every paint.

#include <QColor>
#include <QLabel>

class CColourLabel : public QLabel
{
public:
    // Black text on the colour of the dialog's buttons, until SetText gives others.
    explicit CColourLabel(QWidget* parent = nullptr);

    void SetText(const QString& text, const QColor& textColour, const QColor& backgroundColour);
    QColor textColour() const { return m_textColour; }
    QColor backgroundColour() const { return m_backColour; }
    // The picture file, read under exactly this name; empty (the start) for none. A file that
    // cannot be read draws nothing.
    void SetPicture(const QString& fileName);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_textColour;
    QColor m_backColour;
    QString m_pictureFile;
};
