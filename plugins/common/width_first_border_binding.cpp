#include "plugins/common/width_first_border_binding.h"

#include "plugins/common/item_border_controls.h"

namespace {

// The words of `from` into a record of the other order that holds no pattern block yet, so that
// copying releases none.
template<class To, class From> To reordered(const From& from)
{
    To to;
    copyBorderWords(borderSettingsOf(from, 0, 0, 0), to);
    return to;
}

} // namespace

void WidthFirstBorderBinding::bind(ItemMagicBorderWidthFirst& words, int areaWidth, int areaHeight,
                                   int colorType, QWidget* owner, const LanguageTexts* language)
{
    m_record = &words;
    fromRecord();
    m_binding.bind(m_words, areaWidth, areaHeight, colorType, owner, language);
}

void WidthFirstBorderBinding::release()
{
    m_binding.release();
    m_record = nullptr;
}

void WidthFirstBorderBinding::reload(int areaWidth, int areaHeight)
{
    if (m_record == nullptr)
        return;
    fromRecord();
    m_binding.reload(areaWidth, areaHeight);
}

void WidthFirstBorderBinding::store()
{
    if (m_record == nullptr)
        return;
    fromRecord();
    m_binding.store();
    m_binding.copyBack();
    toRecord();
}

void WidthFirstBorderBinding::copyBack()
{
    if (m_record == nullptr)
        return;
    fromRecord();
    m_binding.copyBack();
    toRecord();
}

void WidthFirstBorderBinding::setEnabled(bool on, int areaWidth, int areaHeight)
{
    if (m_record == nullptr)
        return;
    fromRecord();
    SwitchBorder(m_binding, on, areaWidth, areaHeight);
    toRecord();
}

void WidthFirstBorderBinding::showPicture(QAbstractButton* button)
{
    if (m_record != nullptr)
        fromRecord();
    m_binding.showPicture(button);
}

void WidthFirstBorderBinding::togglePopup(CMenuButton* button, bool areaLocked)
{
    if (m_record == nullptr)
        return;
    fromRecord();
    m_binding.togglePopup(button, areaLocked);
}

void WidthFirstBorderBinding::fromRecord()
{
    m_words = reordered<ItemMagicBorder>(*m_record);
}

void WidthFirstBorderBinding::toRecord()
{
    // The binding released the record's old pattern block when its copy took a new one
    // (ItemBorderBinding::copyBack): the words go back as they are.
    *m_record = reordered<ItemMagicBorderWidthFirst>(m_words);
}
