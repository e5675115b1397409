#include "plugins/common/effect_controls.h"

#include "plugin-api/language_texts.h"
#include "plugins/common/ranged_number_edit.h"
#include "plugins/common/speed_list.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

QGroupBox* EffectControls::create(QWidget* parent, RangedNumberEdit* dwellField,
                                  const Options& options, std::function<void()> chosen)
{
    m_chosen = std::move(chosen);
    group = new QGroupBox(parent);
    for (QLabel** label : {&displayLabel, &clearLabel, &dwellLabel, &secLabel, &speedLabel,
                           &clearSpeedLabel, &continuousSpeedLabel})
        *label = new QLabel(group);
    if (options.speedUnits) {
        speedUnit = new QLabel(group);
        clearSpeedUnit = new QLabel(group);
    }
    for (QComboBox** list :
         {&displayList, &clearList, &speedList, &clearSpeedList, &continuousSpeedList})
        *list = new QComboBox(group);
    dwell = dwellField;
    dwell->setParent(group);
    for (QCheckBox** box : {&stillCheck, &randomCheck, &continuousCheck, &endToEnd})
        *box = new QCheckBox(group);
    for (QRadioButton** radio : {&leftRadio, &rightRadio, &upRadio})
        *radio = new QRadioButton(group);
    m_dwellWithLists = options.dwellWithLists;
    layOut(options);
    connectChoices();
    upRadio->setChecked(true);
    showContinuous(false);
    return group;
}

void EffectControls::layOut(const Options& options)
{
    const int columns = options.speedUnits ? 5 : 4;
    auto* grid = new QGridLayout(group);
    grid->addWidget(displayLabel, 0, 0);
    grid->addWidget(displayList, 0, 1);
    grid->addWidget(speedLabel, 0, 2);
    grid->addWidget(speedList, 0, 3);
    grid->addWidget(clearLabel, 1, 0);
    grid->addWidget(clearList, 1, 1);
    grid->addWidget(clearSpeedLabel, 1, 2);
    grid->addWidget(clearSpeedList, 1, 3);
    if (options.speedUnits) {
        grid->addWidget(speedUnit, 0, 4);
        grid->addWidget(clearSpeedUnit, 1, 4);
    }
    auto* directions = new QHBoxLayout;
    for (QWidget* radio : {leftRadio, rightRadio, upRadio})
        directions->addWidget(radio);
    grid->addLayout(directions, 2, 0, 1, columns);
    grid->addWidget(continuousSpeedLabel, 3, 2);
    grid->addWidget(continuousSpeedList, 3, 3);
    grid->addWidget(dwellLabel, 3, 0);
    auto* dwellRow = new QHBoxLayout;
    dwellRow->addWidget(dwell);
    dwellRow->addWidget(secLabel);
    dwellRow->addStretch(1);
    grid->addLayout(dwellRow, 3, 1);
    grid->addWidget(stillCheck, 4, 0, 1, 2);
    grid->addWidget(randomCheck, 4, 2, 1, columns - 2);
    grid->addWidget(continuousCheck, 5, 0, 1, 2);
    grid->addWidget(endToEnd, 5, 2, 1, columns - 2);
}

void EffectControls::connectChoices()
{
    QObject::connect(displayList, &QComboBox::activated, group, [this](int index) {
        if (chooseDisplay(index))
            m_chosen();
    });
    QObject::connect(clearList, &QComboBox::activated, group, [this](int index) {
        if (chooseClear(index))
            m_chosen();
    });
    QObject::connect(stillCheck, &QCheckBox::clicked, group, [this](bool on) {
        if (on) {
            chooseStill();
            m_chosen();
        }
    });
    QObject::connect(randomCheck, &QCheckBox::clicked, group, [this](bool on) {
        if (on) {
            chooseRandom();
            m_chosen();
        }
    });
}

void EffectControls::applyTexts(const LanguageTexts& texts)
{
    group->setTitle(texts.GetText(u"EffectSetting"));
    displayLabel->setText(texts.GetText(u"Display"));
    clearLabel->setText(texts.GetText(u"Clear"));
    dwellLabel->setText(texts.GetText(u"Dwell"));
    secLabel->setText(texts.GetText(u"sec"));
    for (QLabel* unit : {speedUnit, clearSpeedUnit})
        if (unit != nullptr)
            unit->setText(texts.GetText(u"ms"));
    for (QLabel* label : {speedLabel, clearSpeedLabel, continuousSpeedLabel})
        label->setText(texts.GetText(u"Speed"));
    continuousCheck->setText(texts.GetText(u"ContinueMove"));
    endToEnd->setText(texts.GetText(u"EndToEnd"));
    // The still, random and direction choices are named after their display effects.
    stillCheck->setText(DisplayEffectName(texts, kStillDisplay));
    randomCheck->setText(DisplayEffectName(texts, kRandomEffect));
    leftRadio->setText(DisplayEffectName(texts, kContinuousLeft));
    rightRadio->setText(DisplayEffectName(texts, kContinuousRight));
    upRadio->setText(DisplayEffectName(texts, kContinuousUp));
}

void EffectControls::fillEffectLists(const LanguageTexts& texts)
{
    displayEffects = DisplayEffectList(texts);
    clearEffects = ClearEffectList(texts);
    displayList->clear();
    displayList->addItems(displayEffects.names);
    clearList->clear();
    clearList->addItems(clearEffects.names);
}

void EffectControls::fillSpeedLists(const LanguageTexts& texts)
{
    const QStringList speeds = SpeedTexts(texts);
    for (QComboBox* list : {speedList, clearSpeedList, continuousSpeedList}) {
        list->clear();
        list->addItems(speeds);
    }
}

bool EffectControls::chooseDisplay(int index)
{
    if (index < 0 || index >= int(displayEffects.codes.size()))
        return false;
    displayCode = displayEffects.codes[std::size_t(index)];
    updateCheckBoxes();
    return true;
}

bool EffectControls::chooseClear(int index)
{
    if (index < 0 || index >= int(clearEffects.codes.size()))
        return false;
    clearCode = clearEffects.codes[std::size_t(index)];
    updateCheckBoxes();
    return true;
}

void EffectControls::chooseStill()
{
    displayList->setCurrentIndex(displayEffects.indexOf(kStillDisplay));
    clearList->setCurrentIndex(clearEffects.indexOf(kNoClear));
    randomCheck->setChecked(false);
    displayCode = kStillDisplay;
    clearCode = kNoClear;
}

void EffectControls::chooseRandom()
{
    displayList->setCurrentIndex(displayEffects.indexOf(kRandomEffect));
    clearList->setCurrentIndex(clearEffects.indexOf(kRandomEffect));
    stillCheck->setChecked(false);
    displayCode = kRandomEffect;
    clearCode = kRandomEffect;
}

void EffectControls::updateCheckBoxes()
{
    stillCheck->setChecked(displayCode == kStillDisplay && clearCode == kNoClear);
    randomCheck->setChecked(displayCode == kRandomEffect && clearCode == kRandomEffect);
}

void EffectControls::showContinuous(bool continuous)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{
             displayList, clearList, speedList, clearSpeedList, displayLabel, clearLabel,
             speedLabel, clearSpeedLabel, stillCheck, randomCheck})
        widget->setVisible(!continuous);
    if (m_dwellWithLists) {
        for (QWidget* widget : std::initializer_list<QWidget*>{dwell, dwellLabel, secLabel})
            widget->setVisible(!continuous);
    }
    for (QWidget* widget : std::initializer_list<QWidget*>{
             continuousSpeedLabel, endToEnd, leftRadio, rightRadio, upRadio, continuousSpeedList})
        widget->setVisible(continuous);
}

int EffectControls::listedDisplayCode() const
{
    const int index = displayList->currentIndex();
    return index >= 0 && index < int(displayEffects.codes.size())
               ? displayEffects.codes[std::size_t(index)]
               : kStillDisplay;
}
