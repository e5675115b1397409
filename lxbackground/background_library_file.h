#pragma once

// The background library: the XML file of background types that a multi-colour text item plays
// behind its text.
//
// The user's library is "Background.xml" in the project folder (ProjFile). It is seeded from
// "BackgroundDefault.dat" in the program folder (the resource folder) the first time it is
// needed, and again whenever it is missing, unreadable or was built for another program folder.
// Layout of a library:
//     <BackgroundType>
//       <Type000 Counts="2" TypeName="..." FileType="Pack" Speed="100" Select="0">
//         <Index_0>/path/one.png</Index_0><Index_1>/path/two.png</Index_1>
//       </Type000>
//       <Type001 Counts="1" TypeName="..." FileType="MultiFrame" ...>/path/movie.gif</Type001>
//       <Config SystemDir="/usr/share/lumexa"/>
//     </BackgroundType>
// Every change loads, edits and writes the whole file, atomically, in the encoding it was read
// in; an edit whose load or write fails leaves the file as it was. Faults come back with a
// language key; nothing here shows a window.

#include <QString>
#include <QStringList>

#include <vector>

class CXmlDoc;
class LanguageTexts;

// The kinds of background type (the number the dialogs and the tool use, and the FileType word).
constexpr int kBackgroundPack = 1;       // "Pack": a sequence of picture files
constexpr int kBackgroundMultiFrame = 2; // "MultiFrame": one picture with several frames
constexpr int kBackgroundSwf = 3;        // "Swf": a Flash movie

// The type every reader falls back to when the chosen one is missing.
inline constexpr char16_t kFallbackBackgroundType[] = u"Type000";

struct BackgroundLibraryResult
{
    bool ok = false;
    QString errorKey; // language key of the fault; empty on success
    QString detail;   // the file concerned, the system's reason, or both, for the log
    explicit operator bool() const { return ok; }
};

// Where the library lives: the program folder that ".\" paths and `SystemDir` stand for, and the
// user's library file.
struct BackgroundLibraryPlaces
{
    QString programFolder;
    QString libraryPath;
    QString defaultLibraryPath() const;
};

// One type as the library dialog lists it.
struct ListedBackgroundType
{
    QString key;
    int kind = 0;  // kBackgroundPack, kBackgroundMultiFrame or kBackgroundSwf
    int speed = 1; // milliseconds a frame, 1..999
    QString name;  // TypeName; a language key when nameIsLanguageKey
    bool nameIsLanguageKey = false;
    QStringList paths;
};

// A type as the dialogs hand it over for adding or changing.
struct BackgroundTypeInput
{
    QString name;
    int kind = kBackgroundPack; // kBackgroundPack, kBackgroundMultiFrame or kBackgroundSwf
    int speed = 1;
    QStringList paths; // empty paths are left out
};

// One type as the frame engine plays it.
struct PlaybackBackgroundType
{
    QString key;  // the chosen key, or the fallback type's
    int kind = 0; // 0 for an unknown FileType: nothing is drawn
    // `Speed` as a number (0 when it is none), limited to 999 at most.
    int speed = 0;
    // Pack: `Counts`, at least 1; the pictures are its children Index_0 .. Index_<counts - 1>.
    int counts = 1;
    // Pack: the path of picture n at index n (shorter than counts, or empty at n, where the
    // child is missing). MultiFrame and Swf: the one path.
    QStringList paths;

    // The path of background frame n: picture n mod counts of a pack, else the one path; empty
    // when there is none.
    QString pathOfFrame(int n) const;
};

// The project folder <user data>/ProjFile, created when missing (only this last level); empty
// when there is no usable per-user folder.
QString GetProjectFolderPath();

// The program folder and <project folder>/Background.xml ("./Background.xml" without a project
// folder).
BackgroundLibraryPlaces userBackgroundLibraryPlaces();

// Makes sure the user's library is usable and returns its path. It is rebuilt from the default
// library (".\" and "./" paths resolved against the program folder, then a `Config` element
// naming the program folder) when it is missing, unreadable, not a library, has no `Config` or
// was built for another program folder; a file it replaces is first copied to its path followed
// by ".old". Without a default library an empty file is written. `fault` receives what failed.
QString EnsureBackgroundLibrary();
QString EnsureBackgroundLibrary(const BackgroundLibraryPlaces& places,
                                BackgroundLibraryResult* fault = nullptr);

// The binding check of an item's library path: the path to use instead of `path` (empty when the
// item has none yet). A library that does not load, or that lacks `Config` or names another
// program folder, gives way to the ensured user library. A rejected file stays in place, untouched:
// its backup goes into the folder of the user's library, under its file name followed by ".old"
// (or "_2.old" and so on, when another backup has that name), so that binding an item of a
// received project writes nothing into the folders the project names.
QString CheckBackgroundLibrary(const QString& path);
QString CheckBackgroundLibrary(const QString& path, const BackgroundLibraryPlaces& places,
                               BackgroundLibraryResult* fault = nullptr);

// Reads a library: true when the file loads, is well-formed and its root is `BackgroundType`;
// the document's cursor is then reset.
BackgroundLibraryResult LoadBackgroundLibrary(CXmlDoc& doc, const QString& path);

// Adds a type under the first free key "Type%03d" from 1 upwards (placed after the run of keys
// 1, 2, ... found in order) and returns the key in `newKey`. Refused, writing nothing, for an
// unknown kind, when no path is left, or for a path that is there but cannot be read as a picture
// (a movie for kBackgroundSwf): a folder, a device, a pipe or a file too large for its kind (the
// key of fileReadFaultKey, the path as the detail). A missing file is stored as it is.
BackgroundLibraryResult AddBackgroundType(const QString& path, const BackgroundTypeInput& type,
                                          QString* newKey = nullptr);
// Replaces the type's name, kind, speed and pictures (adding it when missing) and clears its
// `Select`. A picture pack without paths is written with no pictures; a multi-frame picture or
// movie without a path writes nothing. Paths are refused as by AddBackgroundType.
BackgroundLibraryResult ChangeBackgroundType(const QString& path, const QString& key,
                                             const BackgroundTypeInput& type);
// Marks the type as the last chosen one: `Select` "1" on it, "0" on every other child.
BackgroundLibraryResult SelectBackgroundType(const QString& path, const QString& key);
// Removes the type with its picture list; the picture files stay.
BackgroundLibraryResult RemoveBackgroundType(const QString& path, const QString& key);

// The types of a library in file order, skipping those of an unknown kind or without a path.
// Multi-frame and movie paths beginning with ".\" or "./" are resolved against `programFolder`.
BackgroundLibraryResult ListBackgroundTypes(const QString& path, const QString& programFolder,
                                            std::vector<ListedBackgroundType>& types);

// The type an item plays: `key`, else the fallback type; false when neither exists or the
// library does not load. Paths are taken as they stand.
bool ReadPlaybackBackgroundType(const QString& path, const QString& key,
                                PlaybackBackgroundType& type);

// The name of the type an item with `key` plays, as the user sees it (through `texts` for a
// built-in type whose key has a non-empty text there): its own, or the fallback type's when the
// library lacks the key (a new item has none yet); empty when neither is there.
QString PlayedBackgroundTypeName(const QString& path, const QString& key,
                                 const LanguageTexts* texts);

// A path of the default library made absolute: ".\rest" and "./rest" become
// <programFolder>/rest with every backslash made a slash; other paths stay as they are.
QString ResolveBackgroundPath(const QString& path, const QString& programFolder);
