#pragma once

// A number field held to the range that the area's store keeps its field in (the rows of
// plugin-api/item/param_ranges.h), so that what the user leaves in the field is what a save and a
// reload give back. While the user types, digits that would take the number past the range are
// refused; a field left (focus out, Return) with a number outside the range, or with none, is set
// to the nearest end of the range and the user is told with the text "NumberOutOfRange". The
// field's editingFinished comes after that, so its handler always reads a number in range.
//
// Use:
//     auto* dwell = new RangedNumberEdit(parent, "TEX_DwellTime");
//     dwell->setLanguageTexts(display->pLanguageTable);   // for the notice's text
//     connect(dwell, &QLineEdit::editingFinished, ...);   // then read dwell->value()
// An existing QLineEdit is held to a row with limitToStoreRange(edit, "TEX_DwellTime"), a spin
// box with limitToStoreRange(spin, "TEX_VerticalPosition"). The notice is a tool tip at the
// field unless setTellUser gives another way (a test, or an editor that shows its own boxes).

#include "plugin-api/item/param_ranges.h"

#include <QLineEdit>

#include <functional>
#include <string_view>

class LanguageTexts;
class QSpinBox;

// The text of the notice for a field held to `range` ("NumberOutOfRange" with its two ends).
QString rangeNoticeText(const LanguageTexts* texts, const ParamRange& range);

class RangedNumberEdit : public QLineEdit
{
public:
    RangedNumberEdit(QWidget* parent, std::string_view rangeName);

    const ParamRange& range() const { return m_range; }
    // The number shown; the lower end of the range while the field holds none.
    int value() const;
    // Shows `value` as it is: a value from the store lies in range.
    void setValue(int value);

    void setLanguageTexts(const LanguageTexts* texts) { m_texts = texts; }
    // Who shows the notice's text instead of the tool tip.
    void setTellUser(std::function<void(const QString& text)> tell) { m_tell = std::move(tell); }

private:
    void tellOutOfRange();

    ParamRange m_range;
    const LanguageTexts* m_texts = nullptr;
    std::function<void(const QString& text)> m_tell;
};

// Holds an existing edit to a range of the editor's own (a field the store keeps as it is) as
// RangedNumberEdit does, with its notice in the texts `texts` gives at that moment.
void limitToRange(QLineEdit* edit, const ParamRange& range,
                  std::function<const LanguageTexts*()> texts);
// Holds an existing edit to the row `rangeName` as RangedNumberEdit does, without a notice.
void limitToStoreRange(QLineEdit* edit, std::string_view rangeName);
// A spin box keeps to its range by itself: it is given the row's.
void limitToStoreRange(QSpinBox* spin, std::string_view rangeName);
