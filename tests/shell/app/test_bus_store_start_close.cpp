// The bus store lives with the program: loaded at start-up, written back when the frame closes.

#include "platform/app_folders.h"
#include "shell/app/application.h"
#include "shell/frame/main_frame.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(BusStoreStartClose, ClashingUserBusesAreRenumberedAtStartAndWrittenBackAtClose)
{
    // Folders of its own: the start-up and the close write projects and settings there too.
    QTemporaryDir home;
    testsupport::ScopedEnvironment data("XDG_DATA_HOME", home.filePath(u"data"_s).toUtf8());
    testsupport::ScopedEnvironment config("XDG_CONFIG_HOME", home.filePath(u"config"_s).toUtf8());
    const QString busFolder = GetUserDataDirectory() + u"/BusFile"_s;
    ASSERT_TRUE(QDir().mkpath(busFolder));
    const QByteArray bus = "<root><ID>3</ID><EndFile/></root>";
    ASSERT_TRUE(testsupport::writeFile(busFolder + u"/a.xml"_s, bus));
    ASSERT_TRUE(testsupport::writeFile(busFolder + u"/b.xml"_s, bus));
    {
        QTemporaryDir folder;
        CLumexaApp app(folder.filePath(u"plugins"_s), folder.filePath(u"session"_s));
        ASSERT_TRUE(app.InitInstance());
        int renumbered = 0;
        for (const auto& loaded : app.busControl().buses()) {
            if (loaded->wstrPath.endsWith(u"/a.xml"_s))
                renumbered = loaded->ID;
        }
        EXPECT_GE(renumbered, CBusStore::kFirstFreeId);
        // Nothing is written before the frame closes.
        EXPECT_EQ(testsupport::readFile(busFolder + u"/a.xml"_s), bus);
        app.mainFrame()->close();
        EXPECT_TRUE(testsupport::readFile(busFolder + u"/a.xml"_s)
                        .contains(QByteArray("<ID>" + QByteArray::number(renumbered) + "</ID>")));
    }
}

} // namespace
