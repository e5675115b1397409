// A text area as a user makes one: added to a project, its text typed into the editor, previewed
// by its player, saved, sent by lxtool to a simulated controller on loopback, and opened again.
// The controller receives what `lxtool image` compiles for the saved project.

#include "model/area/region.h"
#include "model/project/project_document.h"
#include "player/area_data_block.h"
#include "plugin-api/item/area_kind.h"
#include "plugin-api/item/item_params_text.h"
#include "plugin-api/item/item_plugin.h"
#include "tests/comm/sim_support.h"
#include "tests/plugins/common/item_send_sim_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/widget_support.h"

#include <QTemporaryDir>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int kTextPluginType = 1;
const QString kTyped = QStringLiteral("Hi LED");

QByteArray contentOf(const CRegion& area)
{
    const auto* text = static_cast<const TextItemParams*>(area.params()->block());
    return QByteArray(reinterpret_cast<const char*>(text->Content), text->DataLength);
}

class TextSendSim : public sendsim::ItemEditorTest
{
protected:
    TextSendSim()
        : ItemEditorTest(QStringLiteral(TEXT_PLUGIN_DIR), kTextPluginType)
    {}
};

TEST_F(TextSendSim, ATypedTextIsPreviewedSentAsLxtoolCompilesItAndReopened)
{
    QTemporaryDir folder;
    const QString project = folder.filePath(QStringLiteral("text.lx3"));
    QByteArray typedContent;
    QByteArray areaBytes;
    {
        CProjectDocument doc;
        CRegion* area = sendsim::addNetworkArea(doc, kSingleLineTextArea, 1);
        ASSERT_NE(area, nullptr);
        auto* text = static_cast<TextItemParams*>(area->GetParamBlock());
        text->rect = {8, 4, 64, 16};
        text->ShowMode = 1;

        // The user types a bold text in the program's LED font.
        ASSERT_TRUE(area->BindToEditor(1));
        auto* edit = editor->findChild<QTextEdit*>();
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->setFontFamily(QStringLiteral("LX_Font"));
        edit->setFontPointSize(8);
        edit->setFontWeight(QFont::Bold);
        testsupport::typeText(edit, kTyped);
        ASSERT_EQ(edit->toPlainText(), kTyped);
        EXPECT_EQ(table->StoreItem(), 0);
        typedContent = contentOf(*area);
        ASSERT_TRUE(typedContent.startsWith("{\\rtf1"));

        // The preview: the area's frame block plays, and its player lights the area's LEDs.
        const FrameDataResult* frames = area->BuildFrameData();
        ASSERT_NE(frames->data, nullptr);
        const AreaBlockResult block =
            readAreaDataBlock({frames->data, std::size_t(frames->length)}, frames->colorType);
        ASSERT_TRUE(block.block && block.block->playable());
        sendsim::PreviewPlayer player(*table, area->BuildFrameData());
        ASSERT_TRUE(player.started());
        EXPECT_TRUE(
            testsupport::processEventsUntil([&] { return player.litRed(text->rect) > 20; }, 10000));
        ASSERT_TRUE(player.stop());

        areaBytes = sendsim::sendData(*table, text, *area);
        table->LoadItem(nullptr, nullptr, nullptr, 0);
        ASSERT_TRUE(doc.SaveScreen(0, project));
    }

    const testsupport::LxtoolDelivery delivery =
        testsupport::sendAndCompileWithLxtool(project, folder.path(), 4660);
    ASSERT_TRUE(sendsim::deliveredAsCompiled(delivery, 4660));
    ASSERT_TRUE(std::any_of(areaBytes.cbegin(), areaBytes.cend(), [](char b) { return b != 0; }));
    EXPECT_TRUE(delivery.received.contains(areaBytes));

    // Opened again, the area holds the same text, and the editor shows it with its format.
    CProjectDocument reopened;
    ASSERT_EQ(reopened.OpenProjectFile(project).status, OpenFileResult::Opened);
    CRegion* area = reopened.GetArea(0, 0, 0);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(contentOf(*area), typedContent);
    ASSERT_TRUE(area->BindToEditor(1));
    auto* edit = editor->findChild<QTextEdit*>();
    EXPECT_EQ(edit->toPlainText(), kTyped);
    QTextCursor cursor(edit->document());
    cursor.setPosition(1);
    EXPECT_EQ(cursor.charFormat().fontFamilies().toStringList().value(0), u"LX_Font");
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    table->LoadItem(nullptr, nullptr, nullptr, 0);
}

} // namespace
