#pragma once

// The application-wide preferences, one record for the whole run, and their file
// "Software Iinterface Seting.XML" in the per-user data folder.
//
// The record is read once, before the language is loaded (languageName names it), edited by
// the system settings dialog and the language menu, and written back when the main window
// closes. The file's keys are listed beside the fields in system_settings.cpp.

#include "platform/atomic_file.h"

#include <QString>

class CXmlDoc;

struct SystemSettings
{
    bool showMakerNotices = true;    // the maker's notices are shown
    bool askPassword = true;         // the password is asked before the screen parameters open
    qint32 textScanThreshold = 30;   // scan threshold of text processing, 1-255
    qint32 imageScanThreshold = 127; // scan threshold of picture processing, 1-255
    qint32 textFilterColor = 0;      // filter colour of text: 0 black, 1 white
    qint32 imageFilterColor = 0;     // filter colour of pictures: 0 black, 1 white
    qint32 appStyleId = 210;         // the look command, 205-219
    qint32 textDirection = 0;        // 0 unspecified, 1 right to left
    QString languageName;            // the user-interface language; see defaultSystemSettings()
    QString password = QStringLiteral("735"); // kept and carried through unchanged
    qint32 pullThreshold = 5;                 // 0-10
    bool usePullThreshold = true;
    qint32 swapBlueGreen = 0;      // blue and green are swapped, 0 or 1
    qint32 autoUpdateTime = 0;     // the screens' clocks are set automatically, 0 or 1
    qint32 autoScanNetwork = 1;    // network controllers are searched automatically, 0 or 1
    bool checkProgramMode = false; // the program tree shows its check boxes

    bool operator==(const SystemSettings&) const = default;
};

// The defaults, with the user's interface language as languageName.
SystemSettings defaultSystemSettings();

// <user data folder>/Software Iinterface Seting.XML; empty when there is no user data folder.
QString GetSettingsFilePath();

// The defaults, then the values of the settings file. A missing, unreadable or ill-formed file
// leaves the defaults.
SystemSettings LoadSystemSettings();
SystemSettings LoadSystemSettings(const QString& path);
// Applies the elements of a loaded settings document to `settings`: the elements of the top
// level, and of the first "root" element met there (names compared ignoring case). Missing keys
// keep their values; a number that is no number reads as 0.
void ReadSystemSettingsXml(CXmlDoc& doc, SystemSettings& settings);

// Writes the settings file atomically; a failure (no user data folder, a full disk) is returned
// and the previous file stays as it was.
FileWriteResult SaveSystemSettings(const SystemSettings& settings);
FileWriteResult SaveSystemSettings(const SystemSettings& settings, const QString& path);

// The one record of the run: loaded from the settings file the first time it is asked for.
SystemSettings& theSystemSettings();
