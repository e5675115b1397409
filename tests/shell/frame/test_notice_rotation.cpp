// The maker's notices rotating in the main frame's status pane 3.

#include "tests/shell/reply_hub_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace replyhubtest;

TEST(NoticeRotation, ShowsTheTextsInFileOrderAndCycles)
{
    const QStringList three = {u"a"_s, u"b"_s, u"c"_s};
    int index = 0;
    QStringList shown;
    for (int tick = 0; tick < 4; ++tick)
        shown.append(NextNotice(three, index));
    EXPECT_EQ(shown, (QStringList{u"a"_s, u"b"_s, u"c"_s, u"a"_s}));
    for (int tick = 0; tick < 3; ++tick)
        EXPECT_EQ(NextNotice({u"only"_s}, index), u"only"_s);
    EXPECT_EQ(NextNotice({}, index), QString());
}

TEST(NoticeRotation, FrameRotatesOnlyLoadedNotices)
{
    testsupport::AppWithFrame fixture;
    CMainFrame& frame = fixture.frame();
    MakerNotices notices;
    notices.rotation_ms = 20;
    notices.texts = {u"first"_s, u"second"_s};
    frame.SetNotices(notices);
    EXPECT_FALSE(frame.hasTimer(CMainFrame::kNoticeTimer));

    notices.loaded = true;
    frame.SetNotices(notices);
    EXPECT_TRUE(frame.hasTimer(CMainFrame::kNoticeTimer));
    QStringList shown;
    ASSERT_TRUE(testsupport::processEventsUntil([&] {
        const QString text = frame.statusPaneText(3);
        if (!text.isEmpty() && (shown.isEmpty() || shown.last() != text))
            shown.append(text);
        return shown.size() == 3;
    }));
    EXPECT_EQ(shown[0], shown[2]);
    EXPECT_NE(shown[0], shown[1]);

    notices.texts.clear();
    frame.SetNotices(notices);
    EXPECT_FALSE(frame.hasTimer(CMainFrame::kNoticeTimer));
}

} // namespace
