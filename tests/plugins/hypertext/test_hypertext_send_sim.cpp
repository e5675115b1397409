// A hypertext area as a user makes one: a picture and a new rich-text page added through the
// editor's add menu, the preview playing both, the project saved and sent by lxtool to a
// simulated controller on loopback, and opened again. The controller receives what `lxtool image`
// compiles; `lxtool area-data` gives what the plug-in gives, and the rich-text page's frames are
// those `lxtool render-text` draws from its file.

#include "model/area/region.h"
#include "model/project/project_document.h"
#include "player/area_data_block.h"
#include "plugin-api/item/area_kind.h"
#include "plugin-api/item/item_params_hypertext.h"
#include "plugin-api/item/item_plugin.h"
#include "tests/comm/sim_support.h"
#include "tests/plugins/common/item_send_sim_fixture.h"
#include "tests/plugins/hypertext/page_editor_support.h"
#include "tests/support/test_support.h"
#include "tests/support/widget_support.h"

#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <bit>

using namespace Qt::StringLiterals;

namespace {

constexpr int kHypertextType = 2;
const ItemRect kAreaRect{8, 4, 64, 16};
// A frame of the area on a two-colour screen: two planes of 16 rows of 8 bytes.
constexpr qsizetype kFrameBytes = 2 * 16 * 8;
constexpr qsizetype kPageHeaderBytes = 20;

int litBits(const QByteArray& bytes)
{
    int lit = 0;
    for (char byte : bytes)
        lit += std::popcount(std::uint8_t(byte));
    return lit;
}

class HypertextSendSim : public sendsim::ItemEditorTest
{
protected:
    HypertextSendSim()
        : ItemEditorTest(QStringLiteral(HYPERTEXT_PLUGIN_DIR), kHypertextType)
    {}

    // Runs the add menu's item `index` (0 new rich-text page, 2 picture); `answer` closes the
    // window the operation opens.
    void addThroughMenu(int index, std::function<void(QWidget*)> answer)
    {
        auto* menu = editor->findChild<QMenu*>(u"5003menu"_s);
        ASSERT_NE(menu, nullptr);
        testsupport::onNextModalWindow(std::move(answer));
        menu->actions().at(index)->trigger();
    }
};

TEST_F(HypertextSendSim, PagesAddedInTheEditorArePlayedSentAndReopened)
{
    QTemporaryDir folder;
    const QString project = folder.filePath(u"pages.lx3"_s);
    const QString picture = folder.filePath(u"red.png"_s);
    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(picture));

    std::vector<HyperTextPage> saved;
    QByteArray areaBytes;
    {
        CProjectDocument doc;
        CRegion* area = sendsim::addNetworkArea(doc, kHyperTextArea, 1);
        ASSERT_NE(area, nullptr);
        auto* pages = static_cast<HyperTextItemParams*>(area->GetParamBlock());
        pages->rect = kAreaRect;
        // Bound without pages, the area gets an empty first page, which the user deletes once
        // the two pages are added.
        ASSERT_TRUE(area->BindToEditor(1));
        ASSERT_EQ(pages->ItemCount, 1);

        addThroughMenu(2, [&](QWidget* window) { sendsim::chooseFile(window, picture); });
        addThroughMenu(
            0, [](QWidget* window) { hypertexttest::confirmPageText(window, u"Hi page"_s); });
        ASSERT_EQ(pages->ItemCount, 3);
        auto* list = editor->findChild<QListWidget*>(u"5002"_s);
        list->setCurrentRow(0);
        editor->findChild<QPushButton*>(u"5004"_s)->click();
        ASSERT_EQ(pages->ItemCount, 2);
        EXPECT_EQ(pages->pages[0].FileName, picture);
        const QString pageFile = pages->pages[1].FileName;
        // The text confirmed in the page editor is in the new page's file.
        ASSERT_TRUE(QFileInfo::exists(pageFile)) << pageFile.toStdString();
        EXPECT_EQ(table->StoreItem(), 0);

        // The preview plays the picture (every LED red) and then the text page's frame.
        const FrameDataResult* frames = area->BuildFrameData();
        ASSERT_NE(frames->data, nullptr);
        const AreaBlockResult block =
            readAreaDataBlock({frames->data, std::size_t(frames->length)}, frames->colorType);
        ASSERT_TRUE(block.block && block.block->playable());
        ASSERT_EQ(block.block->pages.size(), 2u);
        const QByteArray blockBytes = sendsim::bytesOf(frames->data, frames->length);
        const qsizetype textFrame = 40 + kPageHeaderBytes + kFrameBytes + kPageHeaderBytes;
        const int textRed = litBits(blockBytes.mid(textFrame, kFrameBytes / 2));
        ASSERT_GT(textRed, 0);
        const int all = kAreaRect.AreaW * kAreaRect.AreaH;
        ASSERT_LT(textRed, all);
        sendsim::PreviewPlayer player(*table, area->BuildFrameData());
        ASSERT_TRUE(player.started());
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return player.litRed(kAreaRect) == all; },
                                                    10000));
        EXPECT_TRUE(testsupport::processEventsUntil(
            [&] { return player.litRed(kAreaRect) == textRed; }, 10000));
        ASSERT_TRUE(player.stop());

        areaBytes = sendsim::sendData(*table, pages, *area);
        saved.assign(pages->pages, pages->pages + pages->ItemCount);
        table->LoadItem(nullptr, nullptr, nullptr, 0);
        ASSERT_TRUE(doc.SaveScreen(0, project));
    }

    const testsupport::LxtoolDelivery delivery =
        testsupport::sendAndCompileWithLxtool(project, folder.path(), 4662);
    ASSERT_TRUE(sendsim::deliveredAsCompiled(delivery, 4662));
    ASSERT_EQ(areaBytes.size(), 2 * (kPageHeaderBytes + kFrameBytes));
    EXPECT_TRUE(delivery.received.contains(areaBytes));

    // The text page's frame is what lxtool draws from its file for the area's layout.
    const QString planes = folder.filePath(u"text.bin"_s);
    const testsupport::ToolRun drawn =
        testsupport::runLxtool({u"render-text"_s, saved[1].FileName, u"--layout"_s,
                                u"8,4,64,16,0,1,1"_s, u"-o"_s, planes});
    ASSERT_EQ(drawn.exitCode, 0) << drawn.err.toStdString();
    EXPECT_EQ(areaBytes.mid(2 * kPageHeaderBytes + kFrameBytes), testsupport::readFile(planes));

    // Opened again, the area holds the same pages, and the editor lists them.
    CProjectDocument reopened;
    ASSERT_EQ(reopened.OpenProjectFile(project).status, OpenFileResult::Opened);
    CRegion* area = reopened.GetArea(0, 0, 0);
    ASSERT_NE(area, nullptr);
    auto* pages = static_cast<HyperTextItemParams*>(area->GetParamBlock());
    ASSERT_EQ(pages->ItemCount, int(saved.size()));
    for (int i = 0; i < pages->ItemCount; ++i) {
        const HyperTextPage& page = pages->pages[i];
        EXPECT_EQ(page.FileName, saved[i].FileName) << i;
        EXPECT_EQ(page.Type, saved[i].Type) << i;
        EXPECT_EQ((std::array{page.dispEffect, page.dispSpeed, page.clearEffect, page.clearSpeed,
                              page.dwellTime}),
                  (std::array{saved[i].dispEffect, saved[i].dispSpeed, saved[i].clearEffect,
                              saved[i].clearSpeed, saved[i].dwellTime}))
            << i;
    }
    ASSERT_TRUE(area->BindToEditor(1));
    auto* list = editor->findChild<QListWidget*>(u"5002"_s);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->toolTip(), saved[1].FileName);

    // lxtool's entries on the saved project give what the plug-in gives for the reopened area.
    const auto areaData = [&](const QStringList& entry) {
        return sendsim::lxtoolAreaData(project, folder.path(), entry);
    };
    EXPECT_EQ(areaData({u"--send"_s}), sendsim::sendData(*table, pages, *area));
    EXPECT_EQ(areaData({u"--send"_s}), areaBytes);
    const FrameDataResult* frames = area->BuildFrameData();
    EXPECT_EQ(areaData({u"--frames"_s}), sendsim::bytesOf(frames->data, frames->length));
    int length = 0;
    const std::uint8_t* rows =
        table->RenderPreview(0, &length, pages, &area->display(), &area->context());
    EXPECT_EQ(areaData({u"--preview"_s, u"0"_s}), sendsim::bytesOf(rows, length));
    table->LoadItem(nullptr, nullptr, nullptr, 0);
}

} // namespace
