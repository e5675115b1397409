#include "plugins/item_frame/editor/clock_editor_fields.h"

#include "controls/lists/colour_combo_box.h"
#include "plugin-api/item/item_params_common.h"
#include "plugins/item_frame/editor/clock_colour_list.h"
#include "plugins/item_frame/editor/drop_down_width.h"
#include "plugins/item_frame/editor/pending_entries_list.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace item_frame {

bool TakeTypedPosition(QLineEdit* edit, Axis axis, ItemRect& rect, const RegionDisplayInfo* display,
                       const RegionContext* context)
{
    bool number = false;
    const int value = edit->text().toInt(&number);
    const int stored = axis == Axis::Horizontal ? rect.PointX : rect.PointY;
    if (number && (value == stored || !edit->hasAcceptableInput()))
        return false;
    if (number && ChangePosition(rect, axis, value, display, context))
        return true;
    ShowNumber(edit, stored);
    return false;
}

bool TakeTypedSize(QLineEdit* edit, Axis axis, ItemRect& rect, int border,
                   const RegionDisplayInfo* display, const RegionContext* context, HeldSize held)
{
    bool number = false;
    const int value = edit->text().toInt(&number);
    const int stored = axis == Axis::Horizontal ? rect.AreaW : rect.AreaH;
    const int shown = number ? CommitAreaSize(rect, border, axis, value, display, context) : stored;
    ShowNumber(edit, shown);
    if (held == HeldSize::Selected && number && shown != value)
        edit->selectAll();
    return shown != stored;
}

void KeepFontSizeDigits(QComboBox* box, const QString& typed, int stored)
{
    QLineEdit* edit = box->lineEdit();
    const QString digits = FontSizeDigits(typed);
    if (digits.isEmpty())
        edit->setText(QString::number(stored));
    else if (digits != typed)
        edit->setText(digits);
    edit->end(false);
}

int CommitFontSize(QComboBox* box)
{
    const int size = ClampFontSize(box->currentText().toInt());
    box->setEditText(QString::number(size));
    return size;
}

void ShowNumber(QLineEdit* edit, int value)
{
    // Setting the text leaves the caret at its end.
    edit->setText(QString::number(value));
}

void SelectData(QComboBox* box, int value)
{
    box->setCurrentIndex(box->findData(value));
}

void NameControl(QWidget* control, int id)
{
    control->setObjectName(QString::number(id));
}

PendingEntriesList* NewTextList(QWidget* parent)
{
    auto* list = new PendingEntriesList(parent);
    AdjustToContentsWhenShown(list);
    return list;
}

PendingEntriesList* NewTextList(QWidget* parent, int id)
{
    PendingEntriesList* list = NewTextList(parent);
    NameControl(list, id);
    return list;
}

CColourComboBox* NewColourList(QWidget* parent, int id)
{
    CColourComboBox* list = newClockColourList(parent);
    NameControl(list, id);
    return list;
}

QPushButton* NewStyleButton(QWidget* parent, const QString& letter, bool italic, bool underline)
{
    auto* button = new QPushButton(letter, parent);
    QFont font = button->font();
    font.setBold(true);
    font.setItalic(italic);
    font.setUnderline(underline);
    button->setFont(font);
    button->setCheckable(true);
    return button;
}

} // namespace item_frame
