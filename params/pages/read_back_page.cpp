#include "params/pages/read_back_page.h"

#include "controls/buttons/state_button.h"
#include "controls/colour_label.h"
#include "controls/read_only_edit.h"
#include "controls/user_prompts.h"
#include "model/project/controller_models.h"
#include "model/settings/language_table.h"
#include "params/hardware_files/screen_config_file.h"
#include "params/params_host.h"
#include "params/wizard/param_wizard_access.h"
#include "params/wizard/params_send.h"
#include "protocol/packet_type.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The operation of the send routine that reads the screen parameters back.
constexpr int kReadBackOperation = 7;

// The labels of the read-only fields, in the order of ReadBackTexts.
constexpr const char16_t* kFieldLabels[CReadBackPage::kFieldCount] = {
    u"Module", u"ScreenColor", u"ScreenWidth", u"ScreenHeight",   u"DataPolarity", u"OEPolarity",
    u"Memory", u"Frequency",   u"SignalDelay", u"SystemOptimize", u"ScanMode",
};

QPushButton* makeButton(QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setAutoDefault(false);
    return button;
}

} // namespace

void UseWizardPageBackground(QWidget& page)
{
    QPalette palette = page.palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Base));
    page.setPalette(palette);
    page.setAutoFillBackground(true);
}

CReadBackPage::CReadBackPage(ParamWizardAccess& wizard)
    : QWidget(&wizard.wizardWindow())
    , MessageWindow(this)
    , m_wizard(wizard)
    , m_params(wizard.params())
{
    for (int index = 0; index < kFieldCount; ++index) {
        m_labels[size_t(index)] = new QLabel(this);
        m_fields[size_t(index)] = new CReadOnlyEdit(this);
    }
    m_use138 = new CStateButton(this);
    m_use138->setCheckable(true);
    m_group = new QGroupBox(this);
    m_readBack = makeButton(this);
    m_import = makeButton(this);
    m_export = makeButton(this);
    m_use = makeButton(this);
    m_use->setEnabled(false);
    m_status = new CColourLabel(this);
    m_buttons = makeWizardButtons(wizard, this, kPrevButton | kFinishButton);
    buildLayout();
    relabel();
    connect(m_readBack, &QPushButton::clicked, this, [this] { OnReadback(); });
    connect(m_import, &QPushButton::clicked, this, [this] { OnImport(); });
    connect(m_export, &QPushButton::clicked, this, [this] { OnExport(); });
    connect(m_use, &QPushButton::clicked, this, [this] { OnUseParams(); });
    connect(&theLanguageTable(), &CLanguageTable::languageChanged, this, [this] { relabel(); });
    onMessage(WM_DEVICE_DATA, &CReadBackPage::OnReadBackData);
    onMessage(WM_DEVICE_REPLY, &CReadBackPage::OnOperationReply);
    onMessage(WM_DEVICE_REPLY2, &CReadBackPage::OnOperationReply);
}

void CReadBackPage::buildLayout()
{
    auto* grid = new QGridLayout(m_group);
    // Two columns of label and field pairs.
    const int rows = (kFieldCount + 1) / 2;
    for (int index = 0; index < kFieldCount; ++index) {
        const int row = index % rows;
        const int column = index / rows * 2;
        grid->addWidget(m_labels[size_t(index)], row, column);
        grid->addWidget(m_fields[size_t(index)], row, column + 1);
    }
    grid->addWidget(m_use138, rows - 1, 2, 1, 2);
    auto* actions = new QHBoxLayout;
    for (QPushButton* button : {m_readBack, m_import, m_export, m_use})
        actions->addWidget(button);
    actions->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_group);
    layout->addLayout(actions);
    layout->addWidget(m_status);
    layout->addStretch(1);
    layout->addLayout(m_buttons.row);
}

void CReadBackPage::relabel()
{
    for (int index = 0; index < kFieldCount; ++index)
        m_labels[size_t(index)]->setText(languageText(kFieldLabels[index]));
    m_use138->setText(languageText(u"Use138Decoder"));
    m_group->setTitle(languageText(u"ScreenParameters"));
    m_readBack->setText(languageText(u"Readback"));
    m_import->setText(languageText(u"ImportParam"));
    m_export->setText(languageText(u"ExportParam"));
    m_use->setText(languageText(u"UseParams"));
    relabelWizardButtons(m_buttons);
    // The list entries follow the language too.
    if (m_use->isEnabled())
        ShowReadBackParams();
}

void CReadBackPage::OnReadback()
{
    const QString refusal = ControllerRefusal(m_wizard.host());
    if (!refusal.isEmpty()) {
        m_wizard.host().prompts().Tell(this, refusal);
        return;
    }
    m_wizard.host().sendFile(kReadBackOperation, {}, this);
}

LRESULT CReadBackPage::OnReadBackData(const WindowMessage& message)
{
    const auto* bytes = std::any_cast<QByteArray>(&message.payload);
    const bool parsed = bytes && m_record.TakeReply(*bytes);
    // The page owned the operation: it ends it, whatever came back.
    m_wizard.host().endDeviceOperation();
    if (!parsed)
        return 0;
    m_use->setEnabled(true);
    ShowReadBackParams();
    showStatus(languageKey(u"ParametersReadbackSuccess"), true);
    if (m_wizard.host().prompts().AskQuestion(this, languageKey(u"UseParams")))
        OnUseParams();
    return 0;
}

LRESULT CReadBackPage::OnOperationReply(const WindowMessage& reply)
{
    ShowParamsReply(m_wizard.host(), *m_status, reply);
    return 0;
}

void CReadBackPage::OnUseParams()
{
    m_record.UseIn(m_params);
    m_wizard.LoadPages();
    if (GetCardTypeEntry(m_params.cardType).smart)
        m_wizard.ShowStep(0);
}

void CReadBackPage::OnImport()
{
    QString failureKey;
    if (ImportScreenConfig(m_wizard.host().prompts(), this, m_record.info(), &failureKey) != 1) {
        if (!failureKey.isEmpty())
            showStatus(failureKey, false);
        return;
    }
    m_use->setEnabled(true);
    ShowReadBackParams();
}

void CReadBackPage::OnExport()
{
    QString failureKey;
    if (SaveScreenConfig(m_wizard.host().prompts(), this, m_params, 0, &failureKey) != 1 &&
        !failureKey.isEmpty())
        showStatus(failureKey, false);
}

void CReadBackPage::ShowReadBackParams()
{
    const ReadBackTexts texts = m_record.texts();
    const QString shown[kFieldCount] = {
        texts.module,       texts.color,      texts.width,    texts.height,
        texts.dataPolarity, texts.oePolarity, texts.memory,   texts.frequency,
        texts.signalDelay,  texts.optimize,   texts.scanMode,
    };
    for (int index = 0; index < kFieldCount; ++index)
        m_fields[size_t(index)]->setText(shown[index]);
    m_use138->setChecked(texts.use138);
}

void CReadBackPage::showStatus(const QString& key, bool success)
{
    ShowParamsStatus(*m_status, key, success);
}
