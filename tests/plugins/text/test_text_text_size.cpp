// The text editor shows a text at the size the screen shows it: the size box, the editor window
// and the rendered LEDs agree, at the canvas' zoom. And the page counter of a new text area shows
// its real pages, also after a save and a reload.

#include "model/area/params/param_range_table.h"
#include "model/area/params/region_params.h"
#include "model/settings/language_table.h"
#include "model/tree/attribute_node.h"
#include "plugin-api/host/plugin_registry.h"
#include "plugin-api/item/area_kind.h"
#include "plugin-api/item/item_params_text.h"
#include "plugin-api/item/item_plugin.h"
#include "plugin-api/region_records.h"
#include "tests/plugins/text/editor_suite.h"
#include "tests/support/widget_support.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

constexpr int kZoom = 2;

// The rows of `image` in which any pixel is lit red, from the first such row to the last.
int litHeight(const QImage& image)
{
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qRed(pixel) > 128 && qGreen(pixel) < 64 && qBlue(pixel) < 64) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

// The same for the preview's rows of 24-bit pixels, each row padded to four bytes, in LEDs: the
// preview draws each LED `kZoom` pixels high, with a dark gap.
int litHeight(const std::uint8_t* pixels, int length, int width)
{
    const int stride = (width * 3 + 3) / 4 * 4;
    QImage image(width, length / stride, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* pixel = pixels + y * stride + x * 3;
            image.setPixel(x, y, qRgb(std::max({pixel[0], pixel[1], pixel[2]}), 0, 0));
        }
    }
    return (litHeight(image) + kZoom - 1) / kZoom;
}

class TextTextSize : public testsupport::TextEditorSuite
{
protected:
    static void SetUpTestSuite()
    {
        loadPlugin();
        parent->resize(1200, 300);
    }

    void SetUp() override
    {
        expectLoaded();
        context.display.nScreenWidth = 128;
        context.display.nScreenHeight = 64;
        context.display.nColorType = 2;
        context.display.nZoom = kZoom;
        context.display.nTextScan = 30;
        context.display.pLanguageTable = language;
        display = context.display;
        ranges.InitParamRanges();
        if (editor == nullptr) {
            editor = table->CreateEditor(parent, parent);
            editor->resize(parent->size());
            editor->show();
            parent->show();
        }
        area = newArea();
    }
    void TearDown() override
    {
        table->LoadItem(nullptr, nullptr, nullptr, 0);
        area->release(table);
    }

    RegionParamsEnv env() const { return {context, ranges, table}; }

    std::unique_ptr<RegionParams> newArea()
    {
        std::unique_ptr<RegionParams> made = makeRegionParams(kSingleLineTextArea);
        made->load(node, true, env());
        auto* params = static_cast<TextItemParams*>(made->block());
        params->rect = {0, 0, 128, 64};
        return made;
    }
    TextItemParams& params() { return *static_cast<TextItemParams*>(area->block()); }

    QTextEdit* textField() { return editor->findChild<QTextEdit*>(); }
    QComboBox* sizeBox() { return editor->findChild<QComboBox*>(QStringLiteral("FontSize")); }

    // The user picks `points` in the size box and types `text`.
    void typeAtSize(int points, const QString& text)
    {
        QComboBox* box = sizeBox();
        const int index = box->findText(QString::number(points));
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
        testsupport::typeText(textField(), text);
    }
    int shownHeight()
    {
        QApplication::processEvents();
        return litHeight(textField()->viewport()->grab().toImage());
    }
    // In LEDs.
    int renderedHeight()
    {
        table->StoreItem();
        int length = 0;
        const std::uint8_t* pixels =
            table->RenderPreview(1, &length, &params(), &display, &context);
        return pixels == nullptr ? -1 : litHeight(pixels, length, params().rect.AreaW * kZoom);
    }

    RegionDisplayInfo display;
    RegionContext context;
    ParamRangeTable ranges;
    AttributeNode node{kSingleLineTextArea, 3};
    std::unique_ptr<RegionParams> area;
};

TEST_F(TextTextSize, TheEditorShowsEachSizeAsTheScreenShowsIt)
{
    table->LoadItem(&params(), &display, &context, 1);
    ASSERT_NE(sizeBox(), nullptr);
    // A new text is written at the size the box shows.
    EXPECT_EQ(sizeBox()->currentText(), u"16");
    testsupport::typeText(textField(), QStringLiteral("H"));
    const int shown16 = shownHeight();
    const int rendered16 = renderedHeight();

    table->LoadItem(&params(), &display, &context, 1);
    textField()->clear();
    typeAtSize(12, QStringLiteral("H"));
    const int shown12 = shownHeight();
    const int rendered12 = renderedHeight();

    EXPECT_GT(rendered16, rendered12);
    EXPECT_GT(shown16, shown12);
    // The editor draws outlines, the canvas whole LEDs: they agree within a pixel.
    EXPECT_NEAR(shown12, rendered12 * kZoom, 1);
    EXPECT_NEAR(shown16, rendered16 * kZoom, 1);
}

} // namespace

namespace {

TEST_F(TextTextSize, TheAreaHoldsItsRealPagesOnceLoadedAlsoAfterAReload)
{
    const auto load = [&] { table->LoadItem(&params(), &display, &context, 1); };
    // A new empty text is one page, shown as the first.
    load();
    EXPECT_EQ(params().pageCount, 1);
    EXPECT_EQ(params().currentPage, 1);

    // Three pages of text or more, saved and opened again: the page shown is not stored.
    textField()->clear();
    typeAtSize(48, QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"));
    table->StoreItem();
    int length = 0;
    table->RenderPreview(3, &length, &params(), &display, &context);
    const int pages = params().pageCount;
    ASSERT_GT(pages, 2);
    area->save(node, env());
    table->LoadItem(nullptr, nullptr, nullptr, 0);
    area->release(table);
    area = makeRegionParams(kSingleLineTextArea);
    area->load(node, false, env());
    load();
    EXPECT_EQ(params().pageCount, pages);
    EXPECT_EQ(params().currentPage, 1);
}

} // namespace

namespace {

// The editor's own captions are shown whole in both languages, at the size the pane gives it.
TEST_F(TextTextSize, ItsOwnCaptionsFitInBothLanguages)
{
    for (const QString& name : {QStringLiteral("English"), QStringLiteral(u"简体中文")}) {
        ASSERT_FALSE(language->LoadLanguage(name).isEmpty());
        table->LoadItem(&params(), &display, &context, 1);
        // The extra settings too.
        for (QGroupBox* group : editor->findChildren<QGroupBox*>())
            group->show();
        QApplication::processEvents();
        QWidget* textEditor = textField()->parentWidget();
        int checked = 0;
        for (QWidget* caption : editor->findChildren<QWidget*>()) {
            const bool captionKind = caption->inherits("QLabel") ||
                                     caption->inherits("QAbstractButton") ||
                                     caption->inherits("QComboBox");
            if (!captionKind || !caption->isVisible() || textEditor->isAncestorOf(caption))
                continue;
            ++checked;
            EXPECT_GE(caption->width(), caption->minimumSizeHint().width())
                << name.toStdString() << " " << caption->objectName().toStdString() << " "
                << caption->metaObject()->className();
        }
        EXPECT_GT(checked, 10);
    }
    language->LoadLanguage(QStringLiteral("English"));
}

} // namespace
