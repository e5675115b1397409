#pragma once

// The effect settings on the page of a text or hypertext area: the display and clear effect
// lists with their speeds, the dwell, the still-display and random boxes, and the continuous move
// with its three directions, its own speed list and the end-to-end box. This piece builds the
// group around the page's dwell field, labels it, fills its lists and keeps the chosen codes and
// the boxes in step. A display or clear effect picked from a list, and the still-display and
// random boxes, are taken here and then told to the page (`chosen`); the page names the controls,
// connects the others and decides what a choice does to its item.
//
// The widgets belong to the group, and the group to the page it was built under.

#include "plugins/common/effect_lists.h"

#include <functional>

class LanguageTexts;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QWidget;
class RangedNumberEdit;

class EffectControls
{
public:
    struct Options
    {
        // Each of the two speed lists has its "ms" unit after it.
        bool speedUnits = false;
        // The dwell goes with the effect lists while the area moves continuously.
        bool dwellWithLists = false;
    };

    QGroupBox* create(QWidget* parent, RangedNumberEdit* dwellField, const Options& options,
                      std::function<void()> chosen);
    void applyTexts(const LanguageTexts& texts);
    void fillEffectLists(const LanguageTexts& texts);
    void fillSpeedLists(const LanguageTexts& texts);

    // The still-display and random boxes as the chosen codes make them.
    void updateCheckBoxes();
    // The continuous move's controls, or the effect lists'.
    void showContinuous(bool continuous);
    // The display effect the display list selects; still display when it selects none.
    int listedDisplayCode() const;

    int displayCode = kStillDisplay;
    int clearCode = kNoClear;
    EffectList displayEffects;
    EffectList clearEffects;

    QGroupBox* group = nullptr;
    QLabel* displayLabel = nullptr;
    QLabel* clearLabel = nullptr;
    QLabel* dwellLabel = nullptr;
    QLabel* secLabel = nullptr;
    QLabel* speedLabel = nullptr;
    QLabel* clearSpeedLabel = nullptr;
    QLabel* continuousSpeedLabel = nullptr;
    QLabel* speedUnit = nullptr; // with Options::speedUnits
    QLabel* clearSpeedUnit = nullptr;
    QComboBox* displayList = nullptr;
    QComboBox* clearList = nullptr;
    QComboBox* speedList = nullptr;
    QComboBox* clearSpeedList = nullptr;
    QComboBox* continuousSpeedList = nullptr;
    RangedNumberEdit* dwell = nullptr;
    QCheckBox* stillCheck = nullptr;
    QCheckBox* randomCheck = nullptr;
    QCheckBox* continuousCheck = nullptr;
    QRadioButton* leftRadio = nullptr;
    QRadioButton* rightRadio = nullptr;
    QRadioButton* upRadio = nullptr;
    QCheckBox* endToEnd = nullptr;

private:
    void layOut(const Options& options);
    void connectChoices();
    // The effect at list position `index` becomes the chosen display (clear) effect; false for a
    // position the list does not have.
    bool chooseDisplay(int index);
    bool chooseClear(int index);
    // Still display (display 0, clear 201) or random (200, 200) in both lists, the other box
    // cleared.
    void chooseStill();
    void chooseRandom();

    std::function<void()> m_chosen;

    bool m_dwellWithLists = false;
};
