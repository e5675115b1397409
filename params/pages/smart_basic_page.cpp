#include "params/pages/smart_basic_page.h"

#include "model/project/screen_info.h"
#include "model/settings/language_table.h"
#include "params/hardware_files/unit_board_choice.h"
#include "params/pages/digits_step_edit.h"
#include "params/pages/size_fields.h"
#include "params/pages/unit_step_edit.h"
#include "params/smart/smart_settings.h"
#include "params/wizard/param_wizard_access.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The step the Next button shows: the one after the Smart basic step on every Smart screen.
constexpr int kStepAfterSmartBasic = 2;

} // namespace

std::optional<std::uint8_t> SmartColourType(int color)
{
    if (color < 0 || color > 2)
        return std::nullopt;
    return std::uint8_t(2 - color);
}

CSmartBasicPage::CSmartBasicPage(ParamWizardAccess& wizard)
    : QWidget(&wizard.wizardWindow())
    , m_wizard(wizard)
    , m_params(wizard.params())
{
    m_buttons = makeWizardButtons(wizard, this, kPrevButton | kNextButton | kFinishButton);
    // Next leads to step 2 itself rather than to the tab after the current one.
    QObject::disconnect(m_buttons.next, &QPushButton::clicked, nullptr, nullptr);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildColourGroup());
    layout->addWidget(buildSizeGroup());
    layout->addStretch(1);
    layout->addLayout(m_buttons.row);
    m_unitSizes->setCurrentIndex(0);
    connectControls();
    relabel();
}

CSmartBasicPage::~CSmartBasicPage() = default;

QWidget* CSmartBasicPage::buildColourGroup()
{
    m_basicGroup = new QGroupBox(this);
    m_colourGroup = new QGroupBox(m_basicGroup);
    auto* colourRows = new QVBoxLayout(m_colourGroup);
    auto* colours = new QHBoxLayout;
    for (QRadioButton*& colour : m_colours) {
        colour = new QRadioButton(m_colourGroup);
        colours->addWidget(colour);
    }
    colourRows->addLayout(colours);
    m_colourNote = new QLabel(m_colourGroup);
    m_colourNote->setWordWrap(true);
    m_colourNote->setVisible(false);
    colourRows->addWidget(m_colourNote);
    m_unitLabel = new QLabel(m_basicGroup);
    m_unitSizes = new QComboBox(m_basicGroup);
    m_unitSizes->addItems(customUnitSizeTexts());
    m_memoryLabel = new QLabel(m_basicGroup);
    m_memory = new QComboBox(m_basicGroup);
    // The memory sizes read the same in every language.
    m_memory->addItems({QStringLiteral("8M"), QStringLiteral("16M")});
    m_memory->setCurrentIndex(0);
    m_memory->setEnabled(false);
    m_useBackground = new QCheckBox(m_basicGroup);
    m_useBackground->setVisible(false);
    auto* grid = new QGridLayout(m_basicGroup);
    grid->addWidget(m_colourGroup, 0, 0, 1, 4);
    grid->addWidget(m_unitLabel, 1, 0);
    grid->addWidget(m_unitSizes, 1, 1);
    grid->addWidget(m_memoryLabel, 1, 2);
    grid->addWidget(m_memory, 1, 3);
    grid->addWidget(m_useBackground, 2, 0, 1, 4);
    return m_basicGroup;
}

QWidget* CSmartBasicPage::buildSizeGroup()
{
    m_sizeGroup = new QGroupBox(this);
    m_boardsCaption = new QLabel(m_sizeGroup);
    m_pointsCaption = new QLabel(m_sizeGroup);
    m_totalsLabel = new QLabel(m_sizeGroup);
    m_widthLabel = new QLabel(m_sizeGroup);
    m_heightLabel = new QLabel(m_sizeGroup);
    m_across = new DigitsStepEdit(m_sizeGroup);
    m_down = new DigitsStepEdit(m_sizeGroup);
    m_width = new DigitsStepEdit(m_sizeGroup);
    m_height = new DigitsStepEdit(m_sizeGroup);
    m_boards = new QLabel(m_sizeGroup);
    m_points = new QLabel(m_sizeGroup);
    auto* grid = new QGridLayout(m_sizeGroup);
    grid->addWidget(m_boardsCaption, 0, 1);
    grid->addWidget(m_pointsCaption, 0, 2);
    grid->addWidget(m_widthLabel, 1, 0);
    grid->addWidget(m_across, 1, 1);
    grid->addWidget(m_width, 1, 2);
    grid->addWidget(m_heightLabel, 2, 0);
    grid->addWidget(m_down, 2, 1);
    grid->addWidget(m_height, 2, 2);
    grid->addWidget(m_totalsLabel, 3, 0);
    grid->addWidget(m_boards, 3, 1);
    grid->addWidget(m_points, 3, 2);
    return m_sizeGroup;
}

void CSmartBasicPage::connectControls()
{
    for (int colour = 0; colour < int(m_colours.size()); ++colour)
        connect(m_colours[size_t(colour)], &QRadioButton::clicked, this,
                [this, colour] { OnColour(colour); });
    connect(m_unitSizes, &QComboBox::activated, this, [this] { OnUnitSizeChosen(); });
    for (UnitStepEdit* edit : {m_across, m_down, m_width, m_height}) {
        edit->onCommit = [this, edit] { OnSizeTyped(edit); };
        edit->onStep = [this, edit](int steps) { OnSizeStep(edit, steps); };
    }
    connect(m_useBackground, &QCheckBox::clicked, this, [this](bool on) { OnUseBackground(on); });
    connect(m_buttons.next, &QPushButton::clicked, this, [this] { OnNext(); });
    connect(&theLanguageTable(), &CLanguageTable::languageChanged, this, [this] { relabel(); });
}

void CSmartBasicPage::relabel()
{
    m_basicGroup->setTitle(languageText(u"BasicSetting"));
    m_colourGroup->setTitle(languageText(u"ScreenColor"));
    // The list names the three colour counts; any other list leaves the buttons as they are.
    const QList<LanguageTextEntry> colours = languageTextList(u"color");
    if (colours.size() == qsizetype(m_colours.size())) {
        for (size_t i = 0; i < m_colours.size(); ++i)
            m_colours[i]->setText(colours[qsizetype(i)].text);
    }
    m_unitLabel->setText(languageText(u"UnitSize") + u':');
    m_memoryLabel->setText(languageText(u"Memory") + u':');
    m_sizeGroup->setTitle(languageText(u"ScreenParameters"));
    m_boardsCaption->setText(languageText(u"UnitBoards") + u':');
    m_pointsCaption->setText(languageText(u"Points") + u':');
    m_totalsLabel->setText(languageText(u"InTotal") + u':');
    m_widthLabel->setText(languageText(u"ScreenWidth"));
    m_heightLabel->setText(languageText(u"ScreenHeight"));
    relabelWizardButtons(m_buttons);
    showColourNote();
}

void CSmartBasicPage::checkColour(int colour)
{
    const std::optional<std::uint8_t> colourType = SmartColourType(colour);
    if (!colourType)
        return;
    m_colours[size_t(colour)]->setChecked(true);
    theSmartSettings().colorType = *colourType;
}

void CSmartBasicPage::showColourNote()
{
    const std::optional<ReplacedColour>& replaced = m_replacedColour;
    // Until the colour changes again, on either page.
    const bool shown = replaced && replaced->controllers == m_params.color &&
                       replaced->chosen != replaced->controllers &&
                       SmartColourType(replaced->chosen) && SmartColourType(replaced->controllers);
    if (shown) {
        m_colourNote->setText(languageText(u"SmartColourFromController")
                                  .arg(m_colours[size_t(replaced->controllers)]->text(),
                                       m_colours[size_t(replaced->chosen)]->text()));
    }
    m_colourNote->setVisible(shown);
}

void CSmartBasicPage::LoadParams()
{
    checkColour(m_params.color);
    showColourNote();
    const int position =
        m_params.unitBoardId >= kCustomUnitIdBase ? m_params.unitBoardId - kCustomUnitIdBase : 0;
    m_unitSizes->setCurrentIndex(position < m_unitSizes->count() ? position : -1);
    ParseUnitSize();
    UpdateSize();
    for (UnitStepEdit* edit : {m_across, m_down, m_width, m_height})
        edit->setEnabled(m_params.screenType == 0);
    m_useBackground->setChecked(m_params.backgroundImageAllowed != 0);
}

bool CSmartBasicPage::ParseUnitSize()
{
    const int position = m_unitSizes->currentIndex();
    if (position < 0)
        return false;
    const std::optional<CustomUnitBoard> size = ParseCustomSize(m_unitSizes->currentText());
    if (!size)
        return false;
    m_unitWidth = size->width;
    m_unitHeight = size->height;
    m_params.unitBoardId = customUnitId(position);
    return true;
}

void CSmartBasicPage::UpdateSize()
{
    m_shown = FitSize(m_params, m_unitWidth, m_unitHeight);
    showFittedSize(sizeFields(), m_shown);
}

void CSmartBasicPage::OnColour(int colour)
{
    m_params.color = colour;
    m_replacedColour.reset();
    checkColour(colour);
    showColourNote();
    UpdateSize();
}

void CSmartBasicPage::OnControllerColour(int replaced)
{
    m_replacedColour = ReplacedColour{replaced, m_params.color};
    checkColour(m_params.color);
    showColourNote();
    UpdateSize();
}

void CSmartBasicPage::OnUnitSizeChosen()
{
    if (ParseUnitSize())
        UpdateSize();
}

void CSmartBasicPage::OnUseBackground(bool use)
{
    m_params.backgroundImageAllowed = use ? 1 : 0;
    // Only a smaller capacity can make the screen too large.
    if (use)
        UpdateSize();
}

void CSmartBasicPage::OnSizeTyped(UnitStepEdit* edit)
{
    storeTypedSize(sizeFields(), edit, m_params, m_unitWidth, m_unitHeight);
    UpdateSize();
}

void CSmartBasicPage::OnSizeStep(UnitStepEdit* edit, int steps)
{
    stepSize(sizeFields(), edit, steps, m_params, m_unitWidth, m_unitHeight);
    UpdateSize();
}

SizeFields CSmartBasicPage::sizeFields() const
{
    return {m_across, m_down, m_width, m_height, m_boards, m_points};
}

void CSmartBasicPage::OnNext()
{
    m_wizard.SelectStep(kStepAfterSmartBasic);
}
