#include "controls/log/log_file.h"
#include "controls/log/log_list_box.h"
#include "controls/log/log_pane_list.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Glyphs drawn without antialiasing have only the text colour, whatever the font.
QFont solidFont()
{
    QFont font = QApplication::font();
    font.setPixelSize(16);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

void showForPainting(CLogListBox& list)
{
    list.setFont(solidFont());
    list.resize(400, 200);
    list.show();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return list.isVisible(); }));
    QCoreApplication::processEvents();
}

// The viewport's pixels of row `row`.
QImage rowPixels(CLogListBox& list, int row)
{
    const QRect rect = list.visualRect(list.lineModel()->index(row, 0));
    const QImage viewport = list.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return viewport.copy(QRect(0, rect.top(), viewport.width(), rect.height()));
}

// The colours in the columns [from, to) of `pixels`, with how often each occurs.
QMap<QRgb, int> coloursIn(const QImage& pixels, int from, int to)
{
    QMap<QRgb, int> colours;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = from; x < to; ++x)
            ++colours[pixels.pixel(x, y) & 0xFFFFFF];
    return colours;
}

QRgb rgb(int r, int g, int b)
{
    return qRgb(r, g, b) & 0xFFFFFF;
}

} // namespace

TEST(CLogListBox, DrawsEachLineInItsColours)
{
    CLogListBox list;
    list.InsertLine(10, -1, QStringLiteral("WWWW"), 12);
    list.InsertLine(0, -1, QStringLiteral("MMMM"), 1);
    list.InsertLine(3, -1, QStringLiteral("selected"), 5);
    list.SetCurSel(2);
    showForPainting(list);

    const int width = list.viewport()->width();
    const QMap<QRgb, int> redOnYellow = coloursIn(rowPixels(list, 0), 0, width);
    EXPECT_EQ(redOnYellow.keys(), (QList<QRgb>{rgb(255, 0, 0), rgb(255, 255, 0)}));
    EXPECT_GT(redOnYellow.value(rgb(255, 0, 0)), 10);

    const QMap<QRgb, int> blackOnWhite = coloursIn(rowPixels(list, 1), 0, width);
    EXPECT_EQ(blackOnWhite.keys(), (QList<QRgb>{rgb(0, 0, 0), rgb(255, 255, 255)}));

    // A selected line is drawn in the selection colours, not its own.
    const QImage selected = rowPixels(list, 2);
    EXPECT_EQ(selected.pixel(width - 1, selected.height() / 2) & 0xFFFFFF,
              list.palette().color(QPalette::Highlight).rgb() & 0xFFFFFF);
    EXPECT_FALSE(coloursIn(selected, 0, width).contains(rgb(0, 128, 0)));
}

TEST(CLogListBox, NumbersLinesInAGutterLeftOfTheText)
{
    CLogListBox list;
    list.InsertLine(0, -1, QStringLiteral("WWWW"), 12);
    list.ShowLineNumbers(true);
    showForPainting(list);

    const int gutter = logGutterWidth(QFontMetrics(solidFont()));
    const QImage row = rowPixels(list, 0);
    EXPECT_EQ(coloursIn(row, 0, gutter).keys(), (QList<QRgb>{rgb(80, 80, 80), rgb(245, 245, 245)}));
    EXPECT_EQ(row.pixel(gutter + 1, 0) & 0xFFFFFF, rgb(255, 255, 255));
    // The text starts 4 pixels right of the gutter, on its own background.
    EXPECT_EQ(coloursIn(row, gutter + 2, gutter + 4).keys(), QList<QRgb>{rgb(255, 255, 0)});
    EXPECT_EQ(coloursIn(row, gutter + 4, row.width()).keys(),
              (QList<QRgb>{rgb(0, 0, 0), rgb(255, 255, 0)}));

    // Below the last line the gutter goes on down the list.
    const QImage viewport = list.viewport()->grab().toImage();
    EXPECT_EQ(viewport.pixel(1, viewport.height() - 2) & 0xFFFFFF, rgb(245, 245, 245));
}

TEST(CLogListBox, AddLineRecordsTheLineInTheLogFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("download.log"));
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("E\0", 2);
    }
    CLogListBox list;
    list.SetLogFile(path);
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    EXPECT_EQ(list.AddLine(QStringLiteral("Packet 3\r\nsent")), 0);
    EXPECT_EQ(list.AddLine(QString()), 1);
    EXPECT_EQ(list.AddLine(QStringLiteral("Übertragung beendet")), 2);
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);

    EXPECT_EQ(list.GetLineText(0), QStringLiteral("Packet 3  sent"));
    EXPECT_EQ(list.GetLineText(1), QString());

    const QByteArray bytes = testsupport::readFile(path);
    ASSERT_EQ(bytes.size() % 2, 0);
    ASSERT_TRUE(bytes.startsWith(QByteArray("E\0", 2)));
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    const QStringList lines = text.mid(1).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3) << text.toStdString();
    EXPECT_TRUE(lines[2].isEmpty());

    const QString host = QRegularExpression::escape(QSysInfo::machineHostName());
    const QString texts[] = {QStringLiteral("Packet 3  sent"),
                             QStringLiteral("Übertragung beendet")};
    for (int i = 0; i < 2; ++i) {
        const QRegularExpression format(
            QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d) \\[") + host +
            QStringLiteral("\\] ") + QRegularExpression::escape(texts[i]) + QLatin1Char('$'));
        const QRegularExpressionMatch match = format.match(lines[i]);
        ASSERT_TRUE(match.hasMatch()) << lines[i].toStdString();
        const QDateTime stamp =
            QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        EXPECT_TRUE(stamp >= before && stamp <= after) << lines[i].toStdString();
    }

    EXPECT_EQ(formatLogFileLine(QDateTime(QDate(2024, 5, 1), QTime(14, 3, 9)),
                                QStringLiteral("bench-7"), QStringLiteral("Done")),
              QStringLiteral("2024-05-01 14:03:09 [bench-7] Done\r\n"));
}

TEST(CLogListBox, ALogFileThatCannotBeWrittenLeavesTheListWorking)
{
    QTemporaryDir folder;
    CLogListBox list;
    list.SetLogFile(folder.filePath(QStringLiteral("missing/folder/x.log")));
    EXPECT_EQ(list.AddLine(QStringLiteral("still listed")), 0);
    EXPECT_EQ(list.GetLineText(0), QStringLiteral("still listed"));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("missing"))));
}

TEST(CLogListBox, AddLineScrollsToTheNewLineAndClearsTheSelection)
{
    CLogListBox list;
    list.lineModel()->setMaxLineCount(60);
    for (int i = 0; i < 60; ++i)
        list.InsertLine(0, -1, QString::number(i), 1);
    showForPainting(list);
    list.SetCurSel(5);
    list.SetTopIndex(0);

    EXPECT_EQ(list.AddLine(QStringLiteral("newest")), 40);
    EXPECT_EQ(list.GetCount(), 41);
    EXPECT_EQ(list.GetLineText(0), QStringLiteral("20"));
    EXPECT_TRUE(list.selectionModel()->selectedRows().isEmpty());
    const auto lastRowShown = [&] {
        QCoreApplication::processEvents();
        const QRect lastRow = list.visualRect(list.lineModel()->index(40, 0));
        return list.viewport()->rect().contains(lastRow);
    };
    EXPECT_TRUE(lastRowShown());

    // The log pane scrolls to its end by asking for the line after the last one.
    list.SetTopIndex(0);
    EXPECT_FALSE(lastRowShown());
    list.SetTopIndex(list.GetCount());
    EXPECT_TRUE(lastRowShown());
}

TEST(CLogListBox, CopyGathersTheSelectedLinesAndClearEmptiesTheList)
{
    CLogListBox list;
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    list.InsertLine(0, -1, QStringLiteral("one\ttab"), 1);
    list.InsertLine(0, -1, QStringLiteral("two"), 1);
    list.OnEditSelectAll();
    EXPECT_EQ(list.OnEditCopy(), QStringLiteral("one tab\ntwo\n"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("one tab\ntwo\n"));

    list.OnEditClear();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.InsertLine(0, 0, QStringLiteral("again"), 1), 0);
}

TEST(CLogPaneList, WritesOnWhite)
{
    CLogPaneList list;
    EXPECT_EQ(list.AddLine(10, -1, QStringLiteral("Search finished")), 0);
    EXPECT_EQ(list.AddLine(0, 0, QStringLiteral("first")), 0);
    EXPECT_EQ(list.AddLine(20, 2, QStringLiteral("last")), 2);
    const LogLine red = list.lineModel()->line(1);
    EXPECT_EQ(red.textColour, 10);
    EXPECT_EQ(red.backColour, 1);
    EXPECT_EQ(list.lineModel()->line(2).textColour, 0);
}

TEST(CLogListBox, ScrollsSidewaysToTheWidestLineUntilCleared)
{
    CLogListBox list;
    showForPainting(list);
    list.InsertLine(0, -1, QStringLiteral("short"), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);

    const QString wide = QString(30, QLatin1Char('W')) + QStringLiteral("\t") + QString(30, 'W');
    list.InsertLine(0, -1, wide, 1);
    QCoreApplication::processEvents();
    const QFontMetrics metrics(solidFont());
    const int textEnd = 2 + layoutTabbedText(wide, metrics, logTabStopWidth(metrics)).width;
    EXPECT_GE(list.horizontalScrollBar()->maximum() + list.viewport()->width(), textEnd);

    list.ResetContent();
    QCoreApplication::processEvents();
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);
}
