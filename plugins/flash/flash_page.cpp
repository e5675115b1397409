#include "plugins/flash/flash_page.h"

#include "controls/user_prompts.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/language_texts.h"
#include "plugins/common/item_border_controls.h"
#include "plugins/common/menu_button_frame.h"
#include "plugins/common/ranged_number_edit.h"
#include "plugins/flash/flash_play_window.h"
#include "plugins/flash/flash_render.h"
#include "plugins/item_frame/editor/clock_editor_fields.h"
#include "plugins/item_frame/editor/clock_editor_page.h"
#include "swf/flash.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

using item_frame::NameControl;
using item_frame::NewTextList;

constexpr int kThresholdIds[] = {7007, 7009, 7010};
constexpr int kThresholdLabelIds[] = {7005, 7011, 7012};
constexpr const char16_t* kThresholdKeys[] = {u"ScanValueR", u"ScanValueG", u"ScanValueB"};
constexpr int kMiddleThreshold = 127;
constexpr int kInitialSpeedEntry = 2;
constexpr int kInitialShareEntry = 1;

std::int32_t& ThresholdOf(FlashItemParams& params, int channel)
{
    std::int32_t* fields[] = {&params.ScanValueR, &params.ScanValueG, &params.ScanValueB};
    return *fields[channel];
}

QLabel* NewLabel(QWidget* parent, int id)
{
    auto* label = new QLabel(parent);
    NameControl(label, id);
    return label;
}

// The list's entry `entry`, or none when the list has no such entry.
void SelectEntry(QComboBox* list, int entry)
{
    list->setCurrentIndex(entry >= 0 && entry < list->count() ? entry : -1);
}

} // namespace

FlashPage::FlashPage(QWidget* parent, QWidget* notify)
    : ItemEditorPage(parent, notify, item_frame::EnterKey::CaretToEnd)
{
    createControls();
    onMessage(kEditorLanguageMessage, &FlashPage::OnLanguageChanged);
}

// ---- Controls --------------------------------------------------------------------------------

void FlashPage::createControls()
{
    // The groups side by side, since the property pane is wide and low.
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(createRectangleGroup(), 0, Qt::AlignTop);
    layout->addWidget(createMovieGroup(), 0, Qt::AlignTop);
    layout->addWidget(createCaptureGroup(), 0, Qt::AlignTop);
    layout->addStretch();
    applyTexts();
    connectControls();
}

QGroupBox* FlashPage::createRectangleGroup()
{
    // The rectangle is applied when a field is left or confirmed, not while it is typed.
    const ItemRectangleFields::Handlers handlers{
        [](QLineEdit*, bool) {},
        [this](QLineEdit* edit, bool horizontal) { OnSizeCommitted(edit, horizontal); }, [] {}};
    QGroupBox* group = m_rect.create(this,
                                     {QStringLiteral("3027"), QStringLiteral("3028"),
                                      QStringLiteral("3029"), QStringLiteral("3030")},
                                     handlers);
    NameControl(group, 2027);
    for (QLineEdit* edit : {m_rect.pointX(), m_rect.pointY()})
        connect(edit, &QLineEdit::editingFinished, this, [this] { OnRectangleEdited(); });
    const ItemBorderControls border = AddBorderControls(m_rect, 2034, 2031);
    m_borderCheck = border.check;
    m_borderButton = border.button;
    return group;
}

QGroupBox* FlashPage::createMovieGroup()
{
    m_movieGroup = new QGroupBox(this);
    auto* grid = new QGridLayout(m_movieGroup);
    m_pathLabel = NewLabel(m_movieGroup, 7000);
    m_path = new QLineEdit(m_movieGroup);
    m_path->setReadOnly(true);
    NameControl(m_path, 7001);
    m_addFile = new QPushButton(m_movieGroup);
    NameControl(m_addFile, 7002);
    m_play = new QPushButton(m_movieGroup);
    NameControl(m_play, 7018);
    m_movieNote = new QLabel(m_movieGroup);
    m_movieNote->setObjectName(QStringLiteral("movieNote"));
    m_movieNote->setWordWrap(true);
    m_movieNote->hide();
    grid->addWidget(m_pathLabel, 0, 0);
    grid->addWidget(m_path, 0, 1, 1, 2);
    grid->addWidget(m_addFile, 1, 1);
    grid->addWidget(m_play, 1, 2);
    grid->addWidget(m_movieNote, 2, 0, 1, 3);
    for (int channel = 0; channel < 3; ++channel) {
        m_thresholdLabels[channel] = NewLabel(m_movieGroup, kThresholdLabelIds[channel]);
        m_thresholds[channel] = new QSlider(Qt::Horizontal, m_movieGroup);
        m_thresholds[channel]->setRange(0, 255);
        m_thresholds[channel]->setValue(kMiddleThreshold);
        NameControl(m_thresholds[channel], kThresholdIds[channel]);
        grid->addWidget(m_thresholdLabels[channel], 3 + channel, 0);
        grid->addWidget(m_thresholds[channel], 3 + channel, 1, 1, 2);
    }
    return m_movieGroup;
}

QGroupBox* FlashPage::createCaptureGroup()
{
    m_captureGroup = new QGroupBox(this);
    auto* grid = new QGridLayout(m_captureGroup);
    m_speedLabel = NewLabel(m_captureGroup, 7006);
    m_speed = NewTextList(m_captureGroup, 7008);
    m_speed->addItems(flash::SpeedTexts());
    m_speed->setCurrentIndex(kInitialSpeedEntry);
    m_frameShareLabel = NewLabel(m_captureGroup, 7014);
    m_frameShare = NewTextList(m_captureGroup, 7013);
    m_frameShare->addItems(flash::FrameShareTexts());
    m_frameShare->setCurrentIndex(kInitialShareEntry);
    m_framesWarning = NewLabel(m_captureGroup, 7004);
    m_framesWarning->setStyleSheet(QStringLiteral("color: red"));
    m_framesWarning->hide();
    m_record = new QCheckBox(m_captureGroup);
    NameControl(m_record, 2035);
    m_seconds = NewTextList(m_captureGroup, 7016);
    m_seconds->addItems(flash::SecondsTexts());
    m_secondsLabel = NewLabel(m_captureGroup, 7017);
    m_recordTips = NewLabel(m_captureGroup, 7015);
    m_recordTips->setWordWrap(true);
    grid->addWidget(m_speedLabel, 0, 0);
    grid->addWidget(m_speed, 0, 1, 1, 2);
    grid->addWidget(m_frameShareLabel, 1, 0);
    grid->addWidget(m_frameShare, 1, 1, 1, 2);
    grid->addWidget(m_framesWarning, 2, 0, 1, 3);
    grid->addWidget(m_record, 3, 0);
    grid->addWidget(m_seconds, 3, 1);
    grid->addWidget(m_secondsLabel, 3, 2);
    grid->addWidget(m_recordTips, 4, 0, 1, 3);
    return m_captureGroup;
}

void FlashPage::connectControls()
{
    connect(m_addFile, &QPushButton::clicked, this, [this] { OnAddFile(); });
    connect(m_play, &QPushButton::clicked, this, [this] { OnPlay(); });
    connectBorderControls();
    for (int channel = 0; channel < 3; ++channel) {
        connect(m_thresholds[channel], &QSlider::valueChanged, this,
                [this, channel](int value) { OnThresholdMoved(channel, value); });
    }
    connect(m_speed, &QComboBox::currentIndexChanged, this,
            [this](int entry) { OnSpeedChosen(entry); });
    connect(m_frameShare, &QComboBox::currentIndexChanged, this,
            [this](int entry) { OnFrameShareChosen(entry); });
    connect(m_record, &QCheckBox::clicked, this, [this](bool on) { OnRecordChecked(on); });
    connect(m_seconds, &QComboBox::currentIndexChanged, this,
            [this](int entry) { OnSecondsChosen(entry); });
}

void FlashPage::applyTexts()
{
    const LanguageTexts& texts = displayTexts();
    applyRectangleTexts(texts);
    m_pathLabel->setText(texts.GetText(u"Path"));
    m_addFile->setText(texts.GetText(u"AddFile"));
    m_play->setText(texts.GetText(u"Play"));
    for (int channel = 0; channel < 3; ++channel)
        m_thresholdLabels[channel]->setText(texts.GetText(kThresholdKeys[channel]));
    m_speedLabel->setText(texts.GetText(u"Speed"));
    m_frameShareLabel->setText(texts.GetText(u"TotalFrame"));
    m_framesWarning->setText(texts.GetText(u"FramesTooMuch"));
    m_record->setText(texts.GetText(u"Record"));
    m_secondsLabel->setText(texts.GetText(u"sec"));
    m_recordTips->setText(texts.GetText(u"RecordTips"));
    showMovieNote();
}

// ---- Binding ---------------------------------------------------------------------------------

void FlashPage::LoadItem(FlashItemParams* params, RegionDisplayInfo* display,
                         RegionContext* context, int show)
{
    bind(params, display, context);
    m_show = show;
    if (!boundComplete())
        return;
    setPromptTexts(display->pLanguageTable);
    FillControls();
}

bool FlashPage::boundComplete() const
{
    return m_params != nullptr && m_display != nullptr && m_context != nullptr;
}

void FlashPage::FillControls()
{
    m_filling = true;
    FlashItemParams& p = *m_params;
    applyTexts();
    const bool locked = m_display->m_ScreenType != 0;
    m_rect.setEditable(!locked);
    m_borderCheck->setEnabled(true);
    if (locked && m_context->nProgramFlag == 1) {
        p.rect = flash::LockedAreaRect(flash::BoundsOf(p, *m_display, *m_context));
        notify(WM_ITEM_CHANGED);
        m_borderCheck->setEnabled(false);
    }
    m_rect.show(p.rect);
    m_currentPath = flash::MoviePath(p);
    m_path->setText(m_currentPath);
    for (int channel = 0; channel < 3; ++channel)
        m_thresholds[channel]->setValue(ThresholdOf(p, channel));
    showCaptureChoices();
    m_borderBinding.bind(p.border, p.rect.AreaW, p.rect.AreaH, m_display->nColorType, this,
                         m_display->pLanguageTable);
    m_borderCheck->setChecked(p.border.BorderType != 0);
    m_borderButton->setEnabled(p.border.BorderType != 0);
    showBorderPicture();
    showMovieNote();
    RefreshFramesWarning();
    m_filling = false;
}

void FlashPage::showCaptureChoices()
{
    const bool wasLoading = std::exchange(m_filling, true);
    const FlashItemParams& p = *m_params;
    SelectEntry(m_speed, p.nIndexFPS);
    SelectEntry(m_frameShare, p.nIndexFrameCount);
    m_record->setChecked(p.bRecord != 0);
    m_seconds->setEnabled(p.bRecord != 0);
    m_seconds->setCurrentIndex(flash::RecordTimeEntry(p.nRecordTime));
    m_filling = wasLoading;
}

void FlashPage::showMovieNote()
{
    const myflash::CFlash* movie = m_movies.find(m_currentPath);
    const QString note = movie != nullptr
                             ? flash::PartialMovieNote(displayTexts(), movie->SkippedKinds())
                             : QString();
    m_movieNote->setText(note);
    m_movieNote->setVisible(!note.isEmpty());
}

int FlashPage::StoreItem()
{
    if (m_params == nullptr)
        return 0;
    FlashItemParams& p = *m_params;
    // A rectangle still being typed goes in only as its checks leave it.
    if (boundComplete())
        takeTypedRect();
    flash::SetMoviePath(p, m_currentPath);
    for (int channel = 0; channel < 3; ++channel)
        ThresholdOf(p, channel) = m_thresholds[channel]->value();
    p.nIndexFPS = std::max(m_speed->currentIndex(), 0);
    p.nIndexFrameCount = std::max(m_frameShare->currentIndex(), 0);
    p.dispSpeed = flash::frameSpeed_ms(p);
    m_borderBinding.store();
    m_borderBinding.copyBack();
    return 0;
}

// ---- Movie -----------------------------------------------------------------------------------

void FlashPage::OnAddFile()
{
    const QString path =
        m_prompts->ChooseFileToOpen(this, m_currentPath, QStringLiteral("swf files(*.swf)"));
    if (!path.isEmpty())
        OpenMovieFile(path);
}

void FlashPage::OpenMovieFile(const QString& path)
{
    if (!flash::PathFitsBlock(path)) {
        m_prompts->Tell(this, QString::fromUtf16(flash::kMoviePathTooLongKey), path);
        return;
    }
    const flash::MovieOpening opened = flash::OpenMovie(m_movies, path, m_currentPath);
    if (opened.movie == nullptr) {
        tellUnreadable(path, opened.error, opened.readFault);
        return;
    }
    m_currentPath = path;
    m_path->setText(path);
    showMovieNote();
    if (m_params == nullptr)
        return;
    flash::SetMoviePath(*m_params, path);
    if (!opened.fromCache) {
        flash::ApplyMovieDefaults(*m_params, opened.movie->GetTotalFrames());
        showCaptureChoices();
        RefreshFramesWarning();
    }
    notify(WM_ITEM_CHANGED);
}

void FlashPage::tellUnreadable(const QString& path, swf::SwfError error, FileReadFault readFault)
{
    if (readFault != FileReadFault::None && readFault != FileReadFault::CannotOpen)
        m_prompts->Tell(this, fileReadFaultKey(readFault), path);
    else
        m_prompts->Tell(this, QString::fromUtf16(flash::kMovieUnreadableKey),
                        flash::MovieUnreadableDetail(path, error));
}

void FlashPage::OnPlay()
{
    if (m_params == nullptr)
        return;
    if (!QFileInfo::exists(m_currentPath)) {
        m_prompts->Tell(this, QStringLiteral("UnableToOpenFile"), m_currentPath);
        return;
    }
    m_playWindow.reset();
    const QSize size = flash::PlayWindowSize(m_params->rect);
    auto window = std::make_unique<FlashPlayWindow>();
    if (!window->Show(m_currentPath, size.width(), size.height())) {
        tellUnreadable(m_currentPath, window->LoadError(), window->LoadReadFault());
        return;
    }
    m_playWindow = std::move(window);
}

// ---- Rectangle and border ----------------------------------------------------------------------

void FlashPage::takeTypedRect()
{
    FlashItemParams& p = *m_params;
    const ItemRect typed{m_rect.pointX()->text().toInt(), m_rect.pointY()->text().toInt(),
                         m_rect.areaW()->text().toInt(), m_rect.areaH()->text().toInt()};
    p.rect = flash::ApplyTypedRect(p.rect, typed, flash::BoundsOf(p, *m_display, *m_context));
    showRectangle();
}

void FlashPage::showRectangle()
{
    ShowAreaRectangle(m_rect, m_borderBinding, m_params->rect, m_filling);
}

void FlashPage::OnRectangleEdited()
{
    if (!boundComplete() || m_filling)
        return;
    takeTypedRect();
    notify(WM_EDITOR_RECTCHANGED);
}

void FlashPage::OnSizeCommitted(QLineEdit*, bool)
{
    OnRectangleEdited();
}

void FlashPage::OnBorderChecked(bool on)
{
    if (!boundComplete())
        return;
    SwitchBorder(m_borderBinding, on, m_params->rect.AreaW, m_params->rect.AreaH);
    // A border switched off leaves nothing to edit.
    if (!on && m_borderBinding.editor() != nullptr)
        m_borderBinding.editor()->hide();
    m_borderButton->setEnabled(on);
    showBorderPicture();
    OnRectangleEdited();
    notify(WM_ITEM_CHANGED);
}

void FlashPage::OnBorderButton()
{
    if (boundComplete())
        m_borderBinding.togglePopup(m_borderButton, m_display->m_ScreenType != 0);
}

// ---- Capture choices -------------------------------------------------------------------------

void FlashPage::OnThresholdMoved(int channel, int value)
{
    if (m_params == nullptr || m_filling)
        return;
    ThresholdOf(*m_params, channel) = value;
    notify(WM_ITEM_CHANGED);
}

void FlashPage::OnSpeedChosen(int entry)
{
    if (m_params == nullptr || m_filling || entry < 0)
        return;
    m_params->nIndexFPS = entry;
    m_params->dispSpeed = flash::frameSpeed_ms(*m_params);
    notify(WM_ITEM_CHANGED);
}

void FlashPage::OnFrameShareChosen(int entry)
{
    if (m_params == nullptr || m_filling || entry < 0)
        return;
    m_params->nIndexFrameCount = entry;
    // The canvas takes the new share before the warning is weighed against it.
    if (m_notify != nullptr)
        sendMessage(m_notify, WM_ITEM_CHANGED);
    RefreshFramesWarning();
}

void FlashPage::OnRecordChecked(bool on)
{
    if (m_params == nullptr)
        return;
    flash::ApplyRecordChoice(*m_params, on);
    showCaptureChoices();
    RefreshFramesWarning();
    notify(WM_ITEM_CHANGED);
}

void FlashPage::OnSecondsChosen(int entry)
{
    if (m_params == nullptr || m_filling || entry < 0)
        return;
    m_params->nRecordTime = entry + 1;
    RefreshFramesWarning();
    notify(WM_ITEM_CHANGED);
}

void FlashPage::RefreshFramesWarning()
{
    if (!boundComplete())
        return;
    const myflash::CFlash* movie = m_movies.find(m_currentPath);
    const std::optional<long> totalFrames =
        movie != nullptr ? std::optional<long>(movie->GetTotalFrames()) : std::nullopt;
    const int frames = flash::captureFrameCount(*m_params, totalFrames);
    if (const std::optional<bool> tooMany =
            flash::FramesExceedMemory(*m_params, *m_display, frames))
        m_framesWarning->setVisible(*tooMany);
}

// ---- Keys and messages -----------------------------------------------------------------------

LRESULT FlashPage::OnRectChanged(WPARAM, LPARAM)
{
    if (!boundComplete())
        return 0;
    showRectangle();
    RefreshFramesWarning();
    return 0;
}

LRESULT FlashPage::OnLanguageChanged(const WindowMessage& message)
{
    StoreItem();
    applyTexts();
    item_frame::PassLanguageOn(m_borderBinding.editor(), message);
    return 0;
}
