#include "params/smart/smart_grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>

namespace {

const QColor kCellBackground(255, 255, 255);
const QColor kCurrentCell(90, 162, 0);
const QColor kGridLine(167, 167, 167);
const QColor kLabelEdge(146, 227, 241);
const QColor kHighlightedLabel(255, 0, 0);

// The strip ends a label cell one pixel short of its own width.
constexpr int kLabelWidth = kSmartColumnWidth;
// A Left move that lands under the strip scrolls the grid back by about one page.
constexpr int kScrollBackDistance = 960;

// The cells of the grid: white, the current cell of the selected row green, the point number
// centred inside grey edges. The row-label column is left to the strip.
class SmartCellDelegate : public QStyledItemDelegate
{
public:
    explicit SmartCellDelegate(CSmartListCtrl* grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        const QRect cell = option.rect;
        const bool current =
            m_grid->isRowHighlighted(index.row()) && index.column() == m_grid->currentCellColumn();
        painter->fillRect(cell, current ? kCurrentCell : kCellBackground);
        if (index.column() == 0)
            return;
        painter->setFont(option.font);
        painter->setPen(Qt::black);
        painter->drawText(cell, Qt::AlignCenter | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
        painter->setPen(QPen(kGridLine, 1));
        painter->drawRect(cell.adjusted(0, 0, -1, -1));
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return {kSmartColumnWidth, kSmartRowHeight};
    }

private:
    CSmartListCtrl* m_grid = nullptr;
};

// One item of the colour list: the item's background, a focus frame, and the colour bar in the
// middle three fifths. No text is drawn.
void drawColorBar(QPainter& painter, const QRect& rect, const QColor& colour, bool selected,
                  bool focused, const QPalette& palette)
{
    painter.fillRect(rect,
                     selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Base));
    if (focused) {
        painter.setPen(QPen(palette.color(QPalette::WindowText), 1, Qt::DotLine));
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    const int margin = rect.height() / 5;
    painter.fillRect(rect.adjusted(0, margin, 0, -margin), colour);
}

class ColorBarDelegate : public QStyledItemDelegate
{
public:
    explicit ColorBarDelegate(CSmartColorComboBox* combo)
        : QStyledItemDelegate(combo)
        , m_combo(combo)
    {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        drawColorBar(*painter, option.rect, m_combo->itemColor(index.row()),
                     option.state & QStyle::State_Selected, option.state & QStyle::State_HasFocus,
                     option.palette);
    }

private:
    CSmartColorComboBox* m_combo = nullptr;
};

} // namespace

// --- CSmartHeaderCtrl ---------------------------------------------------------------------------

CSmartHeaderCtrl::CSmartHeaderCtrl(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionResizeMode(QHeaderView::Fixed);
    setDefaultSectionSize(kSmartColumnWidth);
    setMinimumSectionSize(kSmartColumnWidth);
    setSectionsClickable(false);
    setHighlightSections(false);
}

void CSmartHeaderCtrl::mouseMoveEvent(QMouseEvent* event)
{
    // A drag over the header leaves traces in the owner-drawn grid: have it repaint.
    if (event->buttons() & Qt::LeftButton)
        postMessage(parentWidget(), kSmartCellClicked, 0, 0);
    QHeaderView::mouseMoveEvent(event);
}

// --- CSmartHeader -------------------------------------------------------------------------------

CSmartHeader::CSmartHeader(CSmartListCtrl* grid)
    : QWidget(grid)
    , m_grid(grid)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CSmartHeader::paintEvent(QPaintEvent*)
{
    // The labels are drawn afresh from the grid's rows on every paint, so scrolling never leaves
    // a stale label behind.
    QPainter painter(this);
    paintBackground(painter);
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        const QRect cell(0, m_grid->rowViewportPosition(row), kLabelWidth, m_grid->rowHeight(row));
        if (cell.bottom() >= 0 && cell.top() < height())
            paintRowLabel(painter, row, cell);
    }
}

void CSmartHeader::paintBackground(QPainter& painter) const
{
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setColorAt(0, QColor(250, 250, 250));
    gradient.setColorAt(1, QColor(231, 231, 231));
    painter.fillRect(rect(), gradient);
}

void CSmartHeader::paintRowLabel(QPainter& painter, int row, const QRect& cell) const
{
    const bool highlighted = m_grid->isRowHighlighted(row);
    QLinearGradient gradient(0, cell.top(), 0, cell.bottom());
    gradient.setColorAt(0, highlighted ? QColor(185, 234, 255, 150) : QColor(230, 230, 230));
    gradient.setColorAt(1, highlighted ? QColor(157, 225, 255, 150) : QColor(250, 250, 250));
    painter.fillRect(cell, gradient);

    QFont font = m_grid->font();
    font.setBold(highlighted);
    painter.setFont(font);
    painter.setPen(highlighted ? kHighlightedLabel : QColor(Qt::black));
    const QTableWidgetItem* label = m_grid->verticalHeaderItem(row);
    painter.drawText(cell, Qt::AlignCenter | Qt::TextSingleLine, label ? label->text() : QString());

    painter.setPen(QPen(kLabelEdge, 1));
    painter.drawLine(cell.topLeft(), cell.topRight());
    painter.drawLine(cell.bottomLeft(), cell.bottomRight());
    painter.drawLine(cell.topRight(), cell.bottomRight());
}

// --- CSmartListCtrl -----------------------------------------------------------------------------

CSmartListCtrl::CSmartListCtrl(QWidget* parent)
    : QTableWidget(parent)
    , MessageWindow(this)
    , m_headerCtrl(new CSmartHeaderCtrl(this))
{
    setHorizontalHeader(m_headerCtrl);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(kSmartRowHeight);
    verticalHeader()->setDefaultSectionSize(kSmartRowHeight);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setShowGrid(false);
    setItemDelegate(new SmartCellDelegate(this));
    onMessage(kSmartCellClicked, &CSmartListCtrl::OnRepaintRequest);
    connect(this, &QTableWidget::itemSelectionChanged, this, [this] {
        if (m_rowHeaderStrip)
            m_rowHeaderStrip->update();
    });
}

void CSmartListCtrl::Reset(int rows, int columns)
{
    clear();
    setRowCount(rows);
    setColumnCount(columns + 1);
    QStringList titles{QString()};
    for (int column = 1; column <= columns; ++column)
        titles << QString::number(column);
    setHorizontalHeaderLabels(titles);
    QStringList labels;
    for (int row = 1; row <= rows; ++row)
        labels << QString::number(row);
    setVerticalHeaderLabels(labels);
    for (int column = 0; column <= columns; ++column)
        setColumnWidth(column, kSmartColumnWidth);
    m_currentRow = -1;
    m_currentColumn = -1;
}

void CSmartListCtrl::CreateRowHeaderStrip()
{
    if (!m_rowHeaderStrip)
        m_rowHeaderStrip = new CSmartHeader(this);
    placeStrip();
    m_rowHeaderStrip->show();
}

QString CSmartListCtrl::cellText(int row, int column) const
{
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

void CSmartListCtrl::setCellText(int row, int column, const QString& text)
{
    QTableWidgetItem* cell = item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(row, column, cell);
    }
    cell->setText(text);
}

bool CSmartListCtrl::isRowHighlighted(int row) const
{
    return selectionModel() && selectionModel()->isRowSelected(row, QModelIndex());
}

void CSmartListCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QModelIndex hit = indexAt(event->position().toPoint());
        if (hit.isValid()) {
            m_currentRow = hit.row();
            m_currentColumn = hit.column();
            // Posted, so the parent handles the cell once this click has been handled.
            postMessage(parentWidget(), kSmartCellClicked, WPARAM(hit.row()), LPARAM(hit.column()));
            viewport()->update(QRect(0, rowViewportPosition(hit.row()), viewport()->width(),
                                     rowHeight(hit.row())));
        }
    }
    QTableWidget::mousePressEvent(event);
    if (m_rowHeaderStrip)
        m_rowHeaderStrip->update();
}

void CSmartListCtrl::keyPressEvent(QKeyEvent* event)
{
    const bool arrow = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right ||
                       event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    if (arrow && m_currentRow != -1 && m_currentColumn != -1) {
        // Every arrow key is taken here, also where the current cell cannot move.
        moveByArrowKey(event->key());
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void CSmartListCtrl::moveByArrowKey(int key)
{
    int row = m_currentRow;
    int column = m_currentColumn;
    if (key == Qt::Key_Left && column > 0)
        --column;
    else if (key == Qt::Key_Up && row > 0)
        --row;
    else if (key == Qt::Key_Right && column + 1 < columnCount())
        ++column;
    else if (key == Qt::Key_Down && row + 1 < rowCount())
        ++row;
    else
        return;
    clickCell(row, column);
    scrollSidewaysTo(key, visualRect(model()->index(row, column)));
}

// A cell reached with Left that lies under the row labels scrolls the grid back by about a page;
// one reached with Right beyond the right edge comes to lie just right of the labels. Only
// sideways: the row stays where the user sees it.
void CSmartListCtrl::scrollSidewaysTo(int key, const QRect& cell)
{
    int dx = 0;
    if (key == Qt::Key_Left && cell.left() < kLabelWidth)
        dx = cell.left() - kScrollBackDistance;
    else if (key == Qt::Key_Right && cell.right() >= viewport()->width())
        dx = cell.left() - kSmartStripWidth;
    if (dx != 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dx);
}

void CSmartListCtrl::clickCell(int row, int column)
{
    const QRect cell = visualRect(model()->index(row, column));
    const QPointF centre(cell.left() + cell.width() / 2, cell.top() + cell.height() / 2);
    const QPointF global = viewport()->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(viewport(), &release);
}

void CSmartListCtrl::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    placeStrip();
}

void CSmartListCtrl::scrollContentsBy(int dx, int dy)
{
    QTableWidget::scrollContentsBy(dx, dy);
    // The labels follow the rows up and down; sideways the strip stays where it is.
    if (dy != 0 && m_rowHeaderStrip)
        m_rowHeaderStrip->update();
}

void CSmartListCtrl::placeStrip()
{
    if (!m_rowHeaderStrip)
        return;
    const QRect view = viewport()->geometry();
    m_rowHeaderStrip->setGeometry(view.left(), view.top(), kSmartStripWidth, view.height());
}

LRESULT CSmartListCtrl::OnRepaintRequest(WPARAM, LPARAM)
{
    viewport()->update();
    if (m_rowHeaderStrip)
        m_rowHeaderStrip->update();
    return 0;
}

// --- CSmartColorComboBox ------------------------------------------------------------------------

CSmartColorComboBox::CSmartColorComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setItemDelegate(new ColorBarDelegate(this));
}

int CSmartColorComboBox::addColorItem(const QString& text, const QColor& colour,
                                      const QVariant& data)
{
    addItem(text, data);
    const int index = count() - 1;
    setItemColor(index, colour);
    return index;
}

void CSmartColorComboBox::setItemColor(int index, const QColor& colour)
{
    m_itemColors[index] = colour;
    update();
}

QColor CSmartColorComboBox::itemColor(int index) const
{
    const auto found = m_itemColors.find(index);
    return found == m_itemColors.end() ? QColor(Qt::black) : found->second;
}

void CSmartColorComboBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    drawColorBar(painter, field, itemColor(currentIndex()), hasFocus(), hasFocus(), palette());
}
