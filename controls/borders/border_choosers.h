#pragma once

// What the two border choosers show, in one place for the program parameter panel and the border
// plug-in's settings window: the pattern pickers, whose entries show each built-in pattern on a
// white strip, the custom pattern button, which shows the user's pattern on a grey strip with its
// height beside it and opens the custom pattern editor, and the lists and mode radios, which show a
// record's value only when they have it. A value they cannot show stays in the record rather than
// being lost. Pattern kinds and picker sizes are those of plugin-api/border_choices.h.

#include <QByteArray>

#include <functional>
#include <optional>

class LanguageTexts;
class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QWidget;

// What the custom pattern button of either chooser opens: it runs the custom pattern editor
// modally over `parent` on the current pattern bytes (empty when there are none) and gives the
// new bytes, or nothing when the user cancelled (RunCustomBorderEditor, custom_border_dialog.h).
using CustomBorderEditor = std::function<std::optional<QByteArray>(
    QWidget* parent, const QByteArray& current, const LanguageTexts* texts)>;

// Empties `picker` and lists the first `count` patterns of `kind`: entry i shows pattern i drawn
// on a white picture 64 dots wide and `pictureHeight` high (centred, blank when the pattern's
// picture cannot be read), its text is the pattern's width in dots and its data the pattern's
// resource number.
void FillPatternPicker(QComboBox* picker, int count, int pictureHeight, int kind);

// Shows custom pattern `bytes` on `button`: the strip (customBorderPreview) as its picture and the
// pattern's height as its text. Bytes that hold no pattern leave it without picture and text.
void ShowCustomBorderPicture(QAbstractButton* button, const QByteArray& bytes);

// Shows entry `position` of `list`, or none when the list has no such entry.
void ShowListPosition(QComboBox* list, int position);
// Checks the radio of `mode` in `modes`, or none when the group has no such radio.
void ShowModeRadio(QButtonGroup* modes, int mode);
