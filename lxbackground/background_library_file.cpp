#include "lxbackground/background_library_file.h"

#include "platform/app_folders.h"
#include "platform/atomic_file.h"
#include "platform/crt_text.h"
#include "platform/small_file.h"
#include "plugin-api/item/item_params_colortext.h"
#include "plugin-api/language_texts.h"
#include "plugin-api/picture_file.h"
#include "swf/reading/swf_container.h"
#include "xml/xml_doc.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

#include <functional>

namespace {

constexpr char16_t kRootName[] = u"BackgroundType";
constexpr char16_t kConfigName[] = u"Config";
constexpr char16_t kSystemDirName[] = u"SystemDir";
constexpr char16_t kLibraryFileName[] = u"Background.xml";
constexpr char16_t kDefaultLibraryFileName[] = u"BackgroundDefault.dat";
constexpr char16_t kBackupSuffix[] = u".old";
constexpr int kLargestSpeed = 999;
// Enough for the backups of every library that a project could name under one file name.
constexpr int kLargestBackupNumber = 1000;

BackgroundLibraryResult succeeded()
{
    return {true, {}, {}};
}

BackgroundLibraryResult failed(const char* key, const QString& detail)
{
    return {false, QString::fromLatin1(key), detail};
}

QString fileTypeWord(int kind)
{
    switch (kind) {
    case kBackgroundPack:
        return QStringLiteral("Pack");
    case kBackgroundMultiFrame:
        return QStringLiteral("MultiFrame");
    case kBackgroundSwf:
        return QStringLiteral("Swf");
    default:
        return {};
    }
}

int kindOfFileType(const QString& word)
{
    for (int kind : {kBackgroundPack, kBackgroundMultiFrame, kBackgroundSwf}) {
        if (word.compare(fileTypeWord(kind), Qt::CaseInsensitive) == 0)
            return kind;
    }
    return 0;
}

QString indexName(int n)
{
    return QStringLiteral("Index_%1").arg(n);
}

QString typeKey(int n)
{
    return QStringLiteral("Type%1").arg(n, 3, 10, QLatin1Char('0'));
}

bool startsWithProgramFolderMark(const QString& path)
{
    return path.startsWith(QLatin1String(".\\")) || path.startsWith(QLatin1String("./"));
}

// The children of the root element, in document order; the cursor ends on the root.
std::vector<int> rootChildren(CXmlDoc& doc)
{
    std::vector<int> children;
    doc.ResetPos();
    if (!doc.FindElement())
        return children;
    while (doc.FindChildElement())
        children.push_back(doc.GetChildElement());
    return children;
}

// The first child of the root named `key`, or 0.
int findType(CXmlDoc& doc, const QString& key)
{
    doc.ResetPos();
    if (key.isEmpty() || !doc.FindElement() || !doc.FindChildElement(key))
        return 0;
    return doc.GetChildElement();
}

// Calls `visit` with every child of the root's child `element`, in document order.
void forEachChildOf(CXmlDoc& doc, int element, const std::function<void(int)>& visit)
{
    doc.ResetPos();
    if (!doc.FindElement())
        return;
    while (doc.FindChildElement()) {
        if (doc.GetChildElement() != element)
            continue;
        doc.IntoElement();
        while (doc.FindChildElement())
            visit(doc.GetChildElement());
        return;
    }
}

QStringList childTexts(CXmlDoc& doc, int element)
{
    QStringList texts;
    forEachChildOf(doc, element, [&](int child) { texts.append(doc.GetElementData(child)); });
    return texts;
}

BackgroundLibraryResult writeLibrary(CXmlDoc& doc, const QString& path)
{
    if (doc.WriteTextFile(path))
        return succeeded();
    const QString& reason = doc.GetWriteError();
    return failed("BackgroundLibraryNotSaved",
                  reason.isEmpty() ? path : path + QStringLiteral(": ") + reason);
}

// Copies the file at `path` to `path`.old; a missing or empty file needs no backup.
BackgroundLibraryResult backUpLibrary(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || (info.isFile() && info.size() == 0))
        return succeeded();
    const SmallFileRead read = readSmallRegularFile(path, kLargestBackgroundLibraryFile);
    if (!read)
        return failed("BackgroundLibraryBackupFailed", path);
    const FileWriteResult written = writeFileAtomically(path + kBackupSuffix, read.bytes);
    if (!written)
        return failed("BackgroundLibraryBackupFailed", written.error);
    return succeeded();
}

// The name of backup `number` of a library named `fileName`: "Background.xml.old", then
// "Background.xml_2.old" and so on.
QString backupFileName(const QString& fileName, int number)
{
    if (number == 1)
        return fileName + kBackupSuffix;
    return fileName + u'_' + QString::number(number) + kBackupSuffix;
}

// Copies a rejected library that is not the user's into the folder of the user's library, under
// its file name followed by ".old" (or the next free such name: a backup never replaces another
// file). A project may name a library in any folder, also another user's: nothing is written
// beside it.
BackgroundLibraryResult backUpRejectedLibrary(const QString& path,
                                              const BackgroundLibraryPlaces& places)
{
    const SmallFileRead read = readSmallRegularFile(path, kLargestBackgroundLibraryFile);
    if (!read)
        return failed("BackgroundLibraryBackupFailed", path);
    const QString fileName = QFileInfo(path).fileName();
    QString backup;
    const FileWriteResult written = writeFileUnderFreeName(
        QFileInfo(places.libraryPath).absolutePath(),
        [&](int number) { return backupFileName(fileName, number); }, kLargestBackupNumber,
        read.bytes, backup);
    if (!written)
        return failed("BackgroundLibraryBackupFailed", written.error);
    return succeeded();
}

bool sameFolder(const QString& first, const QString& second)
{
    return QDir::cleanPath(first) == QDir::cleanPath(second);
}

// True when the loaded library names `programFolder` in its `Config`.
bool builtForProgramFolder(CXmlDoc& doc, const QString& programFolder)
{
    const int config = findType(doc, QString::fromUtf16(kConfigName));
    return config != 0 && sameFolder(doc.GetAttribute(config, kSystemDirName), programFolder);
}

void resolveText(CXmlDoc& doc, int element, const QString& programFolder)
{
    const QString text = doc.GetElementData(element);
    if (startsWithProgramFolderMark(text))
        doc.SetData(element, ResolveBackgroundPath(text, programFolder));
}

// The default library with its paths resolved and its `Config` appended, as text; empty when the
// default library cannot be read.
QString builtLibraryText(const BackgroundLibraryPlaces& places, int& flags)
{
    CXmlDoc doc;
    if (!LoadBackgroundLibrary(doc, places.defaultLibraryPath()))
        return {};
    for (int type : rootChildren(doc)) {
        if (kindOfFileType(doc.GetAttribute(type, u"FileType")) != kBackgroundPack) {
            resolveText(doc, type, places.programFolder);
            continue;
        }
        std::vector<int> pictures;
        forEachChildOf(doc, type, [&](int child) { pictures.push_back(child); });
        for (int picture : pictures)
            resolveText(doc, picture, places.programFolder);
    }
    doc.ResetPos();
    doc.FindElement();
    doc.AddElement(kConfigName, {}, CXmlDoc::kAddAsChild);
    doc.SetAttribute(doc.GetChildElement(), kSystemDirName, places.programFolder);
    flags = doc.GetDocumentFlags();
    return doc.GetDocument();
}

BackgroundLibraryResult rebuildLibrary(const BackgroundLibraryPlaces& places)
{
    const BackgroundLibraryResult backedUp = backUpLibrary(places.libraryPath);
    if (!backedUp)
        return backedUp;
    int flags = 0;
    const QString text = builtLibraryText(places, flags);
    if (text.isEmpty()) {
        const FileWriteResult written = writeFileAtomically(places.libraryPath, QByteArray());
        return written ? succeeded() : failed("BackgroundLibraryNotSaved", written.error);
    }
    QString result;
    if (!CXmlDoc::WriteTextFile(flags, text, places.libraryPath, result))
        return failed("BackgroundLibraryNotSaved", places.libraryPath);
    return succeeded();
}

// Makes the root's child `element` the current element, so that what is added goes inside it.
void enterType(CXmlDoc& doc, int element)
{
    doc.ResetPos();
    doc.FindElement();
    while (doc.FindChildElement() && doc.GetChildElement() != element) {
    }
    doc.IntoElement();
}

// Writes a type's pictures into `element` (a child of the root, with no content) and returns how
// many were written.
int writePictures(CXmlDoc& doc, int element, const BackgroundTypeInput& type)
{
    QStringList paths = type.paths;
    paths.removeAll(QString());
    if (type.kind != kBackgroundPack) {
        doc.SetData(element, paths.value(0));
        return 1;
    }
    enterType(doc, element);
    for (int n = 0; n < paths.size(); ++n)
        doc.AddElement(indexName(n), paths[n], CXmlDoc::kAddAsChild);
    return int(paths.size());
}

void setTypeAttributes(CXmlDoc& doc, int element, int counts, const BackgroundTypeInput& type)
{
    doc.SetAttribute(element, u"Counts", QString::number(counts));
    doc.SetAttribute(element, u"TypeName", type.name);
    doc.SetAttribute(element, u"FileType", fileTypeWord(type.kind));
    doc.SetAttribute(element, u"Speed", QString::number(type.speed));
    doc.SetAttribute(element, u"Select", u"0");
}

BackgroundLibraryResult checkInput(const BackgroundTypeInput& type, bool emptyPackAllowed)
{
    if (fileTypeWord(type.kind).isEmpty())
        return failed("BackgroundTypeKindUnknown", QString::number(type.kind));
    const bool hasPath = std::any_of(type.paths.begin(), type.paths.end(),
                                     [](const QString& path) { return !path.isEmpty(); });
    if (!hasPath && !(emptyPackAllowed && type.kind == kBackgroundPack))
        return failed("BackgroundTypeNoPicture", type.name);
    // A file that is there but that no reader would take (a folder, a device, a pipe, one larger
    // than its kind can be) is refused. One that is missing is stored as it is.
    const qint64 largest =
        type.kind == kBackgroundSwf ? swf::MaxMovieFileBytes : kLargestPictureFile;
    for (const QString& path : type.paths) {
        const SmallFileProbe probe =
            path.isEmpty() ? SmallFileProbe{} : probeSmallRegularFile(path, largest);
        if (probe.refused())
            return {false, fileReadFaultKey(probe.fault), path};
    }
    return succeeded();
}

// Loads the library at `path`, applies `edit` and writes the library when the edit succeeds;
// otherwise the file stays as it was.
BackgroundLibraryResult editLibrary(const QString& path,
                                    const std::function<BackgroundLibraryResult(CXmlDoc&)>& edit)
{
    CXmlDoc doc;
    BackgroundLibraryResult result = LoadBackgroundLibrary(doc, path);
    if (result)
        result = edit(doc);
    return result ? writeLibrary(doc, path) : result;
}

// Moves the cursor by the run of keys Type001, Type002, ..., each found after the one before,
// and returns the first number missing from the run that no other type uses either (a key out of
// order would otherwise be given twice); the cursor ends on the last key of the run (nothing
// current when Type001 is missing), where the new type goes.
int findFreeTypeNumber(CXmlDoc& doc)
{
    QSet<QString> used;
    for (int child : rootChildren(doc))
        used.insert(doc.GetTagName(child));
    doc.ResetPos();
    doc.FindElement();
    doc.IntoElement();
    int n = 1;
    while (doc.FindElement(typeKey(n)))
        ++n;
    while (used.contains(typeKey(n)))
        ++n;
    return n;
}

// The pictures of a pack as the frame engine addresses them: child Index_n for n < counts.
QStringList packPicturesByIndex(CXmlDoc& doc, int element, int counts)
{
    QStringList paths;
    QSet<int> seen; // the first child of a name wins
    forEachChildOf(doc, element, [&](int child) {
        const QString name = doc.GetTagName(child);
        if (!name.startsWith(QLatin1String("Index_")))
            return;
        bool isNumber = false;
        const int n = name.mid(6).toInt(&isNumber);
        if (!isNumber || n < 0 || n >= counts || indexName(n) != name || seen.contains(n))
            return;
        seen.insert(n);
        if (paths.size() <= n)
            paths.resize(n + 1);
        paths[n] = doc.GetElementData(child);
    });
    return paths;
}

// A type's TypeName, or for a built-in type the language text it names when there is one.
QString shownTypeName(CXmlDoc& doc, int element, const LanguageTexts* texts)
{
    const QString name = doc.GetAttribute(element, u"TypeName");
    const bool builtIn =
        doc.GetAttribute(element, u"Def").compare(QLatin1String("Def"), Qt::CaseInsensitive) == 0;
    if (builtIn && texts != nullptr) {
        const QString text = texts->GetText(name);
        if (!text.isEmpty())
            return text;
    }
    return name;
}

} // namespace

QString BackgroundLibraryPlaces::defaultLibraryPath() const
{
    return programFolder + QLatin1Char('/') + QString::fromUtf16(kDefaultLibraryFileName);
}

QString GetProjectFolderPath()
{
    const QString folder = GetProjectDirectory();
    if (!folder.isEmpty())
        QDir().mkdir(folder);
    return folder;
}

BackgroundLibraryPlaces userBackgroundLibraryPlaces()
{
    QString folder = GetProjectFolderPath();
    if (folder.isEmpty())
        folder = QStringLiteral(".");
    return {GetAppDirectory(), folder + QLatin1Char('/') + QString::fromUtf16(kLibraryFileName)};
}

QString ResolveBackgroundPath(const QString& path, const QString& programFolder)
{
    if (!startsWithProgramFolderMark(path))
        return path;
    QString rest = path.mid(1);
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return programFolder + rest;
}

BackgroundLibraryResult LoadBackgroundLibrary(CXmlDoc& doc, const QString& path)
{
    if (!doc.Load(path, kLargestBackgroundLibraryFile)) {
        // A file that is there but is not one to read says so rather than that it is damaged.
        if (const FileReadFault fault = doc.GetFileReadFault();
            fault != FileReadFault::None && fault != FileReadFault::CannotOpen)
            return {false, fileReadFaultKey(fault), path};
        return failed("BackgroundLibraryUnreadable", path);
    }
    doc.ResetPos();
    if (!doc.FindElement(kRootName))
        return failed("BackgroundLibraryUnreadable", path);
    doc.ResetPos();
    return succeeded();
}

QString EnsureBackgroundLibrary()
{
    return EnsureBackgroundLibrary(userBackgroundLibraryPlaces());
}

QString EnsureBackgroundLibrary(const BackgroundLibraryPlaces& places,
                                BackgroundLibraryResult* fault)
{
    CXmlDoc doc;
    BackgroundLibraryResult result = succeeded();
    if (!LoadBackgroundLibrary(doc, places.libraryPath) ||
        !builtForProgramFolder(doc, places.programFolder))
        result = rebuildLibrary(places);
    if (fault)
        *fault = result;
    return places.libraryPath;
}

QString CheckBackgroundLibrary(const QString& path)
{
    return CheckBackgroundLibrary(path, userBackgroundLibraryPlaces());
}

QString CheckBackgroundLibrary(const QString& path, const BackgroundLibraryPlaces& places,
                               BackgroundLibraryResult* fault)
{
    if (fault)
        *fault = succeeded();
    if (path.isEmpty())
        return EnsureBackgroundLibrary(places, fault);
    CXmlDoc doc;
    if (!LoadBackgroundLibrary(doc, path))
        return EnsureBackgroundLibrary(places, fault);
    if (builtForProgramFolder(doc, places.programFolder))
        return path;
    // The user's own library is backed up by its rebuild.
    if (!sameFolder(QFileInfo(path).absoluteFilePath(),
                    QFileInfo(places.libraryPath).absoluteFilePath())) {
        const BackgroundLibraryResult backedUp = backUpRejectedLibrary(path, places);
        if (!backedUp && fault)
            *fault = backedUp;
    }
    BackgroundLibraryResult ensured;
    const QString ensuredPath = EnsureBackgroundLibrary(places, &ensured);
    if (!ensured && fault)
        *fault = ensured;
    return ensuredPath;
}

BackgroundLibraryResult AddBackgroundType(const QString& path, const BackgroundTypeInput& type,
                                          QString* newKey)
{
    const BackgroundLibraryResult valid = checkInput(type, false);
    if (!valid)
        return valid;
    QString key;
    const BackgroundLibraryResult written = editLibrary(path, [&](CXmlDoc& doc) {
        key = typeKey(findFreeTypeNumber(doc));
        doc.AddElement(key);
        const int element = doc.GetCurrentElement();
        setTypeAttributes(doc, element, 0, type);
        const int counts = writePictures(doc, element, type);
        doc.SetAttribute(element, u"Counts", QString::number(counts));
        return succeeded();
    });
    if (written && newKey)
        *newKey = key;
    return written;
}

BackgroundLibraryResult ChangeBackgroundType(const QString& path, const QString& key,
                                             const BackgroundTypeInput& type)
{
    const BackgroundLibraryResult valid = checkInput(type, true);
    if (!valid)
        return valid;
    return editLibrary(path, [&](CXmlDoc& doc) {
        int element = findType(doc, key);
        if (element == 0) {
            doc.ResetPos();
            doc.FindElement();
            if (!doc.AddElement(key, {}, CXmlDoc::kAddAsChild))
                return failed("BackgroundLibraryNotSaved", key);
            element = doc.GetChildElement();
            setTypeAttributes(doc, element, 0, type);
        }
        enterType(doc, element);
        doc.SetElementContent({});
        const int counts = writePictures(doc, element, type);
        setTypeAttributes(doc, element, counts, type);
        return succeeded();
    });
}

BackgroundLibraryResult SelectBackgroundType(const QString& path, const QString& key)
{
    return editLibrary(path, [&](CXmlDoc& doc) {
        for (int child : rootChildren(doc))
            doc.SetAttribute(child, u"Select", u"0");
        if (const int chosen = findType(doc, key))
            doc.SetAttribute(chosen, u"Select", u"1");
        return succeeded();
    });
}

BackgroundLibraryResult RemoveBackgroundType(const QString& path, const QString& key)
{
    return editLibrary(path, [&](CXmlDoc& doc) {
        if (const int element = findType(doc, key))
            doc.RemoveElement(element);
        return succeeded();
    });
}

BackgroundLibraryResult ListBackgroundTypes(const QString& path, const QString& programFolder,
                                            std::vector<ListedBackgroundType>& types)
{
    types.clear();
    CXmlDoc doc;
    const BackgroundLibraryResult loaded = LoadBackgroundLibrary(doc, path);
    if (!loaded)
        return loaded;
    for (int element : rootChildren(doc)) {
        ListedBackgroundType type;
        type.kind = kindOfFileType(doc.GetAttribute(element, u"FileType"));
        if (type.kind == 0)
            continue;
        type.key = doc.GetTagName(element);
        type.name = doc.GetAttribute(element, u"TypeName");
        type.nameIsLanguageKey =
            doc.GetAttribute(element, u"Def").compare(QLatin1String("Def"), Qt::CaseInsensitive) ==
            0;
        const int speed = wtoi(doc.GetAttribute(element, u"Speed"));
        type.speed = speed < 1 || speed > kLargestSpeed ? 1 : speed;
        if (type.kind == kBackgroundPack) {
            type.paths = childTexts(doc, element);
        } else {
            const QString file = doc.GetElementData(element);
            if (!file.isEmpty())
                type.paths.append(ResolveBackgroundPath(file, programFolder));
        }
        if (!type.paths.isEmpty())
            types.push_back(std::move(type));
    }
    return succeeded();
}

bool ReadPlaybackBackgroundType(const QString& path, const QString& key,
                                PlaybackBackgroundType& type)
{
    type = PlaybackBackgroundType{};
    CXmlDoc doc;
    if (!LoadBackgroundLibrary(doc, path))
        return false;
    type.key = key;
    int element = findType(doc, key);
    if (element == 0) {
        type.key = QString::fromUtf16(kFallbackBackgroundType);
        element = findType(doc, type.key);
    }
    if (element == 0)
        return false;
    type.kind = kindOfFileType(doc.GetAttribute(element, u"FileType"));
    type.speed = std::min(wtoi(doc.GetAttribute(element, u"Speed")), kLargestSpeed);
    if (type.kind == kBackgroundPack) {
        type.counts = std::max(wtoi(doc.GetAttribute(element, u"Counts")), 1);
        type.paths = packPicturesByIndex(doc, element, type.counts);
    } else {
        type.paths.append(doc.GetElementData(element));
    }
    return true;
}

QString PlaybackBackgroundType::pathOfFrame(int n) const
{
    if (kind != kBackgroundPack)
        return paths.value(0);
    return paths.value(int(std::uint32_t(n) % std::uint32_t(counts)));
}

QString PlayedBackgroundTypeName(const QString& path, const QString& key,
                                 const LanguageTexts* texts)
{
    CXmlDoc doc;
    if (!LoadBackgroundLibrary(doc, path))
        return {};
    int element = findType(doc, key);
    if (element == 0)
        element = findType(doc, QString::fromUtf16(kFallbackBackgroundType));
    return element != 0 ? shownTypeName(doc, element, texts) : QString();
}
