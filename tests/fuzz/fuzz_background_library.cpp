// Arbitrary bytes as a background library file, edited and read as the dialogs, the editor's
// binding check and the frame engine do. What must hold besides "no crash, no hang":
//   - a file that is no library is never changed by an edit, and the rebuild that replaces it
//     keeps its bytes in the ".old" backup;
//   - an edit of a library either fails leaving every byte, or keeps every type listed before
//     and lists the type it added.

#include "lxbackground/background_library_file.h"

#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_memory_folder.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

QStringList keysOf(const std::vector<ListedBackgroundType>& types)
{
    QStringList keys;
    for (const ListedBackgroundType& type : types)
        keys.append(type.key);
    return keys;
}

void editAsTheDialogsDo(const QString& path, const QByteArray& bytes)
{
    std::vector<ListedBackgroundType> before;
    const bool library = bool(ListBackgroundTypes(path, QStringLiteral("/p"), before));
    PlaybackBackgroundType played;
    if (ReadPlaybackBackgroundType(path, QStringLiteral("Type001"), played)) {
        for (int frame = 0; frame < 3; ++frame)
            played.pathOfFrame(frame);
    }

    QString key;
    const BackgroundTypeInput type{
        QStringLiteral("n"), kBackgroundPack, 5, {QStringLiteral("/x.png")}};
    const BackgroundLibraryResult added = AddBackgroundType(path, type, &key);
    check(library || !added, "an edit changed a file that is no library");
    if (!added) {
        check(bytesOf(path) == bytes, "a failed edit changed the file");
        return;
    }
    std::vector<ListedBackgroundType> after;
    check(bool(ListBackgroundTypes(path, QStringLiteral("/p"), after)), "the edit broke the file");
    QStringList expected = keysOf(before);
    const QStringList listed = keysOf(after);
    for (const QString& kept : expected)
        check(listed.contains(kept), "the edit lost a type");
    check(listed.contains(key), "the added type is not listed");

    SelectBackgroundType(path, key);
    ChangeBackgroundType(path, key,
                         {QStringLiteral("m"), kBackgroundSwf, 7, {QStringLiteral("/m")}});
    RemoveBackgroundType(path, key);
}

void rebuildAsTheEditorDoes(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const BackgroundLibraryPlaces places{dir.filePath(QStringLiteral("program")),
                                         dir.filePath(QStringLiteral("Background.xml"))};
    QFile::remove(places.libraryPath + QStringLiteral(".old"));
    check(writeBytes(places.libraryPath, bytes), "cannot write the library");
    BackgroundLibraryResult fault;
    EnsureBackgroundLibrary(places, &fault);
    const QByteArray now = bytesOf(places.libraryPath);
    if (now != bytes && !bytes.isEmpty())
        check(bytesOf(places.libraryPath + QStringLiteral(".old")) == bytes,
              "a replaced library was not kept");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_background_library";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    const QTemporaryDir& dir = fuzzMemoryFolder();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString path = dir.filePath(QStringLiteral("library.xml"));
    check(writeBytes(path, bytes), "cannot write the library");
    editAsTheDialogsDo(path, bytes);
    rebuildAsTheEditorDoes(dir, bytes);
    return 0;
}
