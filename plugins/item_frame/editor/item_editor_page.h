#pragma once

// ItemEditorPage<Params>: what the item editors' pages in the program's property pane share. A page
// edits the bound record of type Params in place and tells the notify window (the canvas) of every
// change; the records (item, display, context) belong to the program and are bound with bind(),
// called from the page's LoadItem. The page keeps the binding of the item's border to the border
// plug-in's window, the area's rectangle fields with the border's check box and button under them,
// and handles Escape and Enter as the item pages do. A page adds its own groups and overrides the
// handlers where it does more than the shared ones.
//
// The border window changes the area through the binding's copy; the page takes it back when the
// window tells it (kBorderChangedMessage). The canvas moving or sizing the area arrives as
// kEditorRectChangedMessage. User-interface thread only.

#include "platform/threads/window_message.h"
#include "plugin-api/border/border_plugin.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/language_texts.h"
#include "plugin-api/region_records.h"
#include "plugins/common/item_border_binding.h"
#include "plugins/common/item_border_controls.h"
#include "plugins/common/item_rectangle_fields.h"
#include "plugins/common/menu_button_frame.h"
#include "plugins/common/width_first_border_binding.h"
#include "plugins/item_frame/editor/clock_editor_fields.h"
#include "plugins/item_frame/editor/clock_editor_page.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <cstdint>

class QGroupBox;
class QLineEdit;

namespace item_frame {

// BorderBinding is the binding of the record's border words: ItemBorderBinding, or
// WidthFirstBorderBinding for records that store the width first.
template<class Params, class BorderBinding = ItemBorderBinding>
class ItemEditorPage : public QWidget, public MessageWindow
{
public:
    void SetBorderPlugin(BorderPluginFunctions* border, QWidget* borderEditor)
    {
        m_borderBinding.setPlugin(border, borderEditor);
    }

    BorderPluginFunctions* borderPlugin() const { return m_borderBinding.plugin(); }
    Params* boundItem() const { return m_params; }

protected:
    // `enterKey` says what Enter does once the focused field has handled it.
    ItemEditorPage(QWidget* parent, QWidget* notify, EnterKey enterKey)
        : QWidget(parent)
        , MessageWindow(this)
        , m_notify(notify)
        , m_enterKey(enterKey)
    {
        onMessage(kEditorRectChangedMessage, &ItemEditorPage::OnRectChanged);
        onMessage(kBorderChangedMessage, &ItemEditorPage::OnBorderChanged);
    }

    // Binds the records (all null unbinds): the border window first lets go of the area it
    // showed, and the rectangle's notices are looked up in the bound display's language.
    void bind(Params* params, RegionDisplayInfo* display, RegionContext* context)
    {
        m_borderBinding.release();
        m_params = params;
        m_display = display;
        m_context = context;
        m_rect.setLanguageTexts(display != nullptr ? display->pLanguageTable : nullptr);
    }

    // The bound item's border in the border window, and its picture on the button.
    void bindBorder()
    {
        m_borderBinding.bind(m_params->border, m_params->rect.AreaW, m_params->rect.AreaH,
                             m_display->nColorType, this, m_display->pLanguageTable);
        showBorderPicture();
    }

    // The rectangle's fields named `names` (x, y, width, height), arranged and applied as
    // `options` say: typed values go to OnPositionEdited and OnSizeCommitted, a confirmed
    // rectangle to the canvas.
    QGroupBox* createRectangleFields(const std::array<QString, 4>& names,
                                     const ItemRectangleFields::Options& options = {})
    {
        const ItemRectangleFields::Handlers handlers{
            [this](QLineEdit* edit, bool horizontal) { OnPositionEdited(edit, horizontal); },
            [this](QLineEdit* edit, bool horizontal) { OnSizeCommitted(edit, horizontal); },
            [this] { notify(WM_EDITOR_RECTCHANGED); }};
        return m_rect.create(this, names, handlers, options);
    }

    // The rectangle's fields with the border's check box and button under them, named after
    // `checkId` and `buttonId`.
    QGroupBox* createRectangleGroup(const std::array<QString, 4>& names, int checkId, int buttonId)
    {
        QGroupBox* group = createRectangleFields(names);
        const ItemBorderControls border = AddBorderControls(m_rect, checkId, buttonId);
        m_borderCheck = border.check;
        m_borderButton = border.button;
        connectBorderControls();
        return group;
    }

    // The border's check box and button, made by the page, to OnBorderChecked and OnBorderButton.
    void connectBorderControls()
    {
        connect(m_borderCheck, &QCheckBox::clicked, this, [this](bool on) { OnBorderChecked(on); });
        connect(m_borderButton, &QPushButton::clicked, this, [this] { OnBorderButton(); });
    }

    // The bound screen's language texts; without one, texts that show each caption as its key.
    const LanguageTexts& displayTexts() const { return DisplayTexts(m_display); }

    // The rectangle group's title and captions and the border check box's text.
    void applyRectangleTexts(const LanguageTexts& texts)
    {
        m_rect.applyTexts(texts);
        m_borderCheck->setText(texts.GetText(u"Border"));
    }

    virtual void reloadRectangle() { m_rect.show(m_params->rect); }
    virtual void showBorderPicture() { m_borderBinding.showPicture(m_borderButton); }

    // Posts `message` to the notify window while an item is bound.
    void notify(std::uint32_t message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        if (m_notify != nullptr && m_params != nullptr)
            postMessage(m_notify, message, wParam, lParam);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (!HandlePageKey(this, event, m_enterKey))
            QWidget::keyPressEvent(event);
    }

    virtual void OnPositionEdited(QLineEdit* edit, bool horizontal)
    {
        if (m_params == nullptr || m_filling)
            return;
        if (TakeTypedPosition(edit, horizontal ? Axis::Horizontal : Axis::Vertical, m_params->rect,
                              m_display, m_context))
            notify(WM_EDITOR_RECTCHANGED);
    }
    // A page that takes a typed size by itself (not only with the whole rectangle) overrides it.
    virtual void OnSizeCommitted(QLineEdit*, bool) {}
    virtual void OnBorderChecked(bool on) = 0;

    virtual void OnBorderButton()
    {
        if (m_params != nullptr && m_display != nullptr)
            m_borderBinding.togglePopup(m_borderButton, m_display->m_ScreenType != 0);
    }

    // The canvas moved or sized the area: the fields show it, the border words follow its size.
    virtual LRESULT OnRectChanged(WPARAM, LPARAM)
    {
        if (m_params != nullptr) {
            reloadRectangle();
            m_borderBinding.reload(m_params->rect.AreaW, m_params->rect.AreaH);
        }
        return 0;
    }

    // The border window changed the border: its words go into the record.
    virtual LRESULT OnBorderChanged(WPARAM, LPARAM)
    {
        if (m_params != nullptr) {
            m_borderBinding.copyBack();
            showBorderPicture();
            notify(WM_ITEM_CHANGED);
        }
        return 0;
    }

    Params* m_params = nullptr;
    RegionDisplayInfo* m_display = nullptr;
    RegionContext* m_context = nullptr;
    QPointer<QWidget> m_notify;
    BorderBinding m_borderBinding;
    // The record's values are being shown: the controls' signals are the page's own.
    bool m_filling = false;

    ItemRectangleFields m_rect;
    QCheckBox* m_borderCheck = nullptr;
    CMenuButton* m_borderButton = nullptr;

private:
    EnterKey m_enterKey;
};

} // namespace item_frame
