#pragma once

// CProjectDocument: the one document of the application. It holds every open screen; each screen is
// one project file "<name>.lx3" in the per-user folder ProjFile. In memory a screen is a holder
// node of the attribute tree (level 0, never written) whose only child is the screen's node, plus
// the screen record (CScreen) that owns its programs, which own their areas.
//
// The document opens and saves project files, keeps the list of open files in
// ProjFile/config.xml and reopens them at start, and gives the program tree, the program editor
// and the send routine access to screens, programs and areas by index: every index is zero-based
// and one out of range gives null (or does nothing), never a fault.
//
// The model shows no messages: a result that the user must see carries the key of its text in
// the language table, and the caller shows it.

#include "model/area/area_rect.h"
#include "model/project/item_index.h"
#include "model/project/screen.h"
#include "platform/atomic_file.h"
#include "platform/small_file.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <set>
#include <vector>

class AttributeNode;
class ProjectPrefetch;
class TreeStateView;

// The extension of a project file: Open takes no other (in any case).
inline constexpr QStringView kProjectFileExtension = u".lx3";

struct OpenFileResult
{
    enum Status {
        Opened,
        Missing,        // no file at the path
        AlreadyOpened,  // a screen of this document was opened from the path
        WrongExtension, // the path does not end in ".lx3" (in any case)
        Unreadable,     // not read: readFault says why (a folder, a device, too large, ...)
        NotAProject,    // read, but not well-formed, or no screen tree in it
    };
    Status status = Missing;
    QString path;
    FileReadFault readFault = FileReadFault::None; // why an Unreadable file was not read
    int index = -1; // the new screen's position when opened
    // Hypertext pages of the opened screen whose file is there but was not read for its copy;
    // the project opened all the same, and those pages keep their files.
    std::vector<PageFileRefusal> refusedPages;

    explicit operator bool() const { return status == Opened; }
    // The language key of the text that says why the file was not opened: "ProjectFileMissing",
    // "AlreadyOpened", "ProjectFileWrongExtension", the reader's reason (fileReadFaultKey) or
    // "ProjectFileUnreadable" for a damaged file or one that holds no screen. Empty when opened.
    QString messageKey() const;
    // The path and that text on one line, for the log pane and lxtool; empty when opened.
    QString messageLine() const;
    // The key of the text that lists refusedPages, and the list under it: a line per page with
    // the reason.
    static QString refusedPagesKey();
    QString refusedPagesText() const;
};

struct SaveReport
{
    struct Failure
    {
        int screen = -1;
        QString path;   // empty when the screen has no file path yet
        QString reason; // the system's reason (a full disk), empty when there is none to give
    };
    std::vector<Failure> failures;

    bool ok() const { return failures.empty(); }
    // The language key of the text the caller shows above the failed paths, one per line.
    static QString messageKey();
    // The line that names a failed file: its path, and the reason after it when there is one.
    static QString failureLine(const QString& path, const QString& reason);
};

// What moving a screen's project file to a new name did.
struct ScreenFileMove
{
    FileWriteResult written;     // the file under the new name
    bool previousRemoved = true; // false when the file under the old name could not go
};

// The results of CheckAreaLimit, and the language keys of the texts the program editor shows for
// them.
enum AreaLimit {
    kAreaAllowed = 0,
    kAreaCountAtMaximum = 1,  // "NumberOfRegionHasReachedItsMaximum"
    kAreaSensorKindTaken = 2, // "PannelFill": one temperature or temperature-humidity area
    kAreaKindNotForCross = 3, // "CrossNoSupport"
};
QString AreaLimitMessageKey(AreaLimit result);

class CProjectDocument
{
public:
    CProjectDocument();
    ~CProjectDocument();
    CProjectDocument(const CProjectDocument&) = delete;
    CProjectDocument& operator=(const CProjectDocument&) = delete;

    // --- Screens, programs and areas ---

    int GetScreenCount() const { return int(m_screens.size()); }
    CScreen* GetScreen(int screen) const;
    CProgram* GetProgram(int screen, int program) const;
    CRegion* GetArea(int screen, int program, int area) const;
    // The holder node of a screen (the root the program tree builds its nodes from).
    AttributeNode* GetRoot(int screen) const;

    // A new screen with the default parameters (written to its node at once) and no programs.
    CScreen* AddScreen();
    // A copy of the current screen, appended: its node's attributes (written from its current
    // parameters first) and a copy of each of its programs. Null when no current screen is set.
    CScreen* NewScreen();
    // `CScreen::AddProgram` of that screen; null for a screen out of range.
    CProgram* AddProgram(int screen);
    // `CProgram::AddArea` of that program; null for an index out of range.
    CRegion* AddArea(int screen, int program, int kind);
    // Deletes the screen with its programs, areas and nodes (not its project file).
    void RemoveScreen(int screen);
    // Deletes every screen.
    void ClearScreens();

    // The source of NewScreen, set by the program tree's copy command; cleared when that screen
    // is removed.
    CScreen* GetCurrentScreen() const { return m_currentScreen; }
    void SetCurrentScreen(CScreen* screen) { m_currentScreen = screen; }

    // Whether an area of `kind` may be added to the program (AreaLimit):
    //   1 when the program holds as many areas as the screen's controller model allows (the
    //     first model of the table for an unknown CardType), or holds any area while its
    //     single-area flag is set; also for an index out of range;
    //   3 when the single-area flag is set and the kind is not a text, hypertext, multi-colour
    //     text, Excel or Flash kind (1, 2, 3, 8, 9, 10);
    //   2 when the kind is temperature (7) or temperature-humidity (12) and the program holds
    //     one of these already;
    //   0 otherwise. Changes nothing.
    AreaLimit CheckAreaLimit(int screen, int program, int kind) const;
    // Proposes the rectangle of a new area of `kind` in view pixels (ProposeNewAreaRect); true
    // when `rect` was written, false also when the program has no free place for it. On a
    // cross-shaped screen `rect.y` holds on entry the first area to test.
    bool GetNewAreaRect(int screen, int program, int kind, AreaRect& rect) const;
    // Exchanges the creation numbers of the two programs' nodes: the next save writes them in
    // the new order; the records stay where they are until the file is opened again.
    void SwapProgramOrder(int screen, int programA, int programB);

    // --- Files ---

    // True when a screen's "filepath" names the file `path` names (links, "./" and "//"
    // resolved).
    bool IsFileOpen(const QString& path) const;
    // Opens a project file as a new screen with its programs and areas. A failure leaves the
    // document unchanged.
    OpenFileResult OpenProjectFile(const QString& path);

    // Makes the paths unique, stores the tree state, and writes every screen to its "filepath",
    // each file replaced atomically: a failed write leaves the previous file whole. The report
    // names the screens whose file could not be written.
    SaveReport SaveAllScreens();
    // Writes one screen to `path` ("filepath" unchanged); a failure when nothing was written
    // (also for an empty path or a screen out of range), with the system's reason when it has one.
    FileWriteResult SaveScreen(int screen, const QString& path);
    // A renamed screen's file: the screen is written to `path` with `name` as its "name", and
    // only then is its previous file removed and `path` taken as its "filepath". A failed write
    // changes nothing: the name, the path and the previous file stay as they were.
    ScreenFileMove MoveScreenFile(int screen, const QString& name, const QString& path);
    // Screens that share a "filepath" get distinct ones: the first keeps it, the others take
    // "(0)", "(1)", ... before the ".lx3" extension, skipping names that another screen uses.
    // Screens without a path are left alone.
    void MakeFilePathsUnique();

    // Writes the open-file list: the root "root" with one "openfile" element per screen holding
    // its "filepath". False when nothing was written (also for an empty path).
    bool SaveOpenFileList(const QString& path) const;
    // The open-file list's place: ProjFile/config.xml in the per-user data folder; empty when
    // there is no such folder.
    static QString OpenFileListPath();
    // The paths of the open-file list at `path`, in order; none when it is missing or broken.
    static QStringList ReadOpenFileList(const QString& path);
    // Reads the open-file list and starts reading its files on a thread of its own
    // (ProjectPrefetch), for the work done before LoadOpenFileList to overlap their reading.
    // Returns the list's paths; LoadOpenFileList opens these without reading the list again.
    QStringList PrefetchOpenFileList();
    // Opens every file of the open-file list in order: the list PrefetchOpenFileList read, else
    // the one on disk now. A missing or broken list opens nothing. The results of the files
    // tried, for the messages they carry. Files read ahead by PrefetchOpenFileList are taken as
    // read then.
    std::vector<OpenFileResult> LoadOpenFileList();

    // --- Program tree state ---

    // The program tree whose state the records keep; null (the default) when there is none.
    void SetTreeStateView(TreeStateView* view) { m_treeView = view; }
    // Copies the tree's expanded and selected items into the screen and program records (and the
    // caret into the areas' selected flag).
    void SaveTreeState();
    // Expands the items of `screen` (-1: all screens) whose records say so, sets their images,
    // and selects the item stored as selected (the root item when none is), so that a save
    // without an edit stores the same selection.
    void RestoreTreeState(int screen);

private:
    FileWriteResult saveScreenTo(int screen, const QString& path);
    // The identities (fileIdentity) of the files the screens were opened from or saved to.
    std::set<QString> openFileIdentities() const;
    // OpenProjectFile against the identities of the open files, which it extends by the file
    // it opens.
    OpenFileResult openProjectFile(const QString& path, std::set<QString>& openFiles);

    std::vector<std::unique_ptr<AttributeNode>> m_roots; // holders, parallel to m_screens
    std::vector<std::unique_ptr<CScreen>> m_screens;
    CScreen* m_currentScreen = nullptr;
    TreeStateView* m_treeView = nullptr;
    // Both until LoadOpenFileList.
    std::optional<QStringList> m_openFileList;
    std::unique_ptr<ProjectPrefetch> m_prefetch;
};
