#pragma once

// The system settings dialog: scan thresholds and filter colours of text and picture
// processing, the pull threshold, blue-green swap, text direction, advert notices, the password
// lock and the automatic clock setting.
//
// OK checks every value before it stores any: a scan threshold out of 1-255 is told, its edit
// goes back to the stored value and the dialog stays open with the record unchanged. Cancel
// keeps nothing. The logic lives in system_settings_form.h.

#include "shell/settings/system_settings_form.h"

#include <QDialog>

class CColourComboBox;
class CPasswordCheckBox;
class QCheckBox;
class QComboBox;
class QLineEdit;

class CSystemSettingsDialog : public QDialog
{
public:
    // Edits `settings`, which must outlive the dialog.
    explicit CSystemSettingsDialog(SystemSettings& settings, QWidget* parent = nullptr);

    // The values the controls hold now.
    SystemSettingsForm form() const;

    void accept() override;

private:
    QWidget* createPullThresholdGroup();
    QWidget* createOtherGroup();
    void showForm(const SystemSettingsForm& form);
    QComboBox* scanList(ScanField field) const;

    SystemSettings& m_settings;
    QComboBox* m_textScan = nullptr;
    CColourComboBox* m_textColor = nullptr;
    QComboBox* m_imageScan = nullptr;
    CColourComboBox* m_imageColor = nullptr;
    QCheckBox* m_pullThresholdOn = nullptr;
    QComboBox* m_pullThreshold = nullptr;
    QCheckBox* m_swapBlueGreen = nullptr;
    QComboBox* m_textProcess = nullptr;
    QCheckBox* m_openAdvert = nullptr;
    CPasswordCheckBox* m_password = nullptr;
    QCheckBox* m_autoAdjustTime = nullptr;
    QLineEdit* m_storedPasswordEdit =
        nullptr; // never shown: carries strPassWord through the dialog
};
