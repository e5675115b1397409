// `lxtool smart-exchange`: a Smart parameter block file sent to a simulated controller on
// loopback or a pseudo-terminal, and its answer to the Smart query.

#include "comm/comm_config.h"
#include "model/settings/language_table.h"
#include "params/smart/smart_param_block.h"
#include "tests/service/service_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using testsupport::toolReport;

// A simulated controller called SMART-1, its library settings and a folder for block files.
struct SmartExchange
{
    explicit SmartExchange(const QString& medium)
        : simulator({u"medium=%1,model=Tarnis-137,id=SMART-1"_s.arg(medium)})
    {
        testsupport::loadEnglishTexts();
        config = folder.filePath(u"Comm.ini"_s);
        saved = saveCommConfig(config, simulator.commConfig()).ok;
    }
    bool ready() const { return saved && simulator.ready(); }

    QString writeBlock(const QByteArray& bytes) const
    {
        const QString path = folder.filePath(u"block.ss"_s);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return path;
    }
    testsupport::ToolRun run(const QString& blockFile, const QString& device = u"SMART-1"_s) const
    {
        return testsupport::runLxtool(
            {u"smart-exchange"_s, blockFile, u"--comm-config"_s, config, u"--device"_s, device});
    }

    testsupport::SimulatorProcess simulator;
    QTemporaryDir folder;
    QString config;
    bool saved = false;
};

// 1500 bytes: a whole piece of 1000 and a short one, different from piece to piece.
QByteArray twoPieceBlock()
{
    CSmartSettings record;
    record.moduleWidth = 40;
    QByteArray block = SmartBlockHeader(record, 1025);
    for (int i = int(block.size()); i < 1500; ++i)
        block.append(char(i * 13 + i / 1000));
    return block;
}

TEST(LxtoolSmartExchange, BlockOfTwoPiecesComesBackEqual)
{
    for (const QString& medium : {u"net"_s, u"serial"_s}) {
        SmartExchange s(medium);
        ASSERT_TRUE(s.ready()) << medium.toStdString();
        const QByteArray block = twoPieceBlock();
        // The device is looked up as the program does, whatever the case of its name.
        const testsupport::ToolRun run = s.run(s.writeBlock(block), u"smart-1"_s);
        ASSERT_EQ(run.exitCode, 0) << medium.toStdString() << ": " << toolReport(run);
        EXPECT_EQ(run.lines(), QStringList{u"block "_s + QString::fromLatin1(block.toHex())})
            << medium.toStdString();
        EXPECT_EQ(s.simulator.savedFile(1, u"smart"_s), block) << medium.toStdString();
    }
}

TEST(LxtoolSmartExchange, FaultsEndWithTheirReason)
{
    SmartExchange s(u"net"_s);
    ASSERT_TRUE(s.ready());
    const QString block = s.writeBlock(twoPieceBlock());
    struct Case
    {
        const char* what;
        QString blockFile;
        QString device;
        QString reason;
    };
    const Case cases[] = {
        {"a block file that is not there", s.folder.filePath(u"missing.ss"_s), u"SMART-1"_s,
         languageText(u"OpenFileFail")},
        {"a folder for a block file", s.folder.path(), u"SMART-1"_s,
         languageText(u"FileNotRegular")},
        {"a device nobody answers for", block, u"SMART-2"_s,
         languageText(u"SmartControllerNotFound")},
    };
    for (const Case& c : cases) {
        const testsupport::ToolRun run = s.run(c.blockFile, c.device);
        EXPECT_EQ(run.exitCode, 1) << c.what << ": " << toolReport(run);
        EXPECT_TRUE(run.out.isEmpty()) << c.what << ": " << toolReport(run);
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(c.reason))
            << c.what << ": " << toolReport(run);
    }
    EXPECT_EQ(s.simulator.countLines(u"saved"_s), 0) << "nothing reached the controller";
}

TEST(LxtoolSmartExchange, RefusedPieceEndsTheExchangeWithTheControllersReason)
{
    SmartExchange s(u"net,error=0x18:3:2"_s);
    ASSERT_TRUE(s.ready());
    const testsupport::ToolRun run = s.run(s.writeBlock(twoPieceBlock()));
    EXPECT_EQ(run.exitCode, 1) << toolReport(run);
    EXPECT_TRUE(run.out.isEmpty()) << "no query after a refused piece: " << toolReport(run);
    EXPECT_TRUE(QString::fromUtf8(run.err).contains(languageText(u"DataLengthError")))
        << toolReport(run);
}

} // namespace
