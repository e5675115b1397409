#pragma once

// Screen configuration files (*.srcd): the hardware part of a screen's ScreenInfo kept outside
// any project, so that a configuration can be kept, carried to another computer and applied to
// another screen. The program writes one form, XML; it reads that form and an older fixed
// 72-byte binary form.
//
// The wizard keeps its parameters as the last configuration on Finish and a new screen starts
// from it; the read-back page exports and imports files; the USB-disk parameter read takes
// *.srcd files through both readers.
//
// Readers write each field into the record as they find it, so a caller passes a record that
// already holds the values to keep. No function here shows a message: results carry a language
// key that the calling window shows.

#include "platform/small_file.h"

#include <QString>

#include <utility>
#include <vector>

class QWidget;
class UserPrompts;
struct ScreenInfo;

// The status text of a file that neither reader takes.
inline const QString kNotScreenConfigKey = QStringLiteral("NotScreenConfigFile");
// The text shown when a configuration file could not be written.
inline const QString kScreenConfigNotSavedKey = QStringLiteral("ScreenConfigNotSaved");

// <user data>/UserScreenConfig, created (that one level) when missing; a failed creation is not
// reported here, the write that follows fails instead. Empty without a per-user data folder.
QString GetUserScreenConfigFolder();
// <folder>/lastconfig.srcd and <folder>/scrconfig.srcd (the name the file dialogs propose);
// empty without a per-user data folder.
QString GetLastScreenConfigPath();
QString GetDefaultScreenConfigPath();

// The XML form: 1 when the file parses and its top element has a `scrconfig` child (the fields
// found are then stored), else 0 with the record untouched.
int LoadScreenParamsFromSrcd(const QString& path, ScreenInfo& info);
// The binary form: 1 when the file is exactly 72 bytes (the fields are then stored and nUnitID
// set to 800), else 0 with the record untouched.
int LoadScreenParamsFromLxr(const QString& path, ScreenInfo& info);

// Which form a file was read in.
enum class ScreenConfigForm { None, Xml, Binary };
// The XML reader first, then the binary one; None when neither takes the file, with `fault`
// (when given) telling why the file could not be read, or None when it was read.
ScreenConfigForm LoadScreenConfigFile(const QString& path, ScreenInfo& info,
                                      FileReadFault* fault = nullptr);

// The 32 fields of the XML form after its marker, in file order: element name and value as the
// file holds it (the two byte fields 0-255).
std::vector<std::pair<QString, int>> ScreenConfigFields(const ScreenInfo& params);

// Writes `params` in the XML form to `path`, atomically: 1 when the file was written, else 0
// with any previous file there unchanged and `reason` (when given) the system's reason.
int WriteScreenConfigFile(const QString& path, const ScreenInfo& params, QString* reason = nullptr);

// The wizard's save: with `last` non-zero writes the last configuration without asking; with 0
// asks for a file name first (0 when the user cancels). 1 when written. A write that fails
// returns 0 and puts kScreenConfigNotSavedKey into `failureKey` (left alone on cancel).
int SaveScreenConfig(UserPrompts& prompts, QWidget* parent, const ScreenInfo& params, int last,
                     QString* failureKey = nullptr);
// Asks for a file and reads it with both readers: 1 when one took it. 0 when the user cancels,
// or when neither reader takes the file: then kNotScreenConfigKey, or the key of why the file
// could not be read, goes into `failureKey`.
int ImportScreenConfig(UserPrompts& prompts, QWidget* parent, ScreenInfo& info,
                       QString* failureKey = nullptr);
// 0 when there is no last configuration file, else LoadScreenParamsFromSrcd on it.
int LoadLastScreenConfig(ScreenInfo& info);
