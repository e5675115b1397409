// The log pane's body: the log list above, the progress bar in a strip of its own below.

#include "controls/log/log_pane_list.h"
#include "shell/frame/log_pane/log_pane.h"
#include "shell/frame/log_pane/log_pane_body.h"
#include "shell/frame/main_frame.h"
#include "tests/shell/shell_test_support.h"

#include <QProgressBar>

#include <gtest/gtest.h>

namespace {

TEST(CLogPaneBody, ProgressBarKeepsItsStripAtTheBottomWhateverTheSize)
{
    CLogPaneBody body;
    body.show();
    const QSize sizes[] = {{300, 400}, {120, 36}, {500, 20}};
    for (const QSize& size : sizes) {
        body.resize(size);
        const int listHeight = std::max(size.height() - 35, 0);
        EXPECT_EQ(body.progressBar()->geometry(), QRect(0, size.height() - 35, size.width(), 35))
            << size.width() << 'x' << size.height();
        EXPECT_EQ(body.logList()->geometry(), QRect(0, 0, size.width(), listHeight))
            << size.width() << 'x' << size.height();
    }
    // The log pane shows its lines and its progress in such a body.
    testsupport::AppWithFrame fixture;
    EXPECT_EQ(fixture.frame().logPane()->logList(), fixture.frame().logPane()->body()->logList());
    EXPECT_EQ(fixture.frame().logPane()->progressBar(),
              fixture.frame().logPane()->body()->progressBar());
}

} // namespace
