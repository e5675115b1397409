#include "plugins/colour_text/editor/effect_list_box.h"

EffectListBox::EffectListBox(QWidget* parent, std::function<void()> refill)
    : QComboBox(parent)
    , m_refill(std::move(refill))
{}

void EffectListBox::showPopup()
{
    if (m_refill)
        m_refill();
    QComboBox::showPopup();
}
