#include "editor/canvas/canvas_toolbar.h"

#include "controls/buttons/push_button.h"
#include "editor/canvas/canvas_toolbar_actions.h"
#include "editor/canvas/canvas_toolbar_target.h"
#include "model/area/region.h"
#include "model/settings/language_table.h"
#include "model/settings/system_settings.h"
#include "platform/app_folders.h"
#include "plugin-api/item/area_kind.h"

#include <QCheckBox>
#include <QLabel>
#include <QPixmap>

#include <array>

namespace {

struct ButtonRow
{
    int id;
    int picture;             // images/canvas/<picture>.png in the program folder
    const char16_t* toolTip; // language key
};

// The buttons in the order of the strip; the page display stands after the previous-page button.
constexpr std::array<ButtonRow, 10> kButtonRows{{
    {CCanvasToolbar::kZoomInButton, 755, u"mZoom"},
    {CCanvasToolbar::kZoomOutButton, 756, u"mNarrow"},
    {CCanvasToolbar::kAreaLeftButton, 736, u"AreaLeft"},
    {CCanvasToolbar::kAreaRightButton, 737, u"AreaRight"},
    {CCanvasToolbar::kAreaUpButton, 753, u"AreaUp"},
    {CCanvasToolbar::kAreaDownButton, 739, u"AreaDown"},
    {CCanvasToolbar::kAreaMaximiseButton, 745, u"AreaMaximize"},
    {CCanvasToolbar::kPreviousPageButton, 742, u"PreviousPage"},
    {CCanvasToolbar::kNextPageButton, 744, u"NextPage"},
    {CCanvasToolbar::kScreenCenteredButton, 831, u"ScreenCentered"},
}};

// The strip's height, and where the first button stands in it.
constexpr int kStripHeight = 30;
constexpr int kFirstLeft = 2;
// Wide enough for "999/999", so that the controls to its right keep their places.
constexpr QStringView kWidestPage = u"999/999";
constexpr int kPageDisplayPadding = 8;

QString pageText(int page, int count)
{
    return QString::number(page) + u'/' + QString::number(count);
}

// The button's picture, when the program folder has it; without it the button keeps its tooltip
// only. The button is sized to what it shows.
void setButtonPicture(CPushButton* button, int picture)
{
    const QPixmap pixmap(GetAppDirectory() + QStringLiteral("/images/canvas/") +
                         QString::number(picture) + QStringLiteral(".png"));
    if (!pixmap.isNull()) {
        button->setIcon(pixmap);
        button->setIconSize(pixmap.size());
    }
    button->setFixedSize(button->sizeHint());
}

// `own` to the right of `left`, without a gap, centred on it vertically.
QRect placeRightOf(const QRect& left, QSize own)
{
    return QRect(QPoint(left.x() + left.width(), left.y() + (left.height() - own.height()) / 2),
                 own);
}

} // namespace

CCanvasToolbar::CCanvasToolbar(CProjectDocument& document, CanvasToolbarTarget& target,
                               QWidget* parent)
    : QWidget(parent)
    , m_document(document)
    , m_target(target)
{
    setObjectName(QStringLiteral("CanvasToolBar"));
    createControls();
    UpdateLanguageTexts();
    RefreshPullThreshold();
}

void CCanvasToolbar::createControls()
{
    for (const ButtonRow& row : kButtonRows) {
        auto* button = new CPushButton(this);
        button->setObjectName(QString::fromUtf16(row.toolTip));
        button->setFlat(true);
        button->setFocusPolicy(Qt::NoFocus);
        setButtonPicture(button, row.picture);
        connectButton(button, row.id);
        m_buttons.push_back(button);
        m_controls.push_back(button);
        if (row.id == kPreviousPageButton)
            m_controls.push_back(createPageDisplay());
    }
    m_pullThreshold = new QCheckBox(this);
    m_pullThreshold->setObjectName(QStringLiteral("PullThreshold"));
    m_pullThreshold->setFocusPolicy(Qt::NoFocus);
    // Only the user's click writes the setting; RefreshPullThreshold does not.
    connect(m_pullThreshold, &QCheckBox::clicked, this, [this](bool on) {
        const FileWriteResult saved = OnPullThreshold(on);
        // The setting holds in memory all the same; the main window writes it again on closing
        // and tells the user when that fails too.
        if (!saved)
            qWarning("The snapping setting was not saved: %s", qPrintable(saved.error));
    });
    m_controls.push_back(m_pullThreshold);
}

QLabel* CCanvasToolbar::createPageDisplay()
{
    m_pageDisplay = new QLabel(pageText(0, 0), this);
    m_pageDisplay->setObjectName(QStringLiteral("PageDisplay"));
    m_pageDisplay->setAlignment(Qt::AlignCenter);
    const int width = m_pageDisplay->fontMetrics().horizontalAdvance(kWidestPage.toString()) +
                      kPageDisplayPadding;
    m_pageDisplay->setFixedSize(width, m_pageDisplay->sizeHint().height());
    return m_pageDisplay;
}

void CCanvasToolbar::connectButton(CPushButton* button, int id)
{
    const auto onClick = [this, id] {
        switch (id) {
        case kZoomInButton:
            return Zoom(true);
        case kZoomOutButton:
            return Zoom(false);
        case kAreaLeftButton:
            return AlignArea(kAlignLeft);
        case kAreaRightButton:
            return AlignArea(kAlignRight);
        case kAreaUpButton:
            return AlignArea(kAlignUp);
        case kAreaDownButton:
            return AlignArea(kAlignDown);
        case kAreaMaximiseButton:
            return AlignArea(kAlignMaximise);
        case kPreviousPageButton:
            return OnPreviousPage();
        case kNextPageButton:
            return OnNextPage();
        case kScreenCenteredButton:
            return OnScreenCentered();
        default:
            return;
        }
    };
    connect(button, &CPushButton::clicked, this, onClick);
}

void CCanvasToolbar::UpdateLanguageTexts()
{
    for (size_t i = 0; i < kButtonRows.size(); ++i)
        m_buttons[i]->setToolTip(languageText(QStringView(kButtonRows[i].toolTip)));
    m_pullThreshold->setText(languageText(u"PullThreshold"));
    m_pullThreshold->adjustSize();
    LayoutControls();
}

void CCanvasToolbar::LayoutControls()
{
    QWidget* first = m_controls.front();
    first->move(kFirstLeft, (kStripHeight - first->height()) / 2);
    for (size_t i = 1; i < m_controls.size(); ++i) {
        QWidget* control = m_controls[i];
        control->setGeometry(placeRightOf(m_controls[i - 1]->geometry(), control->size()));
    }
    updateGeometry();
}

QSize CCanvasToolbar::sizeHint() const
{
    return {m_controls.back()->geometry().right() + 1 + kFirstLeft, kStripHeight};
}

CPushButton* CCanvasToolbar::button(int id) const
{
    for (size_t i = 0; i < kButtonRows.size(); ++i) {
        if (kButtonRows[i].id == id)
            return m_buttons[i];
    }
    return nullptr;
}

void CCanvasToolbar::EnableButtons(bool enable)
{
    for (size_t i = 0; i < kButtonRows.size(); ++i) {
        if (kButtonRows[i].id != kScreenCenteredButton)
            m_buttons[i]->setEnabled(enable);
    }
}

void CCanvasToolbar::RefreshPullThreshold()
{
    m_pullThreshold->setChecked(theSystemSettings().usePullThreshold);
}

void CCanvasToolbar::Zoom(bool in)
{
    if (m_target.previewRunning())
        return;
    if (ZoomScreen(m_document, m_target.selection(), in))
        m_target.ResizeToScreen();
}

void CCanvasToolbar::AlignArea(int direction)
{
    if (m_target.previewRunning())
        return;
    if (::AlignArea(m_document, m_target.selection(), direction))
        m_target.UpdateCanvas();
}

void CCanvasToolbar::OnNextPage()
{
    if (m_target.previewRunning())
        return;
    const ItemIndex selection = m_target.selection();
    if (const std::optional<PageShown> shown = NextPage(m_document, selection)) {
        redrawAfterPageChange(*SelectedArea(m_document, selection));
        ShowPage(shown->page, shown->count);
    }
}

void CCanvasToolbar::OnPreviousPage()
{
    if (m_target.previewRunning())
        return;
    const ItemIndex selection = m_target.selection();
    if (const std::optional<PageShown> shown = PreviousPage(m_document, selection)) {
        redrawAfterPageChange(*SelectedArea(m_document, selection));
        ShowPage(shown->page, shown->count);
    }
}

// The area's picture is drawn anew for the new page. A multi-colour text area is drawn by its
// plug-in page by page: only its own rectangle changes. Other kinds show their pages through the
// whole canvas.
void CCanvasToolbar::redrawAfterPageChange(CRegion& area)
{
    m_target.RedrawArea(area);
    if (area.kind() != kColorTextArea)
        m_target.UpdateCanvas();
}

void CCanvasToolbar::ShowPage(int page, int count)
{
    m_pageDisplay->setText(pageText(page, count));
    if (CRegion* area = SelectedArea(m_document, m_target.selection())) {
        area->SetCurrentPage(page);
        area->SetPageCount(count);
    }
}

void CCanvasToolbar::ShowAreaPage(const CRegion* area)
{
    m_pageDisplay->setText(area ? pageText(area->GetCurrentPage(), area->GetPageCount())
                                : pageText(0, 0));
}

void CCanvasToolbar::OnScreenCentered()
{
    m_target.postFrameCommand(kCenterCanvasCommand);
}

FileWriteResult CCanvasToolbar::OnPullThreshold(bool on)
{
    SystemSettings& settings = theSystemSettings();
    settings.usePullThreshold = on;
    return SaveSystemSettings(settings);
}
