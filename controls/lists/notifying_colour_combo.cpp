#include "controls/lists/notifying_colour_combo.h"

CNotifyingColourCombo::CNotifyingColourCombo(QWidget* parent)
    : CColourComboBox(parent)
{
    connect(this, &QComboBox::activated, this, [this](int index) { OnSelChange(index); });
}

int CNotifyingColourCombo::SelectByItemData(int value)
{
    const int index = findData(value);
    if (index < 0)
        return -1;
    setCurrentIndex(index);
    return index;
}

int CNotifyingColourCombo::selectedData() const
{
    return dataAt(currentIndex());
}

int CNotifyingColourCombo::dataAt(int index) const
{
    const QVariant data = itemData(index);
    return data.isValid() ? data.toInt() : -1;
}

void CNotifyingColourCombo::OnSelChange(int index)
{
    WindowHandle owner = m_owner ? m_owner.data() : parent();
    postMessage(owner, kControlNotify, WPARAM(m_id), LPARAM(dataAt(index)));
}
