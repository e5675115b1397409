// The bus files and the bus store, on real files in folders of the test's own.

#include "params/hardware_files/bus_store.h"
#include "tests/support/scratch_file_system.h"
#include "tests/support/test_support.h"
#include "xml/xml_doc.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>

using namespace Qt::StringLiterals;

namespace {

using testsupport::readFile;
using testsupport::writeFile;

struct ReadResult
{
    bool valid = false;
    CBusFile bus;
};

ReadResult readBusText(const QString& text)
{
    ReadResult result;
    CXmlDoc doc(text);
    result.bus.ReadXml(doc, result.valid);
    return result;
}

// A small valid bus file of `id`.
QByteArray busFile(int id, const QByteArray& extra = {})
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<root>\r\n<ID>" + QByteArray::number(id) +
           "</ID>\r\n" + extra + "<EndFile>EndFile</EndFile>\r\n</root>\r\n";
}

TEST(BusFile, ReadsKeysInAnyCaseAndKeepsTheLowByteOfNumbers)
{
    const ReadResult read =
        readBusText(u"<ROOT><cwidth>300</cwidth><CHEIGHT> +16</CHEIGHT><cScanMode>-1</cScanMode>"
                    u"<cColor>two</cColor><cUser138>1</cUser138><cUser138>0</cUser138>"
                    u"<Unknown>7</Unknown><wstrBusName>Board 1</wstrBusName><EndFile/></ROOT>"_s);
    EXPECT_TRUE(read.valid);
    EXPECT_EQ(read.bus.cWidth, 44);
    EXPECT_EQ(read.bus.cHeight, 16);
    EXPECT_EQ(read.bus.cScanMode, 255);
    EXPECT_EQ(read.bus.cColor, 0);    // no digits
    EXPECT_EQ(read.bus.cUser138, 0);  // the last of two
    EXPECT_EQ(read.bus.ID, -1);       // absent: the default
    EXPECT_EQ(read.bus.bUserFile, 1); // not read from the file
    EXPECT_EQ(read.bus.wstrBusName, u"Board 1"_s);
}

TEST(BusFile, AcceptsOnlyAFileWithAnEndMarkInsideTheFirstRoot)
{
    struct Case
    {
        const char16_t* text;
        bool valid;
    };
    const Case cases[] = {
        {u"<root><cWidth>32</cWidth></root>", false},
        {u"<root><cWidth>32</cWidth><EndFile>anything</EndFile></root>", true},
        // A "root" inside "root" is read instead of what follows it.
        {u"<root><root><cWidth>32</cWidth></root><EndFile/></root>", false},
        {u"<root><root><EndFile/></root></root>", true},
        {u"<board><EndFile/></board>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        EXPECT_EQ(readBusText(QString::fromUtf16(c.text)).valid, c.valid);
    }
}

TEST(BusFile, ReadsTheIdWithThirtyTwoBitWrapAround)
{
    const std::pair<const char16_t*, int> cases[] = {
        {u"4294967295", -1}, {u"-1", -1}, {u"1025", 1025}, {u"2147483648", INT_MIN}, {u"x", 0}};
    for (const auto& [text, id] : cases) {
        const ReadResult read =
            readBusText(u"<root><ID>"_s + QString::fromUtf16(text) + u"</ID><EndFile/></root>"_s);
        EXPECT_EQ(read.bus.ID, id) << QString::fromUtf16(text).toStdString();
    }
}

TEST(BusFile, WritesTheFifteenElementsInTheirOrderAndReadsThemBack)
{
    QTemporaryDir folder;
    CBusFile bus;
    bus.cUser138 = 1;
    bus.cColor = 2;
    bus.cScanFrequency = 8;
    bus.cLineBlanking = 50;
    bus.cLatchPolarity = 1;
    bus.cOEPolarity = 1;
    bus.cWidth = 64;
    bus.cHeight = 32;
    bus.cScanMode = 16;
    bus.cDataMirror = 1;
    bus.cDataPolarity = 1;
    bus.wstrImageName = u"P5.png"_s;
    bus.wstrBusName = u"P5 <full> & \u5168\u5f69"_s;
    const QString path = folder.filePath(u"Bus-1.xml"_s);
    ASSERT_TRUE(bus.WriteXml(path));
    EXPECT_EQ(readFile(path),
              "<!--?xml version=\"1.0\" encoding=\"UTF-8\"?-->\r\n<root>\r\n"
              "<cOEPolarity>1</cOEPolarity>\r\n<cWidth>64</cWidth>\r\n<cHeight>32</cHeight>\r\n"
              "<cScanMode>16</cScanMode>\r\n<cDataMirror>1</cDataMirror>\r\n"
              "<cDataPolarity>1</cDataPolarity>\r\n<wstrImageName>P5.png</wstrImageName>\r\n"
              "<wstrBusName>P5 &lt;full&gt; &amp; \xe5\x85\xa8\xe5\xbd\xa9</wstrBusName>\r\n"
              "<cUser138>1</cUser138>\r\n<cColor>2</cColor>\r\n"
              "<cScanFrequency>8</cScanFrequency>\r\n<cLineBlanking>50</cLineBlanking>\r\n"
              "<cLatchPolarity>1</cLatchPolarity>\r\n<ID>4294967295</ID>\r\n"
              "<EndFile>EndFile</EndFile>\r\n</root>\r\n");

    CXmlDoc doc;
    ASSERT_TRUE(doc.Load(path));
    CBusFile back;
    bool valid = false;
    EXPECT_TRUE(back.ReadXml(doc, valid));
    EXPECT_EQ(back.ToXmlText(), bus.ToXmlText());
    EXPECT_EQ(back.ID, -1);
    EXPECT_FALSE(bus.WriteXml(QString()));
}

class BusStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.isValid() && user.isValid());
        ASSERT_TRUE(QDir(app.path()).mkdir(u"BusFile"_s));
        ASSERT_TRUE(QDir(user.path()).mkdir(u"BusFile"_s));
    }

    void put(const QTemporaryDir& base, const QString& name, const QByteArray& bytes)
    {
        ASSERT_TRUE(writeFile(base.path() + u"/BusFile/"_s + name, bytes));
    }
    QByteArray userFile(const QString& name) const
    {
        return readFile(user.path() + u"/BusFile/"_s + name);
    }

    // "USER ID NAME" per bus of a store freshly loaded from both folders.
    QStringList loaded() const
    {
        CBusStore store;
        store.LoadAll(app.path(), user.path());
        return listing(store);
    }
    static QStringList listing(const CBusStore& store)
    {
        QStringList lines;
        for (const auto& bus : store.buses())
            lines.append(u"%1 %2 %3"_s.arg(bus->bUserFile)
                             .arg(bus->ID)
                             .arg(QFileInfo(bus->wstrPath).fileName()));
        return lines;
    }

    QTemporaryDir app;
    QTemporaryDir user;
};

TEST_F(BusStore, ReadsBuiltInThenUserFilesInNameOrderAndLeavesOthersOut)
{
    put(app, u"Bus-9.xml"_s, busFile(9));
    put(app, u"Bus-10.xml"_s, busFile(10));
    put(app, u"board.XML"_s, busFile(11));
    put(app, u"notes.txt"_s, busFile(12));
    put(app, u"no-end.xml"_s, "<root><ID>13</ID></root>");
    put(app, u"broken.xml"_s, "<root><ID>14</ID><EndFile/>");
    ASSERT_TRUE(QDir(app.path()).mkpath(u"BusFile/sub.xml"_s));
    put(app, u"sub.xml/Bus-15.xml"_s, busFile(15));
    put(user, u"Bus-7.xml"_s, busFile(7));

    // By code unit: digits before capitals before small letters.
    EXPECT_EQ(loaded(), (QStringList{u"0 10 Bus-10.xml"_s, u"0 9 Bus-9.xml"_s, u"0 11 board.XML"_s,
                                     u"1 7 Bus-7.xml"_s}));
}

TEST_F(BusStore, RenumbersClashingUserBusesTheSameWayAtEveryStart)
{
    put(app, u"Bus-5.xml"_s, busFile(5));
    put(app, u"Bus-1025.xml"_s, busFile(1025));
    put(user, u"a.xml"_s, busFile(3));
    put(user, u"b.xml"_s, busFile(3));
    put(user, u"c.xml"_s, busFile(5));
    put(user, u"d.xml"_s, "<root><EndFile/></root>");
    put(user, u"e.xml"_s, busFile(1027));

    const QStringList expected = {u"0 1025 Bus-1025.xml"_s, u"0 5 Bus-5.xml"_s,
                                  // the first of two gets the lowest free ID
                                  u"1 1026 a.xml"_s, u"1 3 b.xml"_s,
                                  // a built-in bus keeps its ID
                                  u"1 1028 c.xml"_s, u"1 -1 d.xml"_s, u"1 1027 e.xml"_s};
    EXPECT_EQ(loaded(), expected);
    EXPECT_EQ(loaded(), expected);

    CBusStore store;
    store.LoadAll(app.path(), user.path());
    EXPECT_EQ(store.GetFreeID(), 1029);
    const QByteArray builtIn = readFile(app.path() + u"/BusFile/Bus-5.xml"_s);
    EXPECT_TRUE(store.SaveAll(user.path()).isEmpty());
    // The new IDs are written under the old names; an ID of -1 as "%u".
    EXPECT_TRUE(userFile(u"a.xml"_s).contains("<ID>1026</ID>"));
    EXPECT_TRUE(userFile(u"d.xml"_s).contains("<ID>4294967295</ID>"));
    EXPECT_EQ(readFile(app.path() + u"/BusFile/Bus-5.xml"_s), builtIn);
    // Read back, the written IDs clash no more, and -1 stays -1.
    EXPECT_EQ(loaded(), expected);
}

TEST_F(BusStore, TwoUserBusesWithoutIdShareNoId)
{
    put(user, u"a.xml"_s, "<root><EndFile/></root>");
    put(user, u"b.xml"_s, "<root><EndFile/></root>");
    EXPECT_EQ(loaded(), (QStringList{u"1 1025 a.xml"_s, u"1 -1 b.xml"_s}));
}

TEST_F(BusStore, SavesUserBusesInTheWritersLayoutAndLeavesBrokenFilesAlone)
{
    put(user, u"a.xml"_s, busFile(7, "<Unknown>x</Unknown>\r\n<cwidth>16</cwidth>\r\n"));
    const QByteArray broken = "<root><ID>8</ID><cWidth>16</cWidth></root>";
    put(user, u"no-end.xml"_s, broken);

    CBusStore store;
    store.LoadAll(app.path(), user.path());
    ASSERT_EQ(store.buses().size(), 1u);
    EXPECT_TRUE(store.SaveAll(user.path()).isEmpty());
    EXPECT_EQ(QString::fromUtf8(userFile(u"a.xml"_s)), store.buses()[0]->ToXmlText());
    EXPECT_TRUE(userFile(u"a.xml"_s).contains("<cWidth>16</cWidth>"));
    EXPECT_FALSE(userFile(u"a.xml"_s).contains("Unknown"));
    EXPECT_EQ(userFile(u"no-end.xml"_s), broken);
}

TEST_F(BusStore, SavingCreatesTheUserFolderAndWritesNothingWithoutUserBuses)
{
    put(app, u"Bus-6.xml"_s, busFile(6));
    QTemporaryDir fresh;
    CBusStore store;
    store.LoadAll(app.path(), fresh.path());
    EXPECT_TRUE(store.SaveAll(fresh.path()).isEmpty());
    EXPECT_TRUE(QFileInfo(fresh.path() + u"/BusFile"_s).isDir());
    EXPECT_TRUE(QDir(fresh.path() + u"/BusFile"_s).isEmpty());
}

TEST(BusStoreOnAFullDisk, AFailedWriteKeepsTheFileAndNamesIt)
{
    testsupport::ScratchFileSystem disk{qint64(1024) * 1024};
    if (!disk.problem().isEmpty())
        GTEST_SKIP() << disk.problem().toStdString();
    QTemporaryDir app;
    ASSERT_TRUE(QDir(disk.path()).mkdir(u"BusFile"_s));
    const QString path = disk.path() + u"/BusFile/a.xml"_s;
    ASSERT_TRUE(writeFile(path, busFile(3)));
    ASSERT_TRUE(writeFile(disk.path() + u"/BusFile/b.xml"_s, busFile(3)));

    CBusStore store;
    store.LoadAll(app.path(), disk.path());
    ASSERT_EQ(store.buses()[0]->ID, 1025);
    ASSERT_TRUE(disk.leaveFree(0));
    const QStringList failed = store.SaveAll(disk.path());
    EXPECT_TRUE(failed.contains(path));
    EXPECT_EQ(readFile(path), busFile(3));
}

} // namespace
