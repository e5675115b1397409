#include "params/pages/basic_page.h"

#include "controls/buttons/menu_button.h"
#include "controls/colour_label.h"
#include "controls/lists/fill_combo_box.h"
#include "controls/windows/picture_window.h"
#include "model/project/screen_info.h"
#include "model/settings/language_table.h"
#include "params/hardware_files/unit_board_choice.h"
#include "params/hardware_files/unit_board_info.h"
#include "params/pages/size_fields.h"
#include "params/pages/unit_step_edit.h"
#include "params/params_host.h"
#include "params/scan_mode/scan_mode_picker.h"
#include "params/scan_mode/scan_mode_texts.h"
#include "params/scan_mode/scan_search.h"
#include "params/wizard/param_wizard_access.h"
#include "params/wizard/params_send.h"
#include "plugin-api/picture_file.h"
#include "protocol/packet_type.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The size of the unit board's picture on the page.
constexpr QSize kPictureSize(160, 80);
// The search interval list: 1 to 15 seconds, 3 at the start.
constexpr int kIntervalEntries = 15;
constexpr int kStartInterval = ScanSearch::kDefaultIntervalEntry;
const QColor kSearchStatusColour(30, 153, 67);

// Checks the button of `index` alone; none for an index outside the list.
template<size_t N> void checkOnly(const std::array<QRadioButton*, N>& buttons, int index)
{
    for (size_t i = 0; i < N; ++i) {
        // Buttons of an exclusive group cannot be cleared one by one.
        buttons[i]->setAutoExclusive(false);
        buttons[i]->setChecked(int(i) == index);
        buttons[i]->setAutoExclusive(true);
    }
}

} // namespace

CBasicPage::CBasicPage(ParamWizardAccess& wizard)
    : QWidget(&wizard.wizardWindow())
    , MessageWindow(this)
    , m_wizard(wizard)
    , m_params(wizard.params())
    , m_pictureImage(kPictureSize, QImage::Format_RGB888)
{
    m_pictureImage.fill(Qt::black);
    auto* top = new QHBoxLayout;
    top->addWidget(buildColourGroup());
    top->addWidget(buildUnitBoardGroup(), 1);
    m_buttons = makeWizardButtons(wizard, this, kPrevButton | kNextButton | kFinishButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buildSizeGroup());
    layout->addWidget(buildSignalRow());
    layout->addWidget(buildSearchRow());
    layout->addStretch(1);
    layout->addLayout(m_buttons.row);

    m_picker = new CScanModePicker(this, wizard.host().prompts());
    m_picker->hide();
    m_search = std::make_unique<ScanSearch>(wizard.host(), m_params, GetScanModeCount(), this);
    m_search->changed = [this] { showSearchState(); };
    // The button marks the mode a search shows; none yet.
    m_scanButton->SetProgress(m_search->scanModeCount(), -1);
    ShowScanMode();
    fillBuiltInBoards(m_params.color, m_params.unitBoardId);
    m_builtInBoards->setCurrentIndex(m_builtInBoards->count() > 0 ? 0 : -1);
    m_customSizes->setCurrentIndex(0);
    connectControls();
    relabel();
    ClearAutoSearch();
    onMessage(WM_DEVICE_REPLY, &CBasicPage::OnOperationReply);
    onMessage(WM_DEVICE_REPLY2, &CBasicPage::OnOperationReply);
}

CBasicPage::~CBasicPage() = default;

QWidget* CBasicPage::buildColourGroup()
{
    m_colourGroup = new QGroupBox(this);
    auto* layout = new QVBoxLayout(m_colourGroup);
    for (QRadioButton*& colour : m_colours) {
        colour = new QRadioButton(m_colourGroup);
        layout->addWidget(colour);
    }
    layout->addStretch(1);
    return m_colourGroup;
}

QWidget* CBasicPage::buildUnitBoardGroup()
{
    m_unitGroup = new QGroupBox(this);
    m_builtIn = new QRadioButton(m_unitGroup);
    m_custom = new QRadioButton(m_unitGroup);
    m_builtInBoards = new QComboBox(m_unitGroup);
    m_builtInBoards->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_customSizes = new QComboBox(m_unitGroup);
    m_customSizes->addItems(customUnitSizeTexts());
    m_picture = new QLabel(m_unitGroup);
    m_picture->setFixedSize(kPictureSize);
    m_picture->installEventFilter(this);
    auto* presets = new QHBoxLayout;
    const auto presetList = unitBoardPresets();
    for (size_t i = 0; i < m_presets.size() && i < presetList.size(); ++i) {
        m_presets[i] = new QRadioButton(QString::fromUtf16(presetList[i].label), m_unitGroup);
        // The presets are checked only by the board they pick, apart from the other buttons.
        m_presets[i]->setAutoExclusive(false);
        presets->addWidget(m_presets[i]);
    }
    auto* grid = new QGridLayout(m_unitGroup);
    grid->addWidget(m_builtIn, 0, 0);
    grid->addWidget(m_builtInBoards, 0, 1);
    grid->addWidget(m_custom, 1, 0);
    grid->addWidget(m_customSizes, 1, 1);
    grid->addLayout(presets, 2, 0, 1, 2);
    grid->addWidget(m_picture, 0, 2, 3, 1);
    return m_unitGroup;
}

QWidget* CBasicPage::buildSizeGroup()
{
    m_sizeGroup = new QGroupBox(this);
    m_widthLabel = new QLabel(m_sizeGroup);
    m_heightLabel = new QLabel(m_sizeGroup);
    m_width = new UnitStepEdit(m_sizeGroup);
    m_height = new UnitStepEdit(m_sizeGroup);
    m_across = new UnitStepEdit(m_sizeGroup);
    m_down = new UnitStepEdit(m_sizeGroup);
    m_boardsCaption = new QLabel(m_sizeGroup);
    m_pointsCaption = new QLabel(m_sizeGroup);
    m_boards = new QLabel(m_sizeGroup);
    m_points = new QLabel(m_sizeGroup);
    auto* grid = new QGridLayout(m_sizeGroup);
    grid->addWidget(m_widthLabel, 0, 0);
    grid->addWidget(m_across, 0, 1);
    grid->addWidget(m_width, 0, 2);
    grid->addWidget(m_boardsCaption, 0, 3);
    grid->addWidget(m_boards, 0, 4);
    grid->addWidget(m_heightLabel, 1, 0);
    grid->addWidget(m_down, 1, 1);
    grid->addWidget(m_height, 1, 2);
    grid->addWidget(m_pointsCaption, 1, 3);
    grid->addWidget(m_points, 1, 4);
    return m_sizeGroup;
}

QWidget* CBasicPage::buildSignalRow()
{
    auto* row = new QWidget(this);
    m_dataPolarityLabel = new QLabel(row);
    m_dataPolarity = new QComboBox(row);
    m_oePolarityLabel = new QLabel(row);
    m_oePolarity = new QComboBox(row);
    m_scanLabel = new QLabel(row);
    m_scanButton = new CMenuButton(row);
    m_useBackground = new QCheckBox(row);
    m_send = new QPushButton(row);
    m_send->setAutoDefault(false);
    auto* layout = new QGridLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_dataPolarityLabel, 0, 0);
    layout->addWidget(m_dataPolarity, 0, 1);
    layout->addWidget(m_oePolarityLabel, 0, 2);
    layout->addWidget(m_oePolarity, 0, 3);
    layout->addWidget(m_scanLabel, 1, 0);
    layout->addWidget(m_scanButton, 1, 1, 1, 3);
    layout->addWidget(m_useBackground, 2, 0, 1, 2);
    layout->addWidget(m_send, 2, 3);
    return row;
}

QWidget* CBasicPage::buildSearchRow()
{
    auto* row = new QWidget(this);
    m_autoSearch = new QCheckBox(row);
    m_begin = new QPushButton(row);
    m_stop = new QPushButton(row);
    m_prevScan = new QPushButton(row);
    m_nextScan = new QPushButton(row);
    for (QPushButton* button : {m_begin, m_stop, m_prevScan, m_nextScan})
        button->setAutoDefault(false);
    m_interval = new QComboBox(row);
    for (int seconds = 1; seconds <= kIntervalEntries; ++seconds)
        m_interval->addItem(QString::number(seconds));
    m_interval->setCurrentIndex(kStartInterval);
    m_seconds = new QLabel(row);
    m_status = new CColourLabel(row);
    auto* layout = new QGridLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_autoSearch, 0, 0);
    layout->addWidget(m_begin, 0, 1);
    layout->addWidget(m_stop, 0, 2);
    layout->addWidget(m_prevScan, 0, 3);
    layout->addWidget(m_nextScan, 0, 4);
    layout->addWidget(m_interval, 0, 5);
    layout->addWidget(m_seconds, 0, 6);
    layout->addWidget(m_status, 1, 0, 1, 7);
    return row;
}

void CBasicPage::connectControls()
{
    for (int colour = 0; colour < int(m_colours.size()); ++colour)
        connect(m_colours[size_t(colour)], &QRadioButton::clicked, this,
                [this, colour] { OnColour(colour); });
    connect(m_builtIn, &QRadioButton::clicked, this, [this] { OnBuiltInBoard(); });
    connect(m_builtInBoards, &QComboBox::activated, this, [this] { OnBuiltInBoardChosen(); });
    connect(m_custom, &QRadioButton::clicked, this, [this] { OnCustomBoard(); });
    connect(m_customSizes, &QComboBox::activated, this, [this] { OnCustomSizeChosen(); });
    const auto presetList = unitBoardPresets();
    for (size_t i = 0; i < m_presets.size() && i < presetList.size(); ++i) {
        const int unitId = presetList[i].unitId;
        connect(m_presets[i], &QRadioButton::clicked, this, [this, unitId] { OnPreset(unitId); });
    }
    for (UnitStepEdit* edit : {m_width, m_height, m_across, m_down}) {
        edit->onCommit = [this, edit] { OnSizeTyped(edit); };
        edit->onStep = [this, edit](int steps) { OnSizeStep(edit, steps); };
    }
    connect(m_dataPolarity, &QComboBox::activated, this,
            [this](int index) { m_params.dataPolarity = index; });
    connect(m_oePolarity, &QComboBox::activated, this,
            [this](int index) { m_params.outputEnablePolarity = index; });
    connect(m_useBackground, &QCheckBox::clicked, this, [this](bool on) { OnUseBackground(on); });
    connect(m_scanButton, &QPushButton::clicked, this, [this] { OnScanModeButton(); });
    connect(m_send, &QPushButton::clicked, this, [this] { OnSendScreenParams(); });
    connect(m_autoSearch, &QCheckBox::clicked, this, [this] { OnAutoSearchToggled(); });
    connect(m_begin, &QPushButton::clicked, this, [this] { m_search->OnBegin(); });
    connect(m_stop, &QPushButton::clicked, this, [this] { m_search->OnStop(); });
    connect(m_prevScan, &QPushButton::clicked, this, [this] { m_search->OnPrevScan(); });
    connect(m_nextScan, &QPushButton::clicked, this, [this] { m_search->OnNextScan(); });
    connect(m_interval, &QComboBox::activated, this,
            [this](int entry) { m_search->OnIntervalChosen(entry); });
    connect(&theLanguageTable(), &CLanguageTable::languageChanged, this, [this] {
        relabel();
        const QVariant board = m_builtInBoards->currentData();
        fillBuiltInBoards(m_params.color, m_params.unitBoardId);
        m_builtInBoards->setCurrentIndex(m_builtInBoards->findData(board));
        m_picker->FillTree();
        ShowScanMode();
    });
}

void CBasicPage::relabel()
{
    m_colourGroup->setTitle(languageText(u"ScreenColor"));
    const QList<LanguageTextEntry> colours = languageTextList(u"color");
    if (colours.size() == qsizetype(m_colours.size())) {
        for (size_t i = 0; i < m_colours.size(); ++i)
            m_colours[i]->setText(colours[qsizetype(i)].text);
    }
    m_unitGroup->setTitle(languageText(u"UnitBoard"));
    m_builtIn->setText(languageText(u"Built-inUnitBoard"));
    m_custom->setText(languageText(u"CustomUnitBoard"));
    m_sizeGroup->setTitle(languageText(u"ScreenParameters"));
    m_widthLabel->setText(languageText(u"ScreenWidth"));
    m_heightLabel->setText(languageText(u"ScreenHeight"));
    m_boardsCaption->setText(languageText(u"UnitBoards") + u':');
    m_pointsCaption->setText(languageText(u"Points") + u':');
    m_dataPolarityLabel->setText(languageText(u"DataPolarity") + u':');
    m_oePolarityLabel->setText(languageText(u"OEPolarity") + u':');
    m_scanLabel->setText(languageText(u"ScanMode") + u':');
    for (QComboBox* polarity : {m_dataPolarity, m_oePolarity}) {
        const int chosen = polarity->currentIndex();
        polarity->clear();
        FillComboBox(languageTextList(u"polarity"), polarity);
        polarity->setCurrentIndex(chosen);
    }
    m_useBackground->setText(languageText(u"ImageBackground"));
    m_send->setText(languageText(u"SendScreenParams"));
    m_autoSearch->setText(languageText(u"AutoSearchScans"));
    m_begin->setText(languageText(m_search->beginTextKey()));
    m_stop->setText(languageText(u"Stop"));
    m_prevScan->setText(languageText(u"PrevScan"));
    m_nextScan->setText(languageText(u"NextScan"));
    m_seconds->setText(languageText(u"sec"));
    relabelWizardButtons(m_buttons);
}

void CBasicPage::fillBuiltInBoards(int colour, int keptId)
{
    m_builtInBoards->clear();
    // A board is offered under the name its number has in the language's list.
    const QList<LanguageTextEntry> names = languageTextList(u"SystemBusName");
    for (const UnitBoardInfo* board : UnitBoardsOfColour(m_wizard.unitBoards(), colour, keptId)) {
        if (board->ID >= 0 && board->ID < names.size())
            m_builtInBoards->addItem(names[board->ID].text, board->ID);
    }
}

void CBasicPage::Load()
{
    checkOnly(m_colours, m_params.color);
    fillBuiltInBoards(m_params.color, m_params.unitBoardId);
    if (usesBuiltInBoard()) {
        setBoardChoice(true);
        const int item = m_builtInBoards->findData(m_params.unitBoardId);
        m_builtInBoards->setCurrentIndex(item);
        if (const UnitBoardInfo* board = item >= 0 ? findBoard(m_params.unitBoardId) : nullptr)
            showUnitBoard(*board);
    } else if (m_params.unitBoardId >= kCustomUnitIdBase) {
        setBoardChoice(false);
        m_customSizes->setCurrentIndex(m_params.unitBoardId - kCustomUnitIdBase);
        parseCustomSize();
    }
    m_dataPolarity->setCurrentIndex(m_params.dataPolarity);
    m_oePolarity->setCurrentIndex(m_params.outputEnablePolarity);
    ShowScanMode();
    FitSize();
    // A cross-shaped screen takes its size from its three parts.
    for (UnitStepEdit* edit : {m_width, m_height, m_across, m_down})
        edit->setEnabled(m_params.screenType == 0);
    m_useBackground->setChecked(m_params.backgroundImageAllowed != 0);
}

void CBasicPage::FitSize()
{
    m_shown = ::FitSize(m_params, m_unitWidth, m_unitHeight);
    showFittedSize({m_across, m_down, m_width, m_height, m_boards, m_points}, m_shown);
    // A cross-shaped screen's size comes from its blocks, laid out again for the new unit board.
    if (m_params.screenType == 1)
        m_wizard.ReloadCrossPage();
}

void CBasicPage::ShowScanMode()
{
    m_scanButton->setText(GetScanModeText(m_params.scanMode));
}

void CBasicPage::setBoardChoice(bool builtIn)
{
    m_builtIn->setChecked(builtIn);
    m_custom->setChecked(!builtIn);
    m_builtInBoards->setEnabled(builtIn);
    m_customSizes->setEnabled(!builtIn);
}

const UnitBoardInfo* CBasicPage::findBoard(int id) const
{
    for (const UnitBoardInfo& board : m_wizard.unitBoards()) {
        if (board.ID == id)
            return &board;
    }
    return nullptr;
}

void CBasicPage::checkPreset(int unitId)
{
    const int control = presetControlForUnit(unitId);
    const auto presetList = unitBoardPresets();
    for (size_t i = 0; i < m_presets.size() && i < presetList.size(); ++i)
        m_presets[i]->setChecked(control != 0 && presetList[i].controlId == control);
}

void CBasicPage::showUnitBoard(const UnitBoardInfo& board)
{
    checkPreset(board.ID);
    m_unitWidth = board.cWidth;
    m_unitHeight = board.cHeight;
    m_picturePath = GetBusImagePath(board, m_wizard.host().resourceFolder());
    setPicture(m_picturePath);
    // The scan mode of a built-in board is the board's own: no search.
    setSearchOffered(false);
}

void CBasicPage::setPicture(const QString& path)
{
    m_pictureImage.fill(Qt::black);
    const QImage source =
        path.isEmpty() ? QImage() : PictureFile(path, kLargestPictureFile).reader().read();
    if (!source.isNull()) {
        QPainter painter(&m_pictureImage);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(m_pictureImage.rect(), source);
    }
    m_picture->setPixmap(QPixmap::fromImage(m_pictureImage));
}

void CBasicPage::setSearchOffered(bool offered)
{
    m_scanButton->setEnabled(offered);
    m_autoSearch->setEnabled(offered);
    if (!offered)
        ClearAutoSearch();
}

void CBasicPage::ClearAutoSearch()
{
    m_autoSearch->setChecked(false);
    OnAutoSearchToggled();
}

void CBasicPage::OnAutoSearchToggled()
{
    const bool shown = m_autoSearch->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{m_begin, m_stop, m_prevScan, m_nextScan,
                                                            m_interval, m_seconds})
        control->setVisible(shown);
    if (!shown && m_search)
        m_search->OnAutoSearchCleared();
}

void CBasicPage::showSearchState()
{
    m_begin->setText(languageText(m_search->beginTextKey()));
    const bool manual = m_search->manualStepsEnabled();
    m_prevScan->setEnabled(manual);
    m_nextScan->setEnabled(manual);
    m_send->setEnabled(manual);
    m_scanButton->SetProgress(m_search->scanModeCount(), m_search->highlightedMode());
    ShowScanMode();
    QColor background = m_status->palette().color(QPalette::Button);
    background.setAlpha(255);
    m_status->SetText(m_search->statusText(), kSearchStatusColour, background);
}

bool CBasicPage::usesBuiltInBoard() const
{
    return m_params.unitBoardId >= 0 && m_params.unitBoardId < kCustomUnitIdBase;
}

void CBasicPage::OnColour(int colour)
{
    m_params.color = colour;
    const UnitBoardInfo* board = usesBuiltInBoard() ? findBoard(m_params.unitBoardId) : nullptr;
    if (board && board->cColor != colour) {
        // A board of another colour gives way to the first board of this colour, or to a custom
        // size when there is none.
        fillBuiltInBoards(colour, -1);
        if (m_builtInBoards->count() > 0) {
            m_builtInBoards->setCurrentIndex(0);
            OnBuiltInBoardChosen();
        } else {
            setBoardChoice(false);
            OnCustomBoard();
        }
        return;
    }
    fillBuiltInBoards(colour, m_params.unitBoardId);
    const int kept = m_builtInBoards->findData(m_params.unitBoardId);
    m_builtInBoards->setCurrentIndex(kept >= 0 ? kept : 0);
    FitSize();
}

void CBasicPage::OnBuiltInBoard()
{
    m_customSizes->setEnabled(false);
    m_builtInBoards->setEnabled(true);
    OnBuiltInBoardChosen();
}

void CBasicPage::OnPreset(int unitId)
{
    m_params.unitBoardId = unitId;
    // A preset may pick a board of another colour than the screen's: the list offers its colour.
    if (const UnitBoardInfo* board = findBoard(unitId))
        fillBuiltInBoards(board->cColor, unitId);
    const int item = m_builtInBoards->findData(unitId);
    if (item < 0) {
        m_wizard.LoadPages();
        return;
    }
    m_builtInBoards->setCurrentIndex(item);
    OnBuiltInBoardChosen();
}

void CBasicPage::OnBuiltInBoardChosen()
{
    if (m_builtInBoards->currentIndex() < 0)
        return;
    const UnitBoardInfo* board = findBoard(m_builtInBoards->currentData().toInt());
    if (!board)
        return;
    m_params.useRowDecoder = board->cUser138;
    m_params.color = board->cColor;
    m_params.ghosting = board->cLineBlanking;
    m_params.clockDelay = board->cLatchPolarity;
    m_params.outputEnablePolarity = board->cOEPolarity;
    m_params.scanMode = board->cScanMode;
    m_params.dataMirror = board->cDataMirror;
    m_params.dataPolarity = board->cDataPolarity;
    m_params.unitBoardId = board->ID;
    showUnitBoard(*board);
    m_wizard.LoadPages();
}

void CBasicPage::OnCustomBoard()
{
    m_customSizes->setEnabled(true);
    m_builtInBoards->setEnabled(false);
    for (QRadioButton* preset : m_presets)
        preset->setChecked(false);
    OnCustomSizeChosen();
}

void CBasicPage::OnCustomSizeChosen()
{
    if (parseCustomSize())
        FitSize();
}

bool CBasicPage::parseCustomSize()
{
    const int index = m_customSizes->currentIndex();
    if (index < 0)
        return false;
    const std::optional<CustomUnitBoard> size = ParseCustomSize(m_customSizes->currentText());
    if (!size)
        return false;
    m_unitWidth = size->width;
    m_unitHeight = size->height;
    m_params.unitBoardId = customUnitId(index);
    m_picturePath.clear();
    setPicture({});
    setSearchOffered(true);
    return true;
}

void CBasicPage::OnUseBackground(bool use)
{
    m_params.backgroundImageAllowed = use ? 1 : 0;
    // A smaller capacity may need a smaller screen; a larger one changes nothing.
    if (use)
        FitSize();
}

void CBasicPage::OnSizeTyped(UnitStepEdit* edit)
{
    storeTypedSize({m_across, m_down, m_width, m_height}, edit, m_params, m_unitWidth,
                   m_unitHeight);
    FitSize();
}

void CBasicPage::OnSizeStep(UnitStepEdit* edit, int steps)
{
    stepSize({m_across, m_down, m_width, m_height}, edit, steps, m_params, m_unitWidth,
             m_unitHeight);
    FitSize();
}

void CBasicPage::OnScanModeButton()
{
    if (m_picker->isVisible()) {
        m_picker->hide();
        return;
    }
    m_picker->SelectScanType(m_params.scanMode);
    m_scanButton->ShowPopup(m_picker);
}

void CBasicPage::OnPictureClicked()
{
    if (!m_picturePath.isEmpty() && QFileInfo(m_picturePath).isFile())
        ShowImagePopup(m_picturePath);
}

void CBasicPage::OnSendScreenParams()
{
    SendScreenParams(m_wizard, this);
}

LRESULT CBasicPage::OnOperationReply(const WindowMessage& reply)
{
    // The answers to the send button and to the search's commands alike.
    m_search->OnOperationReply(reply);
    return 0;
}

bool CBasicPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_picture && event->type() == QEvent::MouseButtonRelease)
        OnPictureClicked();
    return QWidget::eventFilter(watched, event);
}
