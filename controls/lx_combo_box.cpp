#include "controls/lx_combo_box.h"

CLXComboBox::CLXComboBox(QWidget* parent)
    : CColorCombox(parent)
{
    connect(this, &QComboBox::activated, this, [this](int index) { OnSelChange(index); });
}

int CLXComboBox::SelectByItemData(int value)
{
    const int index = findData(value);
    if (index < 0)
        return -1;
    setCurrentIndex(index);
    return index;
}

int CLXComboBox::selectedData() const
{
    return dataAt(currentIndex());
}

int CLXComboBox::dataAt(int index) const
{
    const QVariant data = itemData(index);
    return data.isValid() ? data.toInt() : -1;
}

void CLXComboBox::OnSelChange(int index)
{
    WindowHandle owner = m_owner ? m_owner.data() : parent();
    postMessage(owner, kControlNotify, WPARAM(m_id), LPARAM(dataAt(index)));
}
