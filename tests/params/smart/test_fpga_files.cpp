// The Smart settings files: their framing, the list over both FPGAFile folders, import, save and
// removal, on real files in temporary folders.

#include "model/settings/language_table.h"
#include "params/smart/smart_file_list.h"
#include "params/smart/smart_file_picker.h"
#include "tests/params/params_language_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A payload of `size` bytes counting up, with `key` at bytes 14 to 17 when it has room.
QByteArray payloadWithKey(std::int32_t key, int size = 48)
{
    QByteArray payload(size, '\0');
    for (int i = 0; i < size; ++i)
        payload[i] = char(i);
    if (size >= kFpgaShortestPayload)
        qToLittleEndian<qint32>(key, payload.data() + kFpgaKeyOffset);
    return payload;
}

// File bytes with a name count of our choosing, so that damaged counts can be written.
QByteArray framed(quint32 nameBytes, const QByteArray& name, const QByteArray& payload,
                  char closing = char(0xAA))
{
    char count[4];
    qToLittleEndian<quint32>(nameBytes, count);
    return "LX" + QByteArray(count, 4) + name + payload + closing;
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    file.write(bytes);
}

TEST(FpgaFraming, AThirtyOneByteFileWithoutANameIsValid)
{
    QByteArray payload = payloadWithKey(0x01020304, 24);
    const std::optional<FpgaFileContent> content = ParseFPGAFile(framed(0, {}, payload));
    ASSERT_TRUE(content);
    EXPECT_EQ(content->payload.size(), 24);
    EXPECT_EQ(content->key, 0x01020304) << "the key is file bytes 20 to 23";
    EXPECT_TRUE(content->name.isEmpty());
}

TEST(FpgaFraming, DamagedFilesAreRefused)
{
    const QByteArray good = framed(0, {}, payloadWithKey(7, 24));
    QByteArray noLetters = good;
    noLetters[1] = 'Y';
    struct Case
    {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"thirty bytes", framed(0, {}, payloadWithKey(7, 23))},
        {"no closing 0xAA", framed(0, {}, payloadWithKey(7, 24), char(0xAB))},
        {"no LX", noLetters},
        // 31 bytes hold the framing of an 8-byte name but not the key behind it.
        {"name leaves no room for the key", framed(8, "abcdefgh", payloadWithKey(7, 16))},
        // 6 + 0xFFFFFFF0 wraps to a small number in 32 bits; the count must not pass for one.
        {"count near 2^32", framed(0xFFFFFFF0u, {}, payloadWithKey(7, 40))},
        {"empty", {}},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(ParseFPGAFile(c.bytes)) << c.what;
    EXPECT_TRUE(ParseFPGAFile(framed(6, "abcdef", payloadWithKey(7, 18)))) << "key just fits";
}

TEST(FpgaFraming, TheNameEndsAtAZeroCharacterOrWithItsCount)
{
    const QByteArray name = QByteArray("A\0B\0\0\0C\0", 8);
    EXPECT_EQ(ParseFPGAFile(framed(8, name, payloadWithKey(1)))->name, u"AB"_s);
    // An odd count takes the whole characters only.
    EXPECT_EQ(ParseFPGAFile(framed(3, QByteArray("A\0B", 3), payloadWithKey(1)))->name, u"A"_s);
}

TEST(FpgaFraming, BuiltFilesHoldNameAndPayloadAndReadBack)
{
    const QByteArray payload = payloadWithKey(1025);
    const QByteArray file = BuildFPGAFile(payload, u"Ab"_s);
    EXPECT_EQ(file.left(10), QByteArray("LX\x04\0\0\0A\0b\0", 10));
    EXPECT_EQ(file.back(), char(0xAA));
    const std::optional<FpgaFileContent> content = ParseFPGAFile(file);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->name, u"Ab"_s);
    EXPECT_EQ(content->key, 1025);
    EXPECT_EQ(content->payload, payload);
}

class SmartFileListTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(programFiles()));
        ASSERT_TRUE(QDir().mkpath(userFiles()));
    }

    QString programFiles() const { return app.path() + u"/FPGAFile"_s; }
    QString userFiles() const { return user.path() + u"/FPGAFile"_s; }
    void addFile(const QString& folder, const QString& fileName, std::int32_t key,
                 const QString& name)
    {
        writeBytes(folder + u'/' + fileName, BuildFPGAFile(payloadWithKey(key), name));
    }
    CSmartFileList loaded()
    {
        CSmartFileList list(app.path(), user.path());
        list.Load();
        return list;
    }

    testsupport::EnglishTexts english;
    QTemporaryDir app;
    QTemporaryDir user;
    QTemporaryDir elsewhere;
};

// The listing as "location key file name" lines.
QStringList listing(const CSmartFileList& list)
{
    QStringList lines;
    for (const auto& file : list.files())
        lines.append(u"%1 %2 %3 %4"_s.arg(file->location)
                         .arg(file->key)
                         .arg(QFileInfo(file->path).fileName(), file->name));
    return lines;
}

TEST_F(SmartFileListTest, LoadListsValidFilesOfBothFoldersInNameOrder)
{
    addFile(userFiles(), u"FPGA-1025.ss"_s, 1025, u"mine"_s);
    addFile(programFiles(), u"b.SS"_s, 2, u"second"_s);
    addFile(programFiles(), u"a.ss"_s, 1, u"first"_s);
    addFile(programFiles(), u"c.xml"_s, 3, u"not a settings file"_s);
    writeBytes(programFiles() + u"/broken.ss"_s, framed(0, {}, payloadWithKey(4, 24), 0));
    QDir().mkpath(programFiles() + u"/folder.ss"_s);

    const CSmartFileList list = loaded();
    EXPECT_EQ(listing(list), (QStringList{u"0 1 a.ss first"_s, u"0 2 b.SS second"_s,
                                          u"1 1025 FPGA-1025.ss mine"_s}));
    EXPECT_EQ(list.ReadData(2), payloadWithKey(1025));
    EXPECT_TRUE(list.ReadData(3).isEmpty());
    EXPECT_TRUE(list.ReadData(-1).isEmpty());
    EXPECT_EQ(list.IndexOfKey(2), 1);
    EXPECT_EQ(list.IndexOfKey(99), -1);
    EXPECT_EQ(list.GetPathByKey(1025), userFiles() + u"/FPGA-1025.ss"_s);
    EXPECT_TRUE(list.GetPathByKey(99).isEmpty());
}

TEST_F(SmartFileListTest, AMissingUserFolderLoadsTheBuiltInFilesAlone)
{
    addFile(programFiles(), u"FPGA-10.ss"_s, 10, u"x"_s);
    CSmartFileList list(app.path(), user.path() + u"/none"_s);
    list.Load();
    EXPECT_EQ(list.count(), 1);
    CSmartFileList withoutUserFolder(app.path(), {});
    withoutUserFolder.Load();
    EXPECT_EQ(withoutUserFolder.count(), 1);
}

TEST_F(SmartFileListTest, DisplayNamesOfBuiltInFilesComeFromTheBusNames)
{
    addFile(programFiles(), u"FPGA-12.ss"_s, 12, u"stored twelve"_s);
    addFile(programFiles(), u"FPGA-5.ss"_s, 5, u"stored five"_s);
    addFile(programFiles(), u"FPGA-99.ss"_s, 99, {});
    addFile(userFiles(), u"FPGA-12.ss"_s, 1036, u"user twelve"_s);
    const CSmartFileList list = loaded();
    ASSERT_EQ(list.count(), 4);
    EXPECT_EQ(list.GetDisplayName(0), languageTextList(u"SystemBusName").last().text)
        << "entry 12 is the last bus name";
    EXPECT_EQ(list.GetDisplayName(0), u"Smart dual colour 32x16"_s);
    EXPECT_EQ(list.GetDisplayName(1), u"stored five"_s) << "\"-5\" names no bus";
    EXPECT_EQ(list.GetDisplayName(2), u"No name"_s);
    EXPECT_EQ(list.GetDisplayName(3), u"user twelve"_s) << "user files keep their names";
    EXPECT_TRUE(list.GetDisplayName(4).isEmpty());
}

TEST_F(SmartFileListTest, SavingAStoredKeyOverwritesItsFileAndAddsASecondEntry)
{
    addFile(userFiles(), u"kept.ss"_s, 1025, u"old"_s);
    CSmartFileList list = loaded();
    const QByteArray payload = payloadWithKey(1025, 64);
    const FpgaSaveResult saved = list.SaveNew(payload, u"new"_s, 1025, kFpgaUserFolder);
    EXPECT_TRUE(saved.saved);
    EXPECT_EQ(saved.path, userFiles() + u"/kept.ss"_s);
    EXPECT_EQ(listing(list), (QStringList{u"1 1025 kept.ss old"_s, u"1 1025 kept.ss new"_s}));
    EXPECT_EQ(list.IndexOfKey(1025), 0);
    EXPECT_EQ(list.ReadData(0), payload) << "both entries read the file now on disk";
    EXPECT_EQ(list.ReadDataByKey(1025), BuildFPGAFile(payload, u"new"_s));
}

TEST_F(SmartFileListTest, ANewUserFileIsNamedAfterThePayloadsKey)
{
    QDir(userFiles()).removeRecursively();
    CSmartFileList list = loaded();
    const FpgaSaveResult saved =
        list.SaveNew(payloadWithKey(1031), u"module"_s, 1031, kFpgaUserFolder);
    ASSERT_TRUE(saved.saved);
    EXPECT_EQ(saved.path, userFiles() + u"/FPGA-1031.ss"_s) << "the folder is made when missing";
    EXPECT_EQ(listing(loaded()), QStringList{u"1 1031 FPGA-1031.ss module"_s});

    // A default entry goes to the program folder.
    EXPECT_EQ(list.SaveNew(payloadWithKey(3), u"d"_s, 3, kFpgaProgramFolder).path,
              programFiles() + u"/FPGA-3.ss"_s);
    EXPECT_TRUE(QFileInfo::exists(programFiles() + u"/FPGA-3.ss"_s));
}

TEST_F(SmartFileListTest, AFailedSaveAddsNoEntry)
{
    CSmartFileList list = loaded();
    const FpgaSaveResult shortPayload =
        list.SaveNew(payloadWithKey(0, 17), u"short"_s, 1025, kFpgaUserFolder);
    EXPECT_FALSE(shortPayload.saved);
    EXPECT_EQ(shortPayload.reasonKey, u"IllegalFile"_s);
    // 18 bytes hold the key, but without a name the file would be shorter than any valid one.
    EXPECT_EQ(list.SaveNew(payloadWithKey(1025, 20), {}, 1025, kFpgaUserFolder).reasonKey,
              u"IllegalFile"_s);
    EXPECT_TRUE(QDir(userFiles()).isEmpty()) << "nothing is written for them";
    EXPECT_TRUE(list.SaveNew(payloadWithKey(1025, 24), {}, 1025, kFpgaUserFolder).saved);
    EXPECT_EQ(list.count(), 1);
    list.RemoveByKey(1025);

    // A folder stands where the file would go: the write fails.
    const QString blocked = elsewhere.path() + u"/blocked.ss"_s;
    QDir().mkpath(blocked);
    const FpgaSaveResult failed =
        list.SaveNew(payloadWithKey(1025), u"x"_s, 1025, kFpgaUserFolder, blocked);
    EXPECT_FALSE(failed.saved);
    EXPECT_EQ(failed.reasonKey, u"IncompleteDataWriting"_s);
    EXPECT_EQ(list.count(), 0);

    EXPECT_TRUE(QFileInfo(blocked).isDir());
}

TEST_F(SmartFileListTest, RemovingDeletesOnlyFilesOfTheUserFolder)
{
    addFile(programFiles(), u"FPGA-12.ss"_s, 12, u"built in"_s);
    addFile(userFiles(), u"FPGA-1025.ss"_s, 1025, u"mine"_s);
    const QString outside = elsewhere.path() + u"/imported.ss"_s;
    writeBytes(outside, BuildFPGAFile(payloadWithKey(1030), u"imported"_s));
    CSmartFileList list = loaded();
    EXPECT_EQ(list.ReadFile(outside), payloadWithKey(1030));
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.files()[2]->location, kFpgaUserFolder) << "an import is a user entry";

    EXPECT_FALSE(list.RemoveByKey(12)) << "built-in files are never removed";
    EXPECT_TRUE(QFileInfo::exists(programFiles() + u"/FPGA-12.ss"_s));

    EXPECT_TRUE(list.RemoveByKey(1030));
    EXPECT_TRUE(QFileInfo::exists(outside)) << "the user's own copy elsewhere stays";
    EXPECT_TRUE(list.RemoveByKey(1025));
    EXPECT_FALSE(QFileInfo::exists(userFiles() + u"/FPGA-1025.ss"_s));
    EXPECT_EQ(listing(list), QStringList{u"0 12 FPGA-12.ss built in"_s});
    EXPECT_FALSE(list.RemoveByKey(1025));
}

TEST_F(SmartFileListTest, AnInvalidImportAddsNothing)
{
    const QString damaged = elsewhere.path() + u"/damaged.ss"_s;
    writeBytes(damaged, framed(0, {}, payloadWithKey(1, 24), 0));
    CSmartFileList list = loaded();
    EXPECT_TRUE(list.ReadFile(damaged).isEmpty());
    EXPECT_TRUE(list.ReadFile(elsewhere.path() + u"/missing.ss"_s).isEmpty());
    EXPECT_TRUE(list.ReadFile(elsewhere.path()).isEmpty()) << "a folder";
    EXPECT_EQ(list.count(), 0);
}

TEST(FpgaShippedFiles, EveryBuiltInFileIsASettingsBlockWithABusName)
{
    const QString folder = testsupport::programResources();
    CLanguageTable table;
    table.ScanLanguageFolder(folder + u"/language");
    for (const char16_t* language : {u"English", u"\u7b80\u4f53\u4e2d\u6587"}) {
        ASSERT_FALSE(table.LoadLanguage(QString::fromUtf16(language)).isEmpty());
        QStringList busNumbers;
        for (const LanguageTextEntry& entry : table.GetTextList(u"SystemBusName"_s))
            busNumbers.append(entry.id);
        CSmartFileList list(folder, {});
        list.Load();
        ASSERT_GE(list.count(), 3);
        for (const auto& file : list.files()) {
            const QString number = QFileInfo(file->path).completeBaseName().mid(5);
            EXPECT_EQ(number.size(), 2) << qPrintable(file->path);
            EXPECT_EQ(number.toInt(), file->key) << qPrintable(file->path);
            EXPECT_TRUE(busNumbers.contains(number)) << qPrintable(file->path);
            const QByteArray block = list.ReadData(list.IndexOfKey(file->key));
            // The header's module size, big-endian, gives the point table's length.
            const int height = qFromBigEndian<quint16>(block.constData() + 9);
            const int width = qFromBigEndian<quint16>(block.constData() + 11);
            EXPECT_TRUE((width == 16 || width == 32) && height == 16) << qPrintable(file->path);
            EXPECT_EQ(block.size(), 48 + 4 * width * height) << qPrintable(file->path);
        }
    }
}

} // namespace

namespace {

// The window the tree tells of a choice.
class ChoiceOwner : public QWidget, public MessageWindow
{
public:
    ChoiceOwner()
        : MessageWindow(this)
    {
        onMessage(kFpgaFileChosen, [this](const WindowMessage& message) -> LRESULT {
            chosen.push_back(int(message.wParam));
            return 0;
        });
    }
    std::vector<int> chosen;
};

TEST(FpgaFileTree, ItemsAreFoundByDataAndADoubleClickTellsTheOwner)
{
    ChoiceOwner owner;
    CSmartFilePicker tree(&owner);
    EXPECT_EQ(tree.owner(), &owner);
    tree.AddItem(nullptr, u"Unselected"_s, 0);
    QTreeWidgetItem* custom = tree.AddItem(nullptr, u"Custom"_s, -1);
    QTreeWidgetItem* builtIn = tree.AddItem(nullptr, u"Default"_s, -1);
    tree.AddItem(custom, u"mine"_s, 1025);
    tree.AddItem(builtIn, u"twelve"_s, 12);
    tree.AddItem(builtIn, u"same key"_s, 1025);

    tree.SelectItemByData(-1);
    EXPECT_EQ(tree.tree()->currentItem(), custom) << "top-level items come first, in order";
    tree.SelectItemByData(1025);
    EXPECT_EQ(tree.tree()->currentItem()->text(0), u"mine"_s);

    tree.DeleteItemByData(-1);
    EXPECT_EQ(tree.tree()->topLevelItemCount(), 3) << "groups are never deleted";
    tree.DeleteItemByData(1025);
    EXPECT_EQ(custom->childCount(), 0);
    EXPECT_EQ(builtIn->childCount(), 2);

    tree.show();
    tree.SelectItemByData(12);
    tree.OnChosen();
    EXPECT_EQ(owner.chosen, std::vector<int>{12});
    EXPECT_FALSE(tree.isVisible());

    tree.SelectItemByData(-1);
    tree.OnChosen();
    EXPECT_EQ(owner.chosen, (std::vector<int>{12, -1}));
    tree.DeleteAllItems();
    EXPECT_EQ(tree.tree()->topLevelItemCount(), 0);
}

} // namespace
