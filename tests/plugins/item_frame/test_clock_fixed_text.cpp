// The fixed text of the count and temperature items, drawn from what the editor library renders:
// a fake library answers one page of three bytes, 0x81, 0x42, 0x24.

#include "plugins/clock_common/clock_fixed_text.h"
#include "plugins/item_frame/editor_library_binding.h"

#include "tests/fake-plugins/fake_plugin_log.h"
#include "tests/plugins/item_frame/fake_editor_library_location.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace item_frame;
using namespace clock_common;

using fakeeditor::kFakeFolder;
using fakeeditor::kFileName;

constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kDark = qRgb(0, 0, 0);

std::uint8_t storedText[] = {'t', 'e', 'x', 't'};

// An area at x 1 with a border of 2: its inside starts at column 3, bit 3 of the library's rows.
EditorItemRecord recordOf(int width, int height, int colorType)
{
    EditorItemRecord record;
    record.borderWidth = 2;
    record.x = 1;
    record.width = width + 4;
    record.height = height + 4;
    record.colorType = colorType;
    record.text = storedText;
    record.textLength = int(sizeof storedText);
    return record;
}

// The lit pixels of each row, as columns.
std::vector<std::vector<int>> litColumns(const QImage& picture, QRgb lit)
{
    std::vector<std::vector<int>> rows(std::size_t(picture.height()));
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) == lit)
                rows[std::size_t(y)].push_back(x);
            else
                EXPECT_EQ(picture.pixel(x, y), kDark) << x << "," << y;
        }
    }
    return rows;
}

// Rows of one byte from bit 3: 0x81 lights column 4, 0x42 column 3, 0x24 column 2. The fourth row
// and the green plane of a two-colour screen lie past the page and stay dark.
TEST(ClockFixedText, TheInsideIsTheLibrarysPageFromTheAreasBitInItsByte)
{
    EditorLibraryBinding library;
    library.setLocation(kFakeFolder, kFileName);
    fakeplugins::clearCalls();
    const QImage picture = renderFixedText(&library, recordOf(5, 4, 1));
    ASSERT_EQ(picture.size(), QSize(5, 4));
    EXPECT_EQ(litColumns(picture, kRed), (std::vector<std::vector<int>>{{4}, {3}, {2}, {}}));
    // Bound on first use, and only the record's own text rendered.
    ASSERT_EQ(fakeplugins::calls().size(), 1u);
    EXPECT_EQ(fakeplugins::calls().front().rfind("LXEdit RenderPlanes page=1", 0), 0u)
        << fakeplugins::calls().front();
}

TEST(ClockFixedText, NothingWithoutTheLibraryATextOrAnInside)
{
    EditorLibraryBinding library;
    library.setLocation(kFakeFolder, kFileName);
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    EditorLibraryBinding missing;
    missing.setLocation(empty.path(), kFileName);

    EditorItemRecord noText = recordOf(5, 4, 0);
    noText.text = nullptr;
    EditorItemRecord emptyText = recordOf(5, 4, 0);
    emptyText.textLength = 0;
    EditorItemRecord allBorder = recordOf(0, 4, 0);
    EditorItemRecord unknownColours = recordOf(5, 4, 3);
    struct Case
    {
        const char* name;
        EditorLibraryBinding* library;
        EditorItemRecord record;
    };
    const Case cases[] = {{"no library", nullptr, recordOf(5, 4, 0)},
                          {"library missing", &missing, recordOf(5, 4, 0)},
                          {"no text", &library, noText},
                          {"empty text", &library, emptyText},
                          {"no inside", &library, allBorder},
                          {"unknown colour type", &library, unknownColours}};
    for (const Case& c : cases)
        EXPECT_TRUE(renderFixedText(c.library, c.record).isNull()) << c.name;
}

} // namespace
