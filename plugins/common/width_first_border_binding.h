#pragma once

// The border binding of an area whose record keeps its border words width first
// (ItemMagicBorderWidthFirst: the analog clock's and the count's). The border window edits the
// words in the usual order (ItemBorderBinding); this binding keeps that order's copy in step with
// the area's record, taking the record afresh before each step and writing the words back after
// it, so the record's custom pattern block has one owner throughout.

#include "plugins/common/item_border_binding.h"

#include <QWidget>

class WidthFirstBorderBinding
{
public:
    void setPlugin(BorderPluginFunctions* border, QWidget* borderEditor)
    {
        m_binding.setPlugin(border, borderEditor);
    }
    QWidget* editor() const { return m_binding.editor(); }

    // As ItemBorderBinding::bind, for the area's record `words`.
    void bind(ItemMagicBorderWidthFirst& words, int areaWidth, int areaHeight, int colorType,
              QWidget* owner, const LanguageTexts* language);
    void release();
    // The area's rectangle changed.
    void reload(int areaWidth, int areaHeight);
    // The window's settings into the area, all but the on/off word (the item is stored).
    void store();
    // The window changed the settings: they go into the area, all but the on/off word.
    void copyBack();
    // The editor's check box switched the border on or off.
    void setEnabled(bool on, int areaWidth, int areaHeight);
    void showPicture(QAbstractButton* button);
    void togglePopup(CMenuButton* button, bool areaLocked);

private:
    void fromRecord();
    void toRecord();

    ItemBorderBinding m_binding;
    ItemMagicBorderWidthFirst* m_record = nullptr;
    // The record's words in the order the binding edits them.
    ItemMagicBorder m_words;
};
