#pragma once

// What the system settings dialog does, apart from its widgets: the values its controls show,
// the checks of OK and how the values are stored into the settings record.

#include "model/settings/system_settings.h"

#include <optional>

// The values of the dialog's controls, as they hold them.
struct SystemSettingsForm
{
    QString textScan;         // edit text of the text scan threshold list
    int textColorIndex = -1;  // selection of the text filter colour; -1 none
    QString imageScan;        // edit text of the picture scan threshold list
    int imageColorIndex = -1; // selection of the picture filter colour
    bool pullThresholdOn = false;
    int pullThreshold = -1; // selection of the pull threshold list (items 0-10)
    bool swapBlueGreen = false;
    int textProcess = -1; // selection of the text direction list
    bool openAdvert = false;
    bool password = false;
    bool autoAdjustTime = false;
    QString storedPassword; // the hidden edit that carries strPassWord
};

// The two scan thresholds, in the order OK checks them.
enum class ScanField { Image, Text };

constexpr int kMinimumScan = 1;
constexpr int kMaximumScan = 255;
constexpr int kMaximumPullThreshold = 10;

SystemSettingsForm formFromSettings(const SystemSettings& settings);

// The text with every character that is not a digit 0-9 removed: what a scan threshold edit
// keeps after each change.
QString keepDigits(QStringView text);

// The first scan threshold whose number is not 1-255; nullopt when OK may store the form.
std::optional<ScanField> refusedScanField(const SystemSettingsForm& form);

// Stores every value of a form that refusedScanField() accepts into `settings`. A list without
// a selection leaves its field as it was.
void storeForm(const SystemSettingsForm& form, SystemSettings& settings);
