#include "shell/settings/system_settings_dialog.h"

#include "controls/buttons/ok_cancel_buttons.h"
#include "controls/colour_label.h"
#include "controls/lists/colour_combo_box.h"
#include "controls/message_box.h"
#include "model/settings/language_table.h"
#include "params/wizard/password_check_box.h"
#include "platform/crt_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// An editable list of the thresholds 1-255 that keeps only the digits typed into it, with the
// caret at the end after every change.
QComboBox* createScanList(const QString& name)
{
    auto* list = new QComboBox;
    list->setObjectName(name);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setCompleter(nullptr);
    for (int number = kMinimumScan; number <= kMaximumScan; ++number)
        list->addItem(formatInt(number), number);
    QLineEdit* edit = list->lineEdit();
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
        const QString digits = keepDigits(text);
        if (digits != text)
            edit->setText(digits);
        edit->setCursorPosition(int(digits.size()));
    });
    return list;
}

CColourComboBox* createFilterColorList(const QString& name)
{
    auto* list = new CColourComboBox;
    list->setObjectName(name);
    list->AddColor(languageText(u"Black"), Qt::black);
    list->AddColor(languageText(u"White"), Qt::white);
    return list;
}

// Text and picture processing each have a scan threshold and a filter colour.
QWidget* createProcessingGroup(const QString& title, QComboBox* scanList,
                               CColourComboBox* colorList)
{
    auto* group = new QGroupBox(title);
    auto* rows = new QFormLayout(group);
    rows->addRow(languageText(u"ScanRange"), scanList);
    rows->addRow(languageText(u"FilterColor"), colorList);
    return group;
}

QCheckBox* createCheck(const QString& text, const QString& name)
{
    auto* check = new QCheckBox(text);
    check->setObjectName(name);
    return check;
}

} // namespace

CSystemSettingsDialog::CSystemSettingsDialog(SystemSettings& settings, QWidget* parent)
    : QDialog(parent)
    , m_settings(settings)
{
    setWindowTitle(languageText(u"mSystemSetting"));

    m_textScan = createScanList(QStringLiteral("textScan"));
    m_textColor = createFilterColorList(QStringLiteral("textColor"));
    m_imageScan = createScanList(QStringLiteral("imageScan"));
    m_imageColor = createFilterColorList(QStringLiteral("imageColor"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        createProcessingGroup(languageText(u"TextProcessing"), m_textScan, m_textColor));
    layout->addWidget(
        createProcessingGroup(languageText(u"PictrueProcessing"), m_imageScan, m_imageColor));
    layout->addWidget(createPullThresholdGroup());
    layout->addWidget(createOtherGroup());
    layout->addWidget(createOkCancelButtons(this));

    showForm(formFromSettings(m_settings));
}

QWidget* CSystemSettingsDialog::createPullThresholdGroup()
{
    auto* group = new QGroupBox(languageText(u"PullThreshold"));
    m_pullThresholdOn =
        createCheck(languageText(u"PullThreshold"), QStringLiteral("pullThresholdOn"));
    m_pullThreshold = new QComboBox;
    m_pullThreshold->setObjectName(QStringLiteral("pullThreshold"));
    for (int threshold = 0; threshold <= kMaximumPullThreshold; ++threshold)
        m_pullThreshold->addItem(formatInt(threshold), threshold);
    connect(m_pullThresholdOn, &QCheckBox::toggled, m_pullThreshold, &QWidget::setEnabled);
    m_swapBlueGreen = createCheck(languageText(u"SwapBlueGreen"), QStringLiteral("swapBlueGreen"));
    auto* rows = new QFormLayout(group);
    rows->addRow(m_pullThresholdOn, m_pullThreshold);
    rows->addRow(m_swapBlueGreen);
    return group;
}

QWidget* CSystemSettingsDialog::createOtherGroup()
{
    auto* group = new QGroupBox(languageText(u"OtherSeting"));
    m_textProcess = new QComboBox;
    m_textProcess->setObjectName(QStringLiteral("textProcess"));
    m_textProcess->addItem(languageText(u"Unspecified"));
    m_textProcess->addItem(languageText(u"RightToLeft"));
    m_openAdvert = createCheck(languageText(u"OpenAdv"), QStringLiteral("openAdvert"));
    m_password = new CPasswordCheckBox(languageText(u"PasswordSetting"));
    m_password->setObjectName(QStringLiteral("password"));
    auto* passwordNote = new CColourLabel;
    passwordNote->setText(languageText(u"AllowPasswordAuthentication"));
    m_autoAdjustTime =
        createCheck(languageText(u"AutoAdjustTime"), QStringLiteral("autoAdjustTime"));
    m_storedPasswordEdit = new QLineEdit(group);
    m_storedPasswordEdit->setObjectName(QStringLiteral("passWord"));
    m_storedPasswordEdit->hide();

    auto* rows = new QFormLayout(group);
    rows->addRow(languageText(u"TextProcess"), m_textProcess);
    rows->addRow(m_openAdvert);
    rows->addRow(m_password);
    rows->addRow(passwordNote);
    rows->addRow(m_autoAdjustTime);
    return group;
}

void CSystemSettingsDialog::showForm(const SystemSettingsForm& form)
{
    m_textScan->setEditText(form.textScan);
    m_textColor->setCurrentIndex(form.textColorIndex);
    m_imageScan->setEditText(form.imageScan);
    m_imageColor->setCurrentIndex(form.imageColorIndex);
    m_pullThresholdOn->setChecked(form.pullThresholdOn);
    m_pullThreshold->setCurrentIndex(form.pullThreshold);
    m_pullThreshold->setEnabled(form.pullThresholdOn);
    m_swapBlueGreen->setChecked(form.swapBlueGreen);
    m_textProcess->setCurrentIndex(form.textProcess);
    m_openAdvert->setChecked(form.openAdvert);
    m_password->setChecked(form.password);
    m_autoAdjustTime->setChecked(form.autoAdjustTime);
    m_storedPasswordEdit->setText(form.storedPassword);
}

SystemSettingsForm CSystemSettingsDialog::form() const
{
    SystemSettingsForm form;
    form.textScan = m_textScan->currentText();
    form.textColorIndex = m_textColor->currentIndex();
    form.imageScan = m_imageScan->currentText();
    form.imageColorIndex = m_imageColor->currentIndex();
    form.pullThresholdOn = m_pullThresholdOn->isChecked();
    form.pullThreshold = m_pullThreshold->currentIndex();
    form.swapBlueGreen = m_swapBlueGreen->isChecked();
    form.textProcess = m_textProcess->currentIndex();
    form.openAdvert = m_openAdvert->isChecked();
    form.password = m_password->isChecked();
    form.autoAdjustTime = m_autoAdjustTime->isChecked();
    form.storedPassword = m_storedPasswordEdit->text();
    return form;
}

QComboBox* CSystemSettingsDialog::scanList(ScanField field) const
{
    return field == ScanField::Image ? m_imageScan : m_textScan;
}

void CSystemSettingsDialog::accept()
{
    const SystemSettingsForm values = form();
    if (const std::optional<ScanField> refused = refusedScanField(values)) {
        showMessageBox(this, languageText(u"DataFill"));
        const SystemSettingsForm stored = formFromSettings(m_settings);
        scanList(*refused)->setEditText(*refused == ScanField::Image ? stored.imageScan
                                                                     : stored.textScan);
        return;
    }
    storeForm(values, m_settings);
    QDialog::accept();
}
