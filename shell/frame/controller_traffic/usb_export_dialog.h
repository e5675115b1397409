#pragma once

// CUsbExportDialog: the modal dialog that writes the selected screen to a removable drive, from
// which the user carries it to a controller without network: the screen image, the clock-setting
// file when "AdjustTime" is ticked (else an old one is deleted), and for a Smart model the Smart
// parameter file, all in the drive's root (service/sending/usb_disk_export.h). It lists the drives
// (service/sending/usb_drive_list.h), shows their space and the screen's main parameters, follows
// volumes that arrive or leave while it is open, and after a successful export offers to eject the
// drive (platform/drives/drive_helpers.h). Without a drive to export to, the panel and the export
// button say so; a refused eject names its cause.
//
// The image is compiled once, by OnInitDialog before the dialog shows; a later change of the
// project is not seen until the dialog opens again. The dialog has no OK or Cancel button: it
// closes through its title bar. Its message boxes go through the prompts it is given.
//
// The caller owns the dialog; the screen, the drive service, the prompts and the Smart settings
// are borrowed and must outlive it.

#include "model/image/screen_image.h"

#include <QByteArray>
#include <QDialog>

#include <vector>

class CColourLabel;
class CScreen;
class DriveService;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTimeEdit;
class UserPrompts;
struct CSmartSettings;

struct ExportDialogInputs
{
    CScreen* screen = nullptr; // the screen selected in the program tree; null for none
    QString screenName;        // as the program tree shows it
    ScreenImageInputs imageInputs;
    DriveService* drives = nullptr;
    UserPrompts* prompts = nullptr;
    const CSmartSettings* smart = nullptr;
};

class CUsbExportDialog : public QDialog
{
public:
    CUsbExportDialog(const ExportDialogInputs& inputs, QWidget* parent = nullptr);

    // Compiles the screen's image (empty without a screen), hides the please-wait window, then
    // lists the drives. False, after telling the user why, when the screen cannot be exported
    // ("OutOfMemory" for an image larger than the controller's memory): the dialog is not to
    // be shown.
    bool OnInitDialog();
    // Areas and borders the image left out, for the log.
    const std::vector<ImageNotice>& notices() const { return m_notices; }

    // The list anew, its first entry selected and shown.
    void RefreshDriveList(bool showFixedDisks);
    // The information panel for drive `letter`.
    void ShowDriveInfo(char letter);
    void OnExport();
    // Ejects the selected drive; on success its entries go.
    void EjectSelectedDrive();

private:
    void createControls();
    QLayout* createTimeRow();
    void OnDriveSelChange();
    void OnAdjustTimeCheck();
    void OnGetSystemTime();
    void OnExportSettingsCheck();
    void OnVolumeArrived(char letter);
    void OnVolumeRemoved(char letter);
    // The clock-setting file of the pickers' date and time, or nothing when not ticked.
    QByteArray clockFileOfControls() const;
    char selectedLetter() const;
    // Selects the first entry and shows it; clears the panel when the list is empty.
    void showFirstEntry();
    void clearPanel();

    ExportDialogInputs m_inputs;
    QByteArray m_strScreenData;
    QByteArray m_strTimeData;
    QString m_strSettingsPath;
    bool m_bSmartModel = false;
    std::vector<ImageNotice> m_notices;

    QComboBox* m_cbDrives = nullptr;
    CColourLabel* m_staticInfo = nullptr;
    QCheckBox* m_adjustTime = nullptr;
    QDateEdit* m_dtDate = nullptr;
    QTimeEdit* m_dtTime = nullptr;
    QPushButton* m_getSystemTime = nullptr;
    QCheckBox* m_showLocalDisks = nullptr;
    QCheckBox* m_exportSettings = nullptr;
    QLabel* m_settingsPath = nullptr;
};
