#include "model/project/project_document.h"
#include "shell/app/item_plugin_host.h"
#include "tests/fake-plugins/fake_plugin_control.h"
#include "tests/model/project/project_support.h"
#include "tests/support/test_support.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The tree of a project file without the path it was saved under.
QString treeWithoutPath(const QString& file)
{
    const testsupport::LoadedTree tree(file);
    EXPECT_NE(tree.root(), nullptr) << file.toStdString();
    return tree.root() ? testsupport::treeText(*tree.root())
                             .remove(QRegularExpression(uR"(\s*@filepath=[^\n]*)"_s))
                       : QString();
}

// A hypertext, a multi-colour text, an Excel and a Flash area, each with a border pattern and
// every key of its block at a value other than its default.
TEST(TextLikeAreaProjects, SurviveOpenAndSaveCyclesWithAndWithoutTheirPlugins)
{
    const QString original = testsupport::dataFile(u"area-blocks/text-like-areas.lx3"_s);
    const QString expected = treeWithoutPath(original);
    for (const bool withPlugins : {false, true}) {
        std::optional<CItemPluginHost> host;
        if (withPlugins)
            host.emplace(fakeplugins::pluginFolder());
        QTemporaryDir folder;
        QString from = original;
        for (int cycle = 1; cycle <= 3; ++cycle) {
            const QString to = folder.filePath(u"cycle%1.lx3"_s.arg(cycle));
            CProjectDocument doc;
            ASSERT_TRUE(doc.OpenProjectFile(from));
            ASSERT_TRUE(doc.SaveScreen(0, to));
            EXPECT_EQ(treeWithoutPath(to), expected) << withPlugins << ' ' << cycle;
            from = to;
        }
    }
}

} // namespace
