#include "plugins/common/item_border_binding.h"

#include "controls/borders/border_choosers.h"
#include "controls/buttons/menu_button.h"

#include "platform/threads/window_message.h"
#include "plugin-api/border/border_choices.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <QVariant>

#include <memory>

namespace {

// Which record the shared border window edits, kept on the window itself so that the editors of
// all plug-ins see it.
constexpr const char* kBoundRecordProperty = "lumexaBoundBorderRecord";

} // namespace

void ItemBorderBinding::setPlugin(BorderPluginFunctions* border, QWidget* borderEditor)
{
    m_border = border;
    m_borderEditor = borderEditor;
}

void ItemBorderBinding::bind(ItemMagicBorder& border, int areaWidth, int areaHeight, int colorType,
                             QWidget* owner, const LanguageTexts* language)
{
    release();
    m_area = &border;
    m_copy = borderSettingsOf(border, areaWidth, areaHeight, colorType);
    if (m_border != nullptr && m_borderEditor != nullptr) {
        m_border->LoadSettings(m_borderEditor, owner, language, &m_copy);
        m_borderEditor->setProperty(kBoundRecordProperty, QVariant::fromValue(boundRecord()));
        m_borderEditor->hide();
    }
}

void ItemBorderBinding::release()
{
    // The border window is shared by every item editor of every plug-in: it lets go only of this
    // binding's copy, not of a record another editor has bound since.
    if (m_border != nullptr && m_borderEditor != nullptr &&
        m_borderEditor->property(kBoundRecordProperty).value<quintptr>() == boundRecord()) {
        m_border->LoadSettings(m_borderEditor, nullptr, nullptr, nullptr);
        m_borderEditor->setProperty(kBoundRecordProperty, QVariant());
        m_borderEditor->hide();
    }
    if (m_area != nullptr && m_copy.customData != m_area->CustomerBorderData)
        delete[] m_copy.customData;
    m_copy.customData = nullptr;
    m_copy.customLength = 0;
    m_area = nullptr;
}

quintptr ItemBorderBinding::boundRecord() const
{
    return reinterpret_cast<quintptr>(&m_copy);
}

void ItemBorderBinding::reload(int areaWidth, int areaHeight)
{
    if (m_area == nullptr)
        return;
    // A pattern drawn since the last copy-back is the copy's; it goes with the copy.
    if (m_copy.customData != m_area->CustomerBorderData)
        delete[] m_copy.customData;
    m_copy = borderSettingsOf(*m_area, areaWidth, areaHeight, m_copy.colorType);
}

void ItemBorderBinding::store()
{
    if (m_area != nullptr && m_border != nullptr && m_borderEditor != nullptr)
        m_border->StoreSettings(m_borderEditor);
}

void ItemBorderBinding::copyBack()
{
    if (m_area == nullptr)
        return;
    const std::int32_t enabled = m_area->BorderType;
    copyBorderWords(m_copy, *m_area);
    m_area->BorderType = enabled;
}

void ItemBorderBinding::setEnabled(bool on)
{
    if (m_area == nullptr)
        return;
    m_area->BorderType = on ? 1 : 0;
    m_copy.enabled = m_area->BorderType;
}

void ItemBorderBinding::showPicture(QAbstractButton* button) const
{
    button->setIcon(QIcon());
    button->setText(QString());
    if (m_area == nullptr || m_area->BorderType == 0)
        return;
    const ItemMagicBorder& border = *m_area;
    if (border.TypeMagic == kCustomMode) {
        if (border.CustomerBorderData != nullptr)
            ShowCustomBorderPicture(
                button, QByteArray(reinterpret_cast<const char*>(border.CustomerBorderData),
                                   border.CustomerBorderDataLength));
        return;
    }
    if (m_border == nullptr)
        return;
    // The pattern kinds of the border table: purity 0, motley 1, tricolour 2.
    const int kind = border.TypeMagic == kTricolorMode ? 2 : border.TypeMagic;
    const int index = kind == 0   ? border.IndexPurityMagic
                      : kind == 1 ? border.IndexMotleyMagic
                                  : border.IndexTricolorMagic;
    const std::unique_ptr<QImage> picture(m_border->CreatePatternBitmap(kind, index));
    if (picture != nullptr && !picture->isNull()) {
        button->setIcon(QPixmap::fromImage(*picture));
        button->setIconSize(picture->size());
    }
    button->setText(QString::number(m_border->GetPatternInfo(kind, index)));
}

void ItemBorderBinding::togglePopup(CMenuButton* button, bool areaLocked)
{
    if (m_borderEditor == nullptr || m_area == nullptr)
        return;
    if (m_borderEditor->isVisible()) {
        m_borderEditor->hide();
        return;
    }
    reload(m_copy.areaWidth, m_copy.areaHeight);
    button->ShowPopup(m_borderEditor);
    sendMessage(m_borderEditor, kBorderSetLockMessage, WPARAM(areaLocked ? 1 : 0));
}
