#include "editor/toolbar/toolbar_buttons.h"

#include "model/settings/language_table.h"
#include "plugin-api/item/area_kind.h"

#include <array>

namespace {

// The buttons right of the program button, in the strip's order.
constexpr std::array<int, 10> kChain = {
    kTextMenuButton,  kHypertextMenuButton, kTimeMenuButton, kTemperatureMenuButton,
    kColorTextButton, kExcelButton,         kSendButton,     kAdjustTimeButton,
    kExportButton,    kPreviewButton};

ToolbarText key(const QString& languageKey)
{
    return {languageKey, false};
}

ToolbarText literal(const QString& text)
{
    return {text, true};
}

ToolbarCommand addArea(int kind)
{
    return {ToolbarCommand::AddArea, kind};
}

std::vector<ToolbarButton> makeButtons()
{
    using C = ToolbarCommand;
    return {
        {kProgramButton, 754, key(languageKey(u"program")), {C::AddProgram, 0}, {}},
        {kProgramMenuButton,
         754,
         key(languageKey(u"program")),
         {},
         {{32925, key(languageKey(u"program")), {C::AddProgram, 0}},
          {32927, key(languageKey(u"CrossGlobalProgram")), {C::AddProgram, 1}}}},
        {kTextMenuButton,
         750,
         key(languageKey(u"text")),
         {},
         {{32845, key(languageKey(u"SingleLineoftext")), addArea(kSingleLineTextArea)},
          {32847, key(languageKey(u"MultipleLinesoftext")), addArea(kMultiLineTextArea)}}},
        {kHypertextMenuButton,
         741,
         key(languageKey(u"hypertext")),
         {},
         {{32903, key(languageKey(u"hypertext")), addArea(kHyperTextArea)},
          {32904, literal(QStringLiteral("SWF")), addArea(kFlashArea)}}},
        {kTimeMenuButton,
         751,
         key(languageKey(u"time")),
         {},
         {{32842, key(languageKey(u"time")), addArea(kDigitalClockArea)},
          {32843, key(languageKey(u"Clock")), addArea(kAnalogClockArea)},
          {32844, key(languageKey(u"Count")), addArea(kCountArea)},
          {32906, key(languageKey(u"Nongli")), addArea(kCalendarArea)}}},
        {kTemperatureMenuButton,
         749,
         key(languageKey(u"Temp")),
         {},
         {{32914, key(languageKey(u"Temp")), {C::ChooseSensor, kTemperatureArea}},
          {32915, key(languageKey(u"TempHumidity")), {C::ChooseSensor, kTempHumidityArea}}}},
        {kColorTextButton, 814, key(languageKey(u"ColorfulText")), addArea(kColorTextArea), {}},
        {kExcelButton, 839, literal(QStringLiteral("Excel")), addArea(kExcelArea), {}},
        {kSendButton, 747, key(languageKey(u"send")), {C::Send, 0}, {}},
        {kAdjustTimeButton, 748, key(languageKey(u"AdjustTime")), {C::AdjustTime, 0}, {}},
        {kExportButton, 796, key(languageKey(u"Export")), {C::Export, 0}, {}},
        {kPreviewButton, 746, key(languageKey(u"Preview")), {C::Preview, 0}, {}},
    };
}

// `own` right of `left` without a gap; its top centres the left neighbour's height.
QRect placeRightOf(const QRect& left, QSize own, int clientHeight)
{
    return QRect(QPoint(left.x() + left.width(), (clientHeight - left.height()) / 2), own);
}

} // namespace

QString ToolbarText::shown() const
{
    return literal ? text : languageText(text);
}

const std::vector<ToolbarButton>& ToolbarButtons()
{
    static const std::vector<ToolbarButton> buttons = makeButtons();
    return buttons;
}

const ToolbarButton* FindToolbarButton(int id)
{
    for (const ToolbarButton& button : ToolbarButtons()) {
        if (button.id == id)
            return &button;
    }
    return nullptr;
}

std::vector<std::pair<int, bool>> ButtonStatesForLevel(int level, bool screenHasTickedProgram)
{
    if (level < -1 || level > 2)
        return {};
    std::vector<std::pair<int, bool>> states;
    for (const ToolbarButton& button : ToolbarButtons()) {
        if (button.id == kProgramMenuButton)
            continue;
        bool enabled = level != -1;
        if (button.id == kSendButton)
            enabled = enabled && screenHasTickedProgram;
        states.emplace_back(button.id, enabled);
    }
    return states;
}

int AreaKindAdded(const ToolbarCommand& command)
{
    const bool addsArea =
        command.kind == ToolbarCommand::AddArea || command.kind == ToolbarCommand::ChooseSensor;
    return addsArea ? command.value : 0;
}

EntriesWithoutPlugin FindEntriesWithoutPlugin(const std::function<bool(int kind)>& installed)
{
    const auto lacksPlugin = [&installed](const ToolbarCommand& command) {
        const int kind = AreaKindAdded(command);
        return kind != 0 && !installed(kind);
    };
    EntriesWithoutPlugin missing;
    for (const ToolbarButton& button : ToolbarButtons()) {
        if (button.menu.empty()) {
            if (lacksPlugin(button.command))
                missing.buttons.insert(button.id);
            continue;
        }
        bool everyItemLacks = true;
        for (const ToolbarMenuItem& item : button.menu) {
            if (lacksPlugin(item.command))
                missing.menuItems.insert(item.id);
            else
                everyItemLacks = false;
        }
        if (everyItemLacks)
            missing.buttons.insert(button.id);
    }
    return missing;
}

ToolbarLayout LayoutToolbarButtons(const std::map<int, QSize>& sizes, int programLeft,
                                   int clientHeight, bool crossScreenMode, int screenWidth)
{
    const auto sizeOf = [&sizes](int id) {
        const auto found = sizes.find(id);
        return found != sizes.end() ? found->second : QSize();
    };
    ToolbarLayout layout;
    const QSize programSize = sizeOf(kProgramButton);
    const QPoint programTopLeft(programLeft, (clientHeight - programSize.height()) / 2);
    layout.geometry[kProgramButton] = QRect(programTopLeft, programSize);
    layout.geometry[kProgramMenuButton] = QRect(programTopLeft, sizeOf(kProgramMenuButton));
    QRect left = layout.geometry[crossScreenMode ? kProgramMenuButton : kProgramButton];
    for (int id : kChain) {
        const QRect placed = placeRightOf(left, sizeOf(id), clientHeight);
        layout.geometry[id] = placed;
        layout.passesScreenEdge =
            layout.passesScreenEdge || placed.x() + placed.width() > screenWidth;
        left = placed;
    }
    return layout;
}
