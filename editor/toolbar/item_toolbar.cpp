#include "editor/toolbar/item_toolbar.h"

#include "controls/buttons/menu_button.h"
#include "controls/buttons/push_button.h"
#include "editor/preview/preview_controller.h"
#include "editor/toolbar/item_toolbar_host.h"
#include "editor/toolbar/sensor_wiring_tips.h"
#include "editor/toolbar/toolbar_background.h"
#include "editor/toolbar/toolbar_data.h"
#include "editor/tree/program_tree.h"
#include "model/area/region_plugin_host.h"
#include "model/project/screen.h"
#include "model/settings/language_table.h"
#include "platform/app_folders.h"
#include "player/preview/preview_run.h"
#include "plugin-api/item/area_kind.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <climits>

namespace {

// Where the program button starts, and the room around a button's picture and label.
constexpr int kFirstLeft = 4;
constexpr int kButtonPadding = 8;
constexpr int kLabelGap = 6;
constexpr int kStripMargin = 2;
// What a compact label shows.
const QString kBlankLabel = QStringLiteral(" ");

bool runTipsWindow(QWidget* parent, const SensorTips& tips)
{
    CSensorWiringTips window(tips.picture, languageText(tips.messageKey),
                             languageText(tips.titleKey), languageText(u"OK"),
                             languageText(u"Cancel"), parent);
    return window.exec() == QDialog::Accepted;
}

// The picture of a disabled button: light grey and half transparent, whatever its colours. The
// style's own greying keeps the contrast of a picture that is already grey and white (the
// Excel sheet), which then looks enabled beside its greyed neighbours.
QPixmap fadedPicture(const QPixmap& picture)
{
    constexpr int kLightest = 255;
    constexpr int kFadedDarkest = 160;
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey =
                kFadedDarkest + qGray(line[x]) * (kLightest - kFadedDarkest) / kLightest;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) / 2);
        }
    }
    return QPixmap::fromImage(image);
}

// The picture images/toolbar/<picture>.png of the program folder, as the button's image; without
// the file the button shows its label only.
void LoadPngButtonImage(OverlayButton* button, int picture)
{
    const QPixmap pixmap(GetAppDirectory() + QStringLiteral("/images/toolbar/") +
                         QString::number(picture) + QStringLiteral(".png"));
    if (pixmap.isNull())
        return;
    QIcon icon(pixmap);
    icon.addPixmap(fadedPicture(pixmap), QIcon::Disabled);
    button->setIcon(icon);
    button->setIconSize(pixmap.size());
}

bool pluginInstalled(int kind)
{
    return RegionPluginTable(ItemKindToPluginType(kind)) != nullptr;
}

// The width of the desktop's primary screen, which the strip should not pass.
int desktopWidth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : INT_MAX;
}

} // namespace

CItemToolbar::CItemToolbar(CProgramTree& tree, ItemToolbarHost& host, QWidget* parent)
    : QWidget(parent)
    , MessageWindow(this)
    , m_tree(tree)
    , m_host(host)
    , m_runTips([this](const SensorTips& tips) { return runTipsWindow(this, tips); })
    , m_withoutPlugin(FindEntriesWithoutPlugin(pluginInstalled))
    , m_preview(std::make_unique<PreviewController>(*this, tree, host))
{
    setObjectName(QStringLiteral("ItemToolBar"));
    // The preview's threads post their frames here: the toolbar is every preview record's target.
    onMessage(kPreviewFrameReady, [this](const WindowMessage& message) {
        m_preview->RelayFrame(int(message.wParam));
        return LRESULT(0);
    });
    createButtons();
    UpdateLanguageTexts();
    LayoutButtons();
    UpdateButtonState(-1);
}

CItemToolbar::~CItemToolbar()
{
    // A running preview ends before the records and buttons it uses go.
    m_preview.reset();
}

void CItemToolbar::createButtons()
{
    for (const ToolbarButton& row : ToolbarButtons()) {
        OverlayButton* button = nullptr;
        if (row.menu.empty()) {
            button = new CPushButton(this);
            connect(button, &QPushButton::clicked, this, [this, &row] { runCommand(row.command); });
        } else {
            auto* menuButton = new CMenuButton(this);
            menuButton->setEffect(true);
            menuButton->setMenu(createMenu(row));
            button = menuButton;
        }
        button->setObjectName(QStringLiteral("ToolbarButton%1").arg(row.id));
        button->setFlat(true);
        button->setFocusPolicy(Qt::NoFocus);
        LoadPngButtonImage(button, row.picture);
        m_buttons[row.id] = button;
    }
    m_buttons.at(kProgramButton)->move(kFirstLeft, 0);
}

QMenu* CItemToolbar::createMenu(const ToolbarButton& row)
{
    auto* menu = new QMenu(this);
    // An item without its plug-in says why it is disabled.
    menu->setToolTipsVisible(true);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { m_host.OnShowPopupMenu(*menu); });
    for (const ToolbarMenuItem& item : row.menu) {
        QAction* action = menu->addAction(QString());
        action->setData(item.id);
        action->setEnabled(!m_withoutPlugin.menuItems.count(item.id));
        // A menu closed without a choice triggers nothing.
        connect(action, &QAction::triggered, this, [this, &item] { onMenuItem(item); });
    }
    m_menus[row.id] = menu;
    return menu;
}

// --- The strip ---

void CItemToolbar::UpdateLanguageTexts()
{
    for (const ToolbarButton& row : ToolbarButtons()) {
        OverlayButton* button = m_buttons.at(row.id);
        button->setText(row.label.shown());
        button->setToolTip(m_withoutPlugin.buttons.count(row.id) ? withoutPluginText() : QString());
        if (QMenu* items = menu(row.id)) {
            const QList<QAction*> actions = items->actions();
            for (size_t i = 0; i < row.menu.size() && i < size_t(actions.size()); ++i) {
                const ToolbarMenuItem& item = row.menu[i];
                actions[qsizetype(i)]->setText(item.label.shown());
                actions[qsizetype(i)]->setToolTip(
                    m_withoutPlugin.menuItems.count(item.id) ? withoutPluginText() : QString());
            }
        }
    }
    // Full labels may pass the desktop's edge again: the next layout decides anew.
    m_compactLabels = false;
    SizeButtonsToContent();
}

QSize CItemToolbar::contentSize(const OverlayButton& button) const
{
    const QFontMetrics metrics(button.font());
    const QString text = button.text();
    const int label = text.trimmed().isEmpty() ? 0 : kLabelGap + metrics.horizontalAdvance(text);
    const QSize picture = button.icon().isNull() ? QSize(0, 0) : button.iconSize();
    int width = 2 * kButtonPadding + picture.width() + label;
    if (button.menu())
        width += style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, &button);
    const int height = 2 * kButtonPadding + std::max(picture.height(), metrics.height());
    return {width, height};
}

void CItemToolbar::SizeButtonsToContent()
{
    for (const auto& [id, button] : m_buttons)
        button->resize(contentSize(*button));
}

void CItemToolbar::LayoutButtons()
{
    if (m_crossScreenMode)
        SizeButtonsToContent();
    std::map<int, QSize> sizes;
    for (const auto& [id, button] : m_buttons)
        sizes[id] = button->size();
    const ToolbarLayout layout = LayoutToolbarButtons(sizes, m_buttons.at(kProgramButton)->x(),
                                                      height(), m_crossScreenMode, desktopWidth());
    for (const auto& [id, rect] : layout.geometry)
        m_buttons.at(id)->setGeometry(rect);
    m_buttons.at(kProgramButton)->setVisible(!m_crossScreenMode);
    m_buttons.at(kProgramMenuButton)->setVisible(m_crossScreenMode);
    if (layout.passesScreenEdge && !m_compactLabels) {
        m_compactLabels = true;
        UseCompactLabels();
        return;
    }
    updateGeometry();
    update();
}

void CItemToolbar::UseCompactLabels()
{
    for (const auto& [id, button] : m_buttons)
        button->setText(kBlankLabel);
    SizeButtonsToContent();
    LayoutButtons();
    for (const ToolbarButton& row : ToolbarButtons()) {
        QString tip = row.label.shown();
        if (m_withoutPlugin.buttons.count(row.id))
            tip += u'\n' + withoutPluginText();
        m_buttons.at(row.id)->setToolTip(tip);
    }
}

QString CItemToolbar::withoutPluginText()
{
    return languageText(u"PluginNotInstalled");
}

void CItemToolbar::UpdateButtonState(int level)
{
    const CScreen* screen = m_tree.GetSelectedScreen();
    const bool ticked = screen && screen->CountSelectedPrograms() > 0;
    // The preview window, modal while a preview runs, has the Stop button: the toolbar's
    // buttons all stay off until it closes.
    const bool previewing = m_preview->running();
    for (auto [id, enabled] : ButtonStatesForLevel(previewing ? -1 : level, ticked)) {
        // Hooks of the main window: without its export dialog or its view these stay off.
        if (id == kExportButton)
            enabled = enabled && m_host.hasExportDialog();
        else if (id == kPreviewButton)
            enabled = enabled && m_host.programView();
        else if (m_withoutPlugin.buttons.count(id))
            enabled = false;
        m_buttons.at(id)->setEnabled(enabled);
    }
}

void CItemToolbar::EnableSendButton()
{
    m_buttons.at(kSendButton)->setEnabled(true);
}

void CItemToolbar::SetCrossScreenMode(bool on)
{
    m_crossScreenMode = on;
    m_compactLabels = false;
    LayoutButtons();
}

void CItemToolbar::SetApplicationLook(unsigned look)
{
    m_look = look;
    update();
}

QSize CItemToolbar::sizeHint() const
{
    int right = 0;
    int tallest = 0;
    for (const auto& [id, button] : m_buttons) {
        right = std::max(right, button->x() + button->width());
        tallest = std::max(tallest, button->height());
    }
    return {right + kFirstLeft, tallest + 2 * kStripMargin};
}

void CItemToolbar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintToolbarBackground(painter, rect(), ToolbarFillForLook(m_look));
}

void CItemToolbar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_compactLabels = false;
    LayoutButtons();
}

OverlayButton* CItemToolbar::button(int id) const
{
    const auto found = m_buttons.find(id);
    return found != m_buttons.end() ? found->second : nullptr;
}

QMenu* CItemToolbar::menu(int id) const
{
    const auto found = m_menus.find(id);
    return found != m_menus.end() ? found->second : nullptr;
}

// --- Commands ---

void CItemToolbar::runCommand(const ToolbarCommand& command)
{
    switch (command.kind) {
    case ToolbarCommand::AddProgram:
        return AddProgram(command.value);
    case ToolbarCommand::AddArea:
        return AddArea(command.value);
    case ToolbarCommand::Send:
        return OnSend();
    case ToolbarCommand::AdjustTime:
        return OnAdjustTime();
    case ToolbarCommand::Export:
        return OnExport();
    case ToolbarCommand::Preview:
        return OnPreview();
    case ToolbarCommand::ChooseSensor:
    case ToolbarCommand::None:
        return;
    }
}

void CItemToolbar::onMenuItem(const ToolbarMenuItem& item)
{
    if (item.command.kind == ToolbarCommand::ChooseSensor)
        OnTemperatureMenu(item.id);
    else
        runCommand(item.command);
}

void CItemToolbar::AddProgram(int crossGlobal)
{
    AddProgramToSelectedScreen(m_tree, this, crossGlobal);
}

void CItemToolbar::AddArea(int kind)
{
    AddAreaToSelection(m_tree, this, kind);
}

void CItemToolbar::OnTemperatureMenu(int item)
{
    const ToolbarButton* temperature = FindToolbarButton(kTemperatureMenuButton);
    const auto chosen = std::find_if(temperature->menu.begin(), temperature->menu.end(),
                                     [item](const ToolbarMenuItem& row) { return row.id == item; });
    if (chosen == temperature->menu.end())
        return;
    const int kind = chosen->command.value;
    if (m_runTips(SensorTipsFor(kind)))
        AddSensorAreaToSelection(m_tree, this, kind);
}

void CItemToolbar::OnSend()
{
    CommitActiveEditor(m_tree.document(), m_tree.GetSelectedIndices());
    SyncProgramChecksFromTree(m_tree);
    m_host.RunSendOperation(ItemToolbarHost::kSendProjectOperation, false);
}

void CItemToolbar::OnAdjustTime()
{
    m_host.RunSendOperation(ItemToolbarHost::kSetClockOperation, true);
}

void CItemToolbar::OnExport()
{
    if (!CheckExport(m_tree, this))
        return;
    CommitActiveEditor(m_tree.document(), m_tree.GetSelectedIndices());
    if (m_host.hasExportDialog())
        m_host.RunExportDialog();
}

void CItemToolbar::OnPreview()
{
    m_preview->OnPreview();
}

bool CItemToolbar::BuildProgramPreview()
{
    auto frame = std::make_shared<PreviewFrame>();
    if (!FillProgramPreview(m_tree, this, *frame, this))
        return false;
    m_programPreview = std::move(frame);
    return true;
}

bool CItemToolbar::BuildScreenPreview()
{
    return FillScreenPreview(m_tree, this, m_screenPreviews, this);
}

void CItemToolbar::ClearPreviews()
{
    m_programPreview.reset();
    m_screenPreviews.clear();
}
