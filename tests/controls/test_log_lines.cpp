#include "controls/log/log_line.h"
#include "controls/log/log_list_model.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

QStringList textsOf(const LogListModel& model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.line(row).text);
    return texts;
}

QStringList numbered(int first, int last)
{
    QStringList texts;
    for (int i = first; i <= last; ++i)
        texts.append(QString::number(i));
    return texts;
}

void fill(LogListModel& model, int count)
{
    for (int i = 0; i < count; ++i)
        model.insertLine(-1, LogLine{QString::number(i)});
}

} // namespace

TEST(LogLines, StoredLinesAreOneLineInColoursOfTheTable)
{
    struct Case
    {
        unsigned textColour;
        int backColour;
        bool coloursOn;
        const char* text;
        LogLine expected;
    };
    const Case cases[] = {
        {10, 1, true, "Send\r\nfailed", {QStringLiteral("Send  failed"), 10, 1}},
        {15, 12, true, "last\n", {QStringLiteral("last "), 15, 12}},
        {16, 1, true, "x", {QStringLiteral("x"), 0, 1}},
        {0xFFFFFFFFu, 3, true, "x", {QStringLiteral("x"), 0, 3}},
        {2, 16, true, "x", {QStringLiteral("x"), 2, 1}},
        {2, -1, true, "x", {QStringLiteral("x"), 2, 1}},
        {10, 12, false, "x", {QStringLiteral("x"), 0, 1}},
    };
    for (const Case& c : cases) {
        const LogLine line =
            makeLogLine(c.textColour, QString::fromUtf8(c.text), c.backColour, c.coloursOn);
        EXPECT_EQ(line.text, c.expected.text) << c.text;
        EXPECT_EQ(line.textColour, c.expected.textColour) << c.textColour;
        EXPECT_EQ(line.backColour, c.expected.backColour) << c.backColour;
    }
    EXPECT_EQ(logColour(10), QColor(255, 0, 0));
    EXPECT_EQ(logColour(8), QColor(192, 192, 192));
    EXPECT_EQ(logColour(15), QColor(0, 255, 255));
}

TEST(LogLines, AFullListDropsTwentyLinesOrAllButTheLast)
{
    const std::pair<int, int> cases[] = {{0, -1},  {1, -1},  {2, 1},  {5, 4},
                                         {19, 18}, {20, 20}, {25, 20}};
    for (const auto& [count, dropped] : cases)
        EXPECT_EQ(linesToDropWhenFull(count), dropped) << count;
}

TEST(LogListModel, AFullListMakesRoomBeforeTakingANewLine)
{
    LogListModel model;
    model.setMaxLineCount(25);
    fill(model, 25);
    EXPECT_EQ(model.insertLine(-1, LogLine{QStringLiteral("new")}), 5);
    EXPECT_EQ(textsOf(model), numbered(20, 24) << QStringLiteral("new"));

    LogListModel small;
    small.setMaxLineCount(5);
    fill(small, 5);
    EXPECT_EQ(small.insertLine(5, LogLine{QStringLiteral("new")}), 1);
    EXPECT_EQ(textsOf(small), (QStringList{QStringLiteral("4"), QStringLiteral("new")}));

    // A line inserted among the lines that stay keeps its place among them.
    LogListModel middle;
    middle.setMaxLineCount(25);
    fill(middle, 25);
    EXPECT_EQ(middle.insertLine(22, LogLine{QStringLiteral("new")}), 2);
    EXPECT_EQ(textsOf(middle), numbered(20, 21) << QStringLiteral("new") << numbered(22, 24));
}

TEST(LogListModel, InsertsOnlyInsideTheList)
{
    LogListModel model;
    fill(model, 2);
    EXPECT_EQ(model.insertLine(3, LogLine{QStringLiteral("far")}), -1);
    EXPECT_EQ(model.insertLine(-2, LogLine{QStringLiteral("before")}), -1);
    EXPECT_EQ(model.insertLine(0, LogLine{QStringLiteral("first")}), 0);
    EXPECT_EQ(model.insertLine(-1, LogLine{QStringLiteral("last")}), 3);
    EXPECT_EQ(textsOf(model), (QStringList{QStringLiteral("first"), QStringLiteral("0"),
                                           QStringLiteral("1"), QStringLiteral("last")}));
    EXPECT_TRUE(model.line(4).text.isEmpty());

    const QModelIndex first = model.index(0, 0);
    EXPECT_EQ(model.data(first, Qt::DisplayRole).toString(), QStringLiteral("first"));
    EXPECT_EQ(model.data(first, Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 0));
    EXPECT_EQ(model.data(first, Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 255));
}

TEST(LogLines, CopiedTextHasOneLineFeedALineAndNoTabs)
{
    const QStringList selected = {QStringLiteral("a\tb"), QStringLiteral("\r\nc\r\n"),
                                  QStringLiteral("d\ne")};
    EXPECT_EQ(textForCopy(selected), QStringLiteral("a b\nc\nd\ne"));
    EXPECT_EQ(textForCopy({}), QString());
}

TEST(LogLines, TabsMoveToTheNextStopRightOfTheText)
{
    const QFontMetrics metrics(QGuiApplication::font());
    const int stop = logTabStopWidth(metrics);
    ASSERT_EQ(stop, 8 * metrics.horizontalAdvance(QLatin1Char('c')));
    ASSERT_GT(stop, metrics.horizontalAdvance(QStringLiteral("ab")));

    const TabbedLayout layout = layoutTabbedText(QStringLiteral("ab\tc\t\td\t"), metrics, stop);
    ASSERT_EQ(layout.runs.size(), 3);
    EXPECT_EQ(layout.runs[0].x, 0);
    EXPECT_EQ(layout.runs[1].x, stop);
    EXPECT_EQ(layout.runs[1].text, QStringLiteral("c"));
    EXPECT_EQ(layout.runs[2].x, 3 * stop);
    EXPECT_EQ(layout.width, 4 * stop);

    // Text that runs past several stops goes on to the first stop after its end.
    const QString wide(40, QLatin1Char('W'));
    const int wideEnd = metrics.horizontalAdvance(wide);
    const TabbedLayout past = layoutTabbedText(wide + QStringLiteral("\tx"), metrics, stop);
    ASSERT_EQ(past.runs.size(), 2);
    EXPECT_EQ(past.runs[1].x, (wideEnd / stop + 1) * stop);
}
