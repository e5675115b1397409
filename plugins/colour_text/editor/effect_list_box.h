#pragma once

// The multi-colour text editor's effect list: a drop-down whose entries are filled again each
// time it opens, so that it offers the movie's styles and the user's combinations as they are at
// that moment (the combination editor changes them while the list stays closed).

#include <QComboBox>

#include <functional>

class EffectListBox : public QComboBox
{
public:
    // `refill` fills the entries and selects the area's effect.
    EffectListBox(QWidget* parent, std::function<void()> refill);

    void showPopup() override;

private:
    std::function<void()> m_refill;
};
