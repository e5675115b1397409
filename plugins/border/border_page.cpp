#include "plugins/border/border_page.h"

#include "controls/borders/border_choosers.h"
#include "controls/control_message.h"
#include "controls/lists/colour_combo_box.h"
#include "platform/app_folders.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/language_texts.h"
#include "plugins/border/border_render.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace border;

namespace {

const char* const kModeNames[] = {"modePurity", "modeMotley", "modeCustom", "modeTricolor"};

bool isMode(int mode)
{
    return mode >= kPurityMode && mode <= kTricolorMode;
}

} // namespace

CDialogBorder::CDialogBorder()
    : QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint)
    , MessageWindow(this)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    createControls();
    applyTexts(currentTexts());
    onMessage(kEditorLanguageMessage, &CDialogBorder::OnLanguageChanged);
    onMessage(kBorderSetLockMessage, &CDialogBorder::OnSetLock);
    onMessage(kControlNotify, &CDialogBorder::OnHide);
}

void CDialogBorder::createControls()
{
    auto* grid = new QGridLayout(this);
    m_modes = new QButtonGroup(this);
    for (int mode = kPurityMode; mode <= kTricolorMode; ++mode) {
        auto* radio = new QRadioButton(this);
        radio->setObjectName(QLatin1String(kModeNames[mode]));
        m_modes->addButton(radio, mode);
        grid->addWidget(radio, mode, 0);
    }
    m_purityList = createPatternList(kPurityPatterns, kPurityListCount, kPurityPictureHeight);
    m_motleyList = createPatternList(kMotleyPatterns, kMotleyListCount, kMotleyPictureHeight);
    m_tricolorList =
        createPatternList(kTricolorPatterns, kTricolorListCount, kTricolorPictureHeight);
    m_purityList->setObjectName(QStringLiteral("purityList"));
    m_motleyList->setObjectName(QStringLiteral("motleyList"));
    m_tricolorList->setObjectName(QStringLiteral("tricolorList"));
    m_colourList = new CColourComboBox(this);
    m_colourList->setObjectName(QStringLiteral("colourList"));
    m_customButton = new QToolButton(this);
    m_customButton->setObjectName(QStringLiteral("customButton"));
    m_customButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    grid->addWidget(m_purityList, kPurityMode, 1);
    grid->addWidget(m_colourList, kPurityMode, 2);
    grid->addWidget(m_motleyList, kMotleyMode, 1);
    grid->addWidget(m_customButton, kCustomMode, 1);
    grid->addWidget(m_tricolorList, kTricolorMode, 1);

    m_speedLabel = new QLabel(this);
    m_speedList = new QComboBox(this);
    m_speedList->setObjectName(QStringLiteral("speedList"));
    m_speedList->addItems(speedTexts());
    m_effectLabel = new QLabel(this);
    m_effectList = new QComboBox(this);
    m_effectList->setObjectName(QStringLiteral("effectList"));
    m_okButton = new QPushButton(this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    grid->addWidget(m_speedLabel, 4, 0);
    grid->addWidget(m_speedList, 4, 1);
    grid->addWidget(m_effectLabel, 5, 0);
    grid->addWidget(m_effectList, 5, 1);
    grid->addWidget(m_okButton, 6, 2);

    connect(m_modes, &QButtonGroup::idClicked, this, [this](int mode) { OnModeClicked(mode); });
    connect(m_purityList, &QComboBox::activated, this,
            [this](int index) { OnPatternChosen(kPurityMode, index); });
    connect(m_motleyList, &QComboBox::activated, this,
            [this](int index) { OnPatternChosen(kMotleyMode, index); });
    connect(m_tricolorList, &QComboBox::activated, this,
            [this](int index) { OnPatternChosen(kTricolorMode, index); });
    connect(m_colourList, &QComboBox::activated, this, [this](int at) { OnColourChosen(at); });
    connect(m_speedList, &QComboBox::activated, this, [this](int at) { OnSpeedChosen(at); });
    connect(m_effectList, &QComboBox::activated, this, [this](int at) { OnEffectChosen(at); });
    connect(m_customButton, &QToolButton::clicked, this, [this] { OnCustomPattern(); });
    connect(m_okButton, &QPushButton::clicked, this, &QWidget::hide);
}

QComboBox* CDialogBorder::createPatternList(int kind, int count, int pictureHeight)
{
    auto* list = new QComboBox(this);
    FillPatternPicker(list, count, pictureHeight, kind);
    return list;
}

void CDialogBorder::applyTexts(const LanguageTexts& texts)
{
    m_modes->button(kPurityMode)->setText(texts.GetText(u"Purity"));
    m_modes->button(kMotleyMode)->setText(texts.GetText(u"Motley"));
    m_modes->button(kCustomMode)->setText(texts.GetText(u"Custom"));
    m_modes->button(kTricolorMode)->setText(texts.GetText(u"Tricolor"));
    m_speedLabel->setText(texts.GetText(u"Speed"));
    m_effectLabel->setText(texts.GetText(u"Effects"));
    m_okButton->setText(texts.GetText(u"OK"));
}

const LanguageTexts& CDialogBorder::currentTexts() const
{
    // Without texts every label shows its key.
    static const LanguageTexts noTexts;
    return m_texts ? *m_texts : noTexts;
}

void CDialogBorder::fillEffects(bool withoutBlink)
{
    m_effectList->clear();
    for (const EffectEntry& effect : borderEffects(currentTexts(), withoutBlink))
        m_effectList->addItem(effect.text, effect.value);
    m_effectList->setCurrentIndex(m_effectList->findData(m_form.effect));
}

void CDialogBorder::fillColours(int count)
{
    m_colourList->clear();
    for (const ColourEntry& colour : borderColours(currentTexts(), count))
        m_colourList->AddColor(colour.text, QColor(colour.rgb));
    ShowListPosition(m_colourList, m_form.colorIndex);
}

void CDialogBorder::LoadSettings(QWidget* owner, const LanguageTexts* texts, BorderSettings* record)
{
    m_owner = owner;
    m_texts = texts;
    m_record = record;
    const int colours = record ? colourCount(record->colorType) : 0;
    m_form = record ? formFromSettings(*record, colours) : BorderForm();
    applyTexts(currentTexts());
    fillEffects(false);
    fillColours(colours);
    showForm();
}

int CDialogBorder::StoreSettings()
{
    if (m_record)
        storeForm(m_form, *m_record);
    return 0;
}

void CDialogBorder::setCustomPatternEditor(CustomBorderEditor editor)
{
    m_customEditor = std::move(editor);
    m_customButton->setEnabled(customButtonUsable(m_form.mode));
}

void CDialogBorder::showForm()
{
    ShowModeRadio(m_modes, m_form.mode);
    if (isMode(m_form.mode))
        enableModeControls(m_form.mode);
    showPatterns();
    ShowListPosition(m_speedList, m_form.speed);
    showCustomPattern();
}

void CDialogBorder::showPatterns()
{
    ShowListPosition(m_purityList, m_form.purityIndex);
    ShowListPosition(m_motleyList, m_form.motleyIndex);
    ShowListPosition(m_tricolorList, m_form.tricolorIndex);
}

void CDialogBorder::showCustomPattern()
{
    ShowCustomBorderPicture(
        m_customButton,
        m_record ? customPatternBytes(m_record->customData, m_record->customLength) : QByteArray());
}

void CDialogBorder::enableModeControls(int mode)
{
    const ModeControls enabled = modeControls(mode);
    m_purityList->setEnabled(enabled.purityPicker);
    m_colourList->setEnabled(enabled.colourList);
    m_motleyList->setEnabled(enabled.motleyPicker);
    m_customButton->setEnabled(customButtonUsable(mode));
    m_tricolorList->setEnabled(enabled.tricolorPicker);
}

bool CDialogBorder::customButtonUsable(int mode) const
{
    // The custom pattern editor is the program's; until it is given, the button can open nothing.
    return modeControls(mode).customButton && bool(m_customEditor);
}

void CDialogBorder::notifyOwner()
{
    if (m_owner)
        postMessage(m_owner, kBorderChangedMessage);
}

void CDialogBorder::tellWidthExceeds()
{
    const LanguageTexts& texts = currentTexts();
    QMessageBox box(QMessageBox::NoIcon, GetProductName(), texts.GetText(u"BorderWidthExceeds"),
                    QMessageBox::Ok, this);
    box.button(QMessageBox::Ok)->setText(texts.GetText(u"OK"));
    box.exec();
}

void CDialogBorder::OnModeClicked(int mode)
{
    if (!m_record)
        return;
    if (!changeMode(m_form, *m_record, mode)) {
        tellWidthExceeds();
        return;
    }
    enableModeControls(mode);
    notifyOwner();
}

void CDialogBorder::OnPatternChosen(int mode, int index)
{
    if (!m_record)
        return;
    if (changePattern(m_form, *m_record, mode, index)) {
        notifyOwner();
        return;
    }
    showPatterns();
    tellWidthExceeds();
}

void CDialogBorder::OnColourChosen(int position)
{
    if (!m_record)
        return;
    m_form.colorIndex = m_record->colorIndex = position;
    notifyOwner();
}

void CDialogBorder::OnSpeedChosen(int position)
{
    if (!m_record)
        return;
    m_form.speed = m_record->speed = position;
    notifyOwner();
}

void CDialogBorder::OnEffectChosen(int position)
{
    if (!m_record)
        return;
    m_form.effect = m_record->effect = m_effectList->itemData(position).toInt();
    notifyOwner();
}

void CDialogBorder::OnCustomPattern()
{
    if (!m_record || !m_customEditor)
        return;
    const QByteArray current = customPatternBytes(m_record->customData, m_record->customLength);
    // The editor gets a copy: the block is the area's, whose copy-back may release it meanwhile.
    const std::optional<QByteArray> edited =
        m_customEditor(this, QByteArray(current.constData(), current.size()), m_texts);
    if (!edited)
        return;
    switch (acceptCustomPattern(m_form, *m_record, *edited)) {
    case CustomPatternOutcome::Unchanged:
        return;
    case CustomPatternOutcome::Refused:
        tellWidthExceeds();
        return;
    case CustomPatternOutcome::Stored:
        showCustomPattern();
        notifyOwner();
        return;
    }
}

LRESULT CDialogBorder::OnLanguageChanged(WPARAM, LPARAM)
{
    if (m_record)
        StoreSettings();
    if (!m_texts)
        return 0;
    applyTexts(*m_texts);
    fillEffects(false);
    // Every colour, whatever the screen offers, until the next record is bound.
    fillColours(kAllColours);
    return 0;
}

LRESULT CDialogBorder::OnSetLock(WPARAM withoutBlink, LPARAM)
{
    if (!m_texts)
        return 0;
    // A locked area may not blink: its blink effect goes with the entry, or the area would blink.
    if (withoutBlink == 1 && m_form.effect == kBlinkEffectPosition)
        m_form.effect = kNoEffect;
    fillEffects(withoutBlink == 1);
    return 0;
}

LRESULT CDialogBorder::OnHide(WPARAM, LPARAM)
{
    hide();
    return 0;
}

void CDialogBorder::leaveEvent(QEvent* event)
{
    QFrame::leaveEvent(event);
    // A list's drop-down or a message box of this window takes the pointer without leaving it.
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return;
    if (!rect().contains(mapFromGlobal(QCursor::pos())))
        hide();
}
