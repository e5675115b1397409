#pragma once

// ColourTextFormatBar: the row above a multi-colour text in which the user formats the
// selection of its rich edit: face, size, text colour, text background colour, bold, italic,
// underline, and the paragraph's alignment. Its lists follow the format at the caret. The bar
// formats the rich edit it is given, which outlives it.

#include "plugins/colour_text/editor/colour_text_form.h"

#include <QWidget>

#include <array>

class CAutoRichEditCtrl;
class CColourComboBox;
class LanguageTexts;
class QComboBox;
class QFontComboBox;
class QPushButton;
class QTextCharFormat;

// Fills `list` with `colours` named in `texts`, each colour in its entry's data; the list keeps
// its entry while it is still there, else starts on its first (or, `lastByDefault`, its last).
void FillColourList(CColourComboBox* list, const std::vector<colour_text::ColourChoice>& colours,
                    const LanguageTexts& texts, bool lastByDefault);

class ColourTextFormatBar : public QWidget
{
public:
    ColourTextFormatBar(QWidget* parent, CAutoRichEditCtrl* text);

    // The text colour and text background lists of `lists`, named in `texts`: refilled when
    // `force`, or when their length is not the list's.
    void fillColourLists(const colour_text::ColourLists& lists, const LanguageTexts& texts,
                         bool force);
    // Shows the face and size a new text starts in and returns its whole format: that face,
    // the size of NewTextPoints for an inside `innerHeight` dots high, red on black.
    QTextCharFormat newTextFormat(int innerHeight);
    // The face and size lists' drop-downs as wide as their widest entries.
    void widenLists();

private:
    void connectControls();
    void followCaret();
    void merge(const QTextCharFormat& format);
    void applyStyle(int style, bool on);

    CAutoRichEditCtrl* m_text = nullptr;
    QFontComboBox* m_faceList = nullptr;
    QComboBox* m_sizeList = nullptr;
    CColourComboBox* m_textColourList = nullptr;
    CColourComboBox* m_textBackgroundList = nullptr;
    std::array<QPushButton*, 3> m_styleButtons = {};     // bold, italic, underline
    std::array<QPushButton*, 3> m_alignmentButtons = {}; // left, right, centre
};
