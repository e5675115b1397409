#pragma once

// An item editor's side of the area's magic border: the border plug-in's table and its one
// window, shared by every area, and the copy of the area's border words that the window edits.
// The area's record is only written back when the editor copies the border (copyBack).
//
// The border window outlives every area it is bound to, and its record is this binding's copy:
// before the copy goes (another area is bound, the editor is destroyed), the window lets go of
// it, so that nothing it does later (a language change stores its settings) reads the copy's
// pattern block after the area has freed it. A pattern the user drew that never reached the area
// is this binding's to release.

#include "plugin-api/border/border_plugin.h"
#include "plugin-api/item/item_params_common.h"

#include <QPointer>
#include <QtGlobal>

class CMenuButton;
class LanguageTexts;
class QAbstractButton;
class QWidget;

class ItemBorderBinding
{
public:
    ItemBorderBinding() = default;
    ItemBorderBinding(const ItemBorderBinding&) = delete;
    ItemBorderBinding& operator=(const ItemBorderBinding&) = delete;
    ~ItemBorderBinding() { release(); }

    void setPlugin(BorderPluginFunctions* border, QWidget* borderEditor);
    BorderPluginFunctions* plugin() const { return m_border; }
    QWidget* editor() const { return m_borderEditor; }

    // Binds the area's border (its rectangle and the screen's colour type with it) to the border
    // window, for `owner` to hear of its changes; the window stays hidden.
    void bind(ItemMagicBorder& border, int areaWidth, int areaHeight, int colorType, QWidget* owner,
              const LanguageTexts* language);
    // Lets the window go of the copy and releases an undelivered pattern; the area stays as is.
    void release();
    // Takes the area's border words afresh (after the area's rectangle or border changed).
    void reload(int areaWidth, int areaHeight);
    // The window's settings into the copy.
    void store();
    // The copy's words into the area, all but the on/off word, which only the editor's check box
    // sets.
    void copyBack();
    // The on/off word, into the area and the copy.
    void setEnabled(bool on);
    // The border's picture and pattern number on `button`: nothing while the border is off.
    void showPicture(QAbstractButton* button) const;
    // Shows the border window under (or over) `button`, or hides it when it is shown;
    // `areaLocked` tells the window that the area may not blink.
    void togglePopup(CMenuButton* button, bool areaLocked);

private:
    // This binding's copy, as the border window is told which record it edits.
    quintptr boundRecord() const;

    BorderPluginFunctions* m_border = nullptr;
    QPointer<QWidget> m_borderEditor;
    ItemMagicBorder* m_area = nullptr;
    BorderSettings m_copy;
};
