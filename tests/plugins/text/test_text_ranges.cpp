// The text editor's number fields against the ranges the area's store keeps: what the user leaves
// in a field is what a save and a reload of the area give back.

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

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolTip>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Selects what the field holds, types `text` over it and commits it with Return, as the user does.
void typeAndCommit(QWidget* field, const QString& text)
{
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(field))
        spin->selectAll();
    else
        static_cast<QLineEdit*>(field)->selectAll();
    testsupport::typeText(field, text);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(field, &press);
}

QString shownText(QWidget* field)
{
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(field))
        return spin->text();
    return static_cast<QLineEdit*>(field)->text();
}

class TextRanges : public testsupport::TextEditorSuite
{
protected:
    void SetUp() override
    {
        expectLoaded();
        context.display.nScreenWidth = 128;
        context.display.nScreenHeight = 32;
        context.display.nColorType = 2;
        context.display.nZoom = 1;
        context.display.pLanguageTable = language;
        display = context.display;
        ranges.InitParamRanges();
        if (editor == nullptr)
            editor = table->CreateEditor(parent, parent);
    }

    RegionParamsEnv env() const { return {context, ranges, table}; }

    RegionDisplayInfo display;
    RegionContext context;
    ParamRangeTable ranges;
};

TEST_F(TextRanges, EveryNumberFieldKeepsWhatTheReloadGivesBack)
{
    using Field = std::function<int(const TextItemParams&)>;
    struct Case
    {
        const char* field;
        QString typed; // one past an end of the field's store range
        Field stored;
    };
    const Field dwell = [](const TextItemParams& p) { return p.DwellTime; };
    const Field position = [](const TextItemParams& p) { return p.VerticalPosition; };
    const Field stretch = [](const TextItemParams& p) { return p.StretchRate; };
    const Case cases[] = {
        {"DwellTime", QStringLiteral("256"), dwell},
        {"DwellTime", QStringLiteral("-1"), dwell},
        {"VerticalPosition", QStringLiteral("4097"), position},
        {"VerticalPosition", QStringLiteral("-1"), position},
        {"StretchRate", QStringLiteral("4097"), stretch},
        {"StretchRate", QStringLiteral("-1"), stretch},
        // The rectangle is held by the screen too (128 x 32 here).
        {"PointX", QStringLiteral("4097"), [](const TextItemParams& p) { return p.rect.PointX; }},
        {"PointY", QStringLiteral("-1"), [](const TextItemParams& p) { return p.rect.PointY; }},
        {"AreaW", QStringLiteral("4097"), [](const TextItemParams& p) { return p.rect.AreaW; }},
        {"AreaH", QStringLiteral("7"), [](const TextItemParams& p) { return p.rect.AreaH; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " typed " + c.typed.toStdString());
        std::unique_ptr<RegionParams> area = makeRegionParams(kSingleLineTextArea);
        AttributeNode node(kSingleLineTextArea, 3);
        area->load(node, true, env());
        auto* params = static_cast<TextItemParams*>(area->block());
        table->LoadItem(params, &display, &context, 1);
        auto* field = editor->findChild<QWidget*>(QLatin1String(c.field));
        ASSERT_NE(field, nullptr);

        typeAndCommit(field, c.typed);
        const QString shown = shownText(field);
        table->StoreItem();
        area->save(node, env());
        table->LoadItem(nullptr, nullptr, nullptr, 0);
        area->release(table);

        std::unique_ptr<RegionParams> reloaded = makeRegionParams(kSingleLineTextArea);
        reloaded->load(node, false, env());
        EXPECT_EQ(QString::number(c.stored(*static_cast<TextItemParams*>(reloaded->block()))),
                  shown);
        reloaded->release(table);
    }
}

TEST_F(TextRanges, ANumberPutBackIntoItsRangeIsTold)
{
    std::unique_ptr<RegionParams> area = makeRegionParams(kSingleLineTextArea);
    AttributeNode node(kSingleLineTextArea, 3);
    area->load(node, true, env());
    auto* params = static_cast<TextItemParams*>(area->block());
    table->LoadItem(params, &display, &context, 1);
    auto* dwell = editor->findChild<QLineEdit*>(QStringLiteral("DwellTime"));
    ASSERT_NE(dwell, nullptr);

    typeAndCommit(dwell, QStringLiteral("999"));
    EXPECT_EQ(dwell->text(), u"255");
    EXPECT_EQ(params->DwellTime, 255);
    EXPECT_EQ(QToolTip::text(), language->GetText(u"NumberOutOfRange").arg(0).arg(255));
    table->LoadItem(nullptr, nullptr, nullptr, 0);
    area->release(table);
}

} // namespace
