#include "params/smart/smart_wizard_pages.h"

#include "controls/user_prompts.h"
#include "model/settings/language_table.h"
#include "params/pages/unit_step_edit.h"
#include "params/params_host.h"
#include "params/smart/smart_grid.h"
#include "params/smart/smart_settings.h"
#include "params/smart/tracing_point_dialog.h"
#include "protocol/packet_type.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The basic information page's width field takes two digits.
constexpr int kWidthDigits = 2;

QPushButton* makeWizardButton(QWidget* parent)
{
    auto* button = new QPushButton(parent);
    // Enter in a field does not press a button of the page.
    button->setAutoDefault(false);
    return button;
}

UnitStepEdit* makeNumberEdit(QWidget* parent, int digits)
{
    auto* edit = new UnitStepEdit(parent);
    if (auto* text = edit->findChild<QLineEdit*>())
        text->setMaxLength(digits);
    return edit;
}

// The tracing dialog, run modally over the wizard.
CSmartWizardDlg::TracingEnd runTracingDialog(CSmartWizardDlg& wizard)
{
    CTracingPointDialog dialog(wizard.host(), wizard.record(), &wizard);
    dialog.exec();
    return dialog.wentBack() ? CSmartWizardDlg::TracingEnd::Prev
                             : CSmartWizardDlg::TracingEnd::Closed;
}

} // namespace

// --- SmartWizardPage ---

SmartWizardPage::SmartWizardPage(CSmartWizardDlg& wizard)
    : QWidget(&wizard)
    , MessageWindow(this)
    , m_wizard(wizard)
    , m_record(wizard.record())
{}

QHBoxLayout* SmartWizardPage::addButtons(QLayout* content, bool withPrev)
{
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(content);
    layout->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    if (withPrev) {
        m_prev = makeWizardButton(this);
        row->addWidget(m_prev);
        connect(m_prev, &QPushButton::clicked, this, [this] { OnPrev(); });
    }
    m_next = makeWizardButton(this);
    row->addWidget(m_next);
    connect(m_next, &QPushButton::clicked, this, [this] { OnNext(); });
    layout->addLayout(row);
    return row;
}

void SmartWizardPage::startLabelling()
{
    relabel();
    connect(&theLanguageTable(), &CLanguageTable::languageChanged, this, [this] { relabel(); });
}

void SmartWizardPage::send(const QByteArray& batch)
{
    m_wizard.send(batch);
}

void SmartWizardPage::follow(const SmartStepOutcome& outcome)
{
    for (const QByteArray& batch : outcome.batches)
        send(batch);
    if (!outcome.leaves) {
        if (!outcome.refusalKey.isEmpty())
            m_wizard.host().prompts().Tell(this, outcome.refusalKey, outcome.refusalDetail);
        return;
    }
    m_wizard.open(outcome.next);
}

// --- CSmartBasicInformationPage ---

CSmartBasicInformationPage::CSmartBasicInformationPage(CSmartWizardDlg& wizard)
    : SmartWizardPage(wizard)
{
    m_nameGroup = new QGroupBox(this);
    m_name = new QLineEdit(m_nameGroup);
    (new QVBoxLayout(m_nameGroup))->addWidget(m_name);
    m_sizeGroup = new QGroupBox(this);
    m_widthLabel = new QLabel(m_sizeGroup);
    m_width = makeNumberEdit(m_sizeGroup, kWidthDigits);
    m_tips = new QLabel(m_sizeGroup);
    m_tips->setWordWrap(true);
    auto* size = new QGridLayout(m_sizeGroup);
    size->addWidget(m_widthLabel, 0, 0);
    size->addWidget(m_width, 0, 1);
    size->addWidget(m_tips, 1, 0, 1, 2);
    auto* content = new QVBoxLayout;
    content->addWidget(m_nameGroup);
    content->addWidget(m_sizeGroup);
    QHBoxLayout* buttons = addButtons(content, false);
    m_cancel = makeWizardButton(this);
    buttons->addWidget(m_cancel);
    connect(m_cancel, &QPushButton::clicked, &wizard, &QDialog::reject);

    m_width->setNumber(m_record.moduleWidth);
    m_width->onStep = [this](int steps) { OnWidthStep(steps > 0); };
    m_width->onCommit = [this] { OnWidthTyped(); };
    send(SmartEnteringCommands());
    m_name->setText(m_record.settingsName);
    startLabelling();
}

void CSmartBasicInformationPage::relabel()
{
    m_wizard.setWindowTitle(languageText(u"BasicInfoSet"));
    m_nameGroup->setTitle(languageText(u"SmartSettingName"));
    m_sizeGroup->setTitle(languageText(u"UnitBoardInfo"));
    m_widthLabel->setText(languageText(u"UnitBoardWidth"));
    m_tips->setText(languageText(u"UnitBoardTips"));
    m_next->setText(languageText(u"Next"));
    m_cancel->setText(languageText(u"Cancel"));
}

void CSmartBasicInformationPage::OnWidthStep(bool up)
{
    m_width->setNumber(SteppedSmartNumber(m_width->number(), up, kSmartWidthRule));
}

void CSmartBasicInformationPage::OnWidthTyped()
{
    m_width->setNumber(CorrectedSmartNumber(m_width->number(), kSmartWidthRule));
}

void CSmartBasicInformationPage::OnNext()
{
    follow(CommitBasicInformation(m_record, m_name->text(), m_width->number()));
}

// --- SmartDisplayStatePage ---

SmartDisplayStatePage::SmartDisplayStatePage(CSmartWizardDlg& wizard, int states)
    : SmartWizardPage(wizard)
{
    m_group = new QGroupBox(this);
    m_autoSwitch = new QCheckBox(m_group);
    m_listLabel = new QLabel(m_group);
    for (int state = 0; state < states; ++state) {
        QRadioButton*& radio = m_radios[size_t(state)];
        radio = new QRadioButton(m_group);
        connect(radio, &QRadioButton::clicked, this, [this, state] { OnStateClicked(state); });
    }
    connect(m_autoSwitch, &QCheckBox::clicked, this, [this] { OnAutoSwitchClicked(); });
}

bool SmartDisplayStatePage::autoSwitching() const
{
    return hasTimer(kSmartAutoSwitchTimer);
}

void SmartDisplayStatePage::startAutoSwitch(bool on)
{
    if (on)
        SetTimer(kSmartAutoSwitchTimer, kSmartAutoSwitch_ms);
    else
        stopAutoSwitch();
}

void SmartDisplayStatePage::stopAutoSwitch()
{
    KillTimer(kSmartAutoSwitchTimer);
}

void SmartDisplayStatePage::OnAutoSwitchClicked()
{
    startAutoSwitch(m_autoSwitch->isChecked());
}

void SmartDisplayStatePage::OnTimer(int id)
{
    if (id == kSmartAutoSwitchTimer)
        OnAutoSwitch();
}

void SmartDisplayStatePage::OnAutoSwitch()
{
    showState(nextState(m_state));
    sendState();
}

void SmartDisplayStatePage::OnStateClicked(int state)
{
    m_state = state;
    sendState();
}

void SmartDisplayStatePage::showState(int state)
{
    m_state = state;
    if (QRadioButton* radio = m_radios[size_t(state)])
        radio->setChecked(true);
}

// --- SmartPolarityPage ---

SmartPolarityPage::SmartPolarityPage(CSmartWizardDlg& wizard,
                                     const std::vector<SmartListEntry>& entries, int initialEntry,
                                     const char16_t* titleKey,
                                     const std::array<const char16_t*, 2>& letters)
    : SmartDisplayStatePage(wizard, 2)
    , m_entries(entries)
    , m_titleKey(titleKey)
{
    m_picks = new QComboBox(m_group);
    for (const SmartListEntry& entry : entries)
        m_picks->addItem(QString(), entry.data);
    m_picks->setCurrentIndex(initialEntry);
    auto* grid = new QGridLayout(m_group);
    grid->addWidget(m_autoSwitch, 0, 0, 1, 2);
    for (int state = 0; state < 2; ++state) {
        const char16_t* letter = letters[size_t(state)];
        m_radios[size_t(state)]->setText(QString::fromUtf16(letter));
        // "A" stands left of "B" on every page, whichever state each shows.
        grid->addWidget(m_radios[size_t(state)], 1, letter[0] == u'A' ? 0 : 1);
    }
    grid->addWidget(m_listLabel, 2, 0);
    grid->addWidget(m_picks, 2, 1);
    auto* content = new QVBoxLayout;
    content->addWidget(m_group);
    addButtons(content, true);
}

void SmartPolarityPage::relabel()
{
    m_wizard.setWindowTitle(languageText(m_titleKey));
    for (size_t index = 0; index < m_entries.size(); ++index)
        m_picks->setItemText(int(index), languageText(m_entries[index].key));
    m_group->setTitle(languageText(u"DisplayState"));
    m_autoSwitch->setText(languageText(u"AutoSwitching"));
    m_listLabel->setText(languageText(u"DisplayState"));
    m_prev->setText(languageText(u"Prev"));
    m_next->setText(languageText(u"Next"));
}

// --- CSmartDataPolarityPage ---

CSmartDataPolarityPage::CSmartDataPolarityPage(CSmartWizardDlg& wizard)
    : SmartPolarityPage(wizard, DataPolarityEntries(), InitialDataPolarityEntry(wizard.record()),
                        u"DataPolaritySet", {u"A", u"B"})
{
    showState(0);
    m_autoSwitch->setChecked(m_record.dataPolarityAutoSwitch != 0);
    startAutoSwitch(m_autoSwitch->isChecked());
    send(DataPolarityOpeningCommands(m_state));
    startLabelling();
}

void CSmartDataPolarityPage::sendState()
{
    send(DataPolarityStateCommand(m_state));
}

void CSmartDataPolarityPage::OnNext()
{
    stopAutoSwitch();
    follow(CommitDataPolarity(m_record, m_autoSwitch->isChecked(), m_picks->currentIndex()));
}

void CSmartDataPolarityPage::OnPrev()
{
    stopAutoSwitch();
    m_wizard.open(SmartWizardStep::BasicInformation);
}

// --- CSmartOutputEnablePage ---

CSmartOutputEnablePage::CSmartOutputEnablePage(CSmartWizardDlg& wizard)
    // The module's states in the reverse order of the data polarity page.
    : SmartPolarityPage(wizard, OEPolarityEntries(), InitialOEPolarityEntry(wizard.record()),
                        u"OEPolaritySet", {u"B", u"A"})
{
    showState(kOEOpeningState);
    m_autoSwitch->setChecked(m_record.oeAutoSwitch != 0);
    sendState();
    startAutoSwitch(m_autoSwitch->isChecked());
    startLabelling();
}

void CSmartOutputEnablePage::sendState()
{
    send(OEStateCommand(m_state));
}

void CSmartOutputEnablePage::OnNext()
{
    stopAutoSwitch();
    follow(CommitOEPolarity(m_record, m_autoSwitch->isChecked(), m_picks->currentIndex()));
}

void CSmartOutputEnablePage::OnPrev()
{
    stopAutoSwitch();
    m_wizard.open(SmartWizardStep::DataPolarity);
}

// --- CSmartColourPage ---

CSmartColourPage::CSmartColourPage(CSmartWizardDlg& wizard)
    : SmartDisplayStatePage(wizard, 4)
{
    const int colorType = m_record.colorType;
    const std::vector<SmartColourEntry> entries = ColourChannelEntries(colorType);
    auto* grid = new QGridLayout(m_group);
    grid->addWidget(m_autoSwitch, 0, 0, 1, 2);
    grid->addWidget(m_listLabel, 1, 1);
    for (int state = 0; state < 4; ++state) {
        CSmartColorComboBox*& list = m_lists[size_t(state)];
        list = new CSmartColorComboBox(m_group);
        for (const SmartColourEntry& entry : entries)
            list->addColorItem(QString(), entry.swatch, entry.channel);
        list->setCurrentIndex(ColourEntryOf(entries, m_record.channelOrder[state]));
        const bool shown = state < VisibleColourStates(colorType);
        list->setVisible(shown);
        m_radios[size_t(state)]->setVisible(shown);
        grid->addWidget(m_radios[size_t(state)], state + 2, 0);
        grid->addWidget(list, state + 2, 1);
    }
    auto* content = new QVBoxLayout;
    content->addWidget(m_group);
    addButtons(content, true);

    m_autoSwitch->setChecked(m_record.colorAutoSwitch != 0);
    showState(0);
    startAutoSwitch(m_autoSwitch->isChecked() && ColourAutoSwitches(colorType));
    sendState();
    startLabelling();
}

void CSmartColourPage::relabel()
{
    static constexpr const char16_t* kStateKeys[4] = {u"StateA", u"StateB", u"StateC", u"StateD"};
    m_wizard.setWindowTitle(languageText(u"ColorChannelSet"));
    m_group->setTitle(languageText(u"DisplayState"));
    m_autoSwitch->setText(languageText(u"AutoSwitching"));
    m_listLabel->setText(languageText(u"ColorChannel"));
    for (int state = 0; state < 4; ++state)
        m_radios[size_t(state)]->setText(languageText(kStateKeys[state]));
    m_prev->setText(languageText(u"Prev"));
    m_next->setText(languageText(u"Next"));
}

int CSmartColourPage::nextState(int state) const
{
    return NextColourState(state, m_record.colorType);
}

void CSmartColourPage::sendState()
{
    send(ColourStateCommand(m_state));
}

void CSmartColourPage::OnNext()
{
    stopAutoSwitch();
    std::array<int, 4> picks{};
    for (int state = 0; state < 4; ++state) {
        const CSmartColorComboBox* list = m_lists[size_t(state)];
        picks[size_t(state)] = list->currentIndex() < 0 ? -1 : list->currentData().toInt();
    }
    follow(CommitColourChannels(m_record, m_autoSwitch->isChecked(), picks));
}

void CSmartColourPage::OnPrev()
{
    stopAutoSwitch();
    follow(ColourChannelsPrev());
}

// --- SmartRowCountPage ---

SmartRowCountPage::SmartRowCountPage(CSmartWizardDlg& wizard, QWidget* field,
                                     const char16_t* titleKey)
    : SmartWizardPage(wizard)
    , m_titleKey(titleKey)
{
    m_group = new QGroupBox(this);
    m_label = new QLabel(m_group);
    m_tips = new QLabel(m_group);
    m_tips->setWordWrap(true);
    auto* grid = new QGridLayout(m_group);
    grid->addWidget(m_label, 0, 0);
    grid->addWidget(field, 0, 1);
    grid->addWidget(m_tips, 1, 0, 1, 2);
    auto* content = new QVBoxLayout;
    content->addWidget(m_group);
    addButtons(content, true);
    startLabelling();
}

void SmartRowCountPage::relabel()
{
    m_wizard.setWindowTitle(languageText(m_titleKey));
    m_group->setTitle(languageText(u"DisplayState"));
    m_label->setText(languageText(u"LightRows"));
    m_tips->setText(languageText(u"SmartTips"));
    m_prev->setText(languageText(u"Prev"));
    m_next->setText(languageText(u"Next"));
}

// --- CSmartLineHeightPage ---

CSmartLineHeightPage::CSmartLineHeightPage(CSmartWizardDlg& wizard)
    : SmartRowCountPage(wizard, new UnitStepEdit, u"ConfirmRGBwidth")
{
    m_rows = findChild<UnitStepEdit*>();
    m_rows->setNumber(m_record.moduleHeight);
    m_rows->onStep = [this](int steps) { OnRowsStep(steps > 0); };
}

void CSmartLineHeightPage::OnRowsStep(bool up)
{
    m_rows->setNumber(SteppedSmartNumber(m_rows->number(), up, kSmartRowsRule));
}

void CSmartLineHeightPage::OnNext()
{
    follow(CommitLineHeight(m_record, m_rows->number()));
}

void CSmartLineHeightPage::OnPrev()
{
    follow(LineHeightPrev(m_record));
}

// --- CSmartScanTypePage ---

CSmartScanTypePage::CSmartScanTypePage(CSmartWizardDlg& wizard)
    : SmartRowCountPage(wizard, new QComboBox, u"ConfirmScanMode")
{
    m_list = findChild<QComboBox*>();
    for (int litRows : ScanTypeEntries())
        m_list->addItem(QString::number(litRows), litRows);
    m_list->setCurrentIndex(InitialScanTypeEntry(m_record));
}

void CSmartScanTypePage::OnNext()
{
    follow(
        CommitScanType(m_record, m_list->currentIndex() < 0 ? -1 : m_list->currentData().toInt()));
}

void CSmartScanTypePage::OnPrev()
{
    follow(ScanTypePrev());
}

// --- CSmartWizardDlg ---

CSmartWizardDlg::CSmartWizardDlg(ParamsHost& host, CSmartSettings& record, QWidget* parent)
    : QDialog(parent)
    , MessageWindow(this)
    , m_host(host)
    , m_record(record)
    , m_pages(new QStackedWidget(this))
    , m_runTracing(runTracingDialog)
{
    (new QVBoxLayout(this))->addWidget(m_pages);
    // The controller's answers to live commands are not waited for.
    onMessage(WM_DEVICE_REPLY2, [](const WindowMessage&) -> LRESULT { return 0; });
    open(SmartWizardStep::BasicInformation);
}

CSmartWizardDlg::~CSmartWizardDlg()
{
    leaveLiveMode();
}

void CSmartWizardDlg::send(const QByteArray& batch)
{
    if (!batch.isEmpty() && SmartDeviceChosen(m_record))
        m_host.SendSmartParameter(this, m_record, batch);
}

void CSmartWizardDlg::open(SmartWizardStep step)
{
    // The page that asked is still in its handler: it goes when control returns to the loop.
    if (m_page) {
        m_page->hide();
        m_pages->removeWidget(m_page);
        m_page->deleteLater();
        m_page = nullptr;
    }
    switch (step) {
    case SmartWizardStep::BasicInformation:
        ++m_basicPagesOpened;
        m_page = new CSmartBasicInformationPage(*this);
        break;
    case SmartWizardStep::DataPolarity:
        m_page = new CSmartDataPolarityPage(*this);
        break;
    case SmartWizardStep::OESeting:
        m_page = new CSmartOutputEnablePage(*this);
        break;
    case SmartWizardStep::ColorSeting:
        m_page = new CSmartColourPage(*this);
        break;
    case SmartWizardStep::LineHeight:
        m_page = new CSmartLineHeightPage(*this);
        break;
    case SmartWizardStep::ScanType:
        m_page = new CSmartScanTypePage(*this);
        break;
    case SmartWizardStep::Tracing:
        runTracing();
        return;
    }
    m_pages->addWidget(m_page);
    m_pages->setCurrentWidget(m_page);
}

void CSmartWizardDlg::runTracing()
{
    if (m_runTracing(*this) == TracingEnd::Prev)
        open(SmartWizardStep::ScanType);
    else
        done(QDialog::Accepted);
}

void CSmartWizardDlg::done(int result)
{
    leaveLiveMode();
    QDialog::done(result);
}

void CSmartWizardDlg::leaveLiveMode()
{
    if (m_left)
        return;
    m_left = true;
    for (int opened = 0; opened < m_basicPagesOpened; ++opened) {
        send(SmartLeavingCommands());
        m_host.SendSmartExit(this, m_record);
    }
}
