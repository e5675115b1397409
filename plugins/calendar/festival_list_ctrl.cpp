#include "plugins/calendar/festival_list_ctrl.h"

#include "controls/lists/checked_list_header.h"
#include "controls/lists/colour_combo_box.h"
#include "plugin-api/language_texts.h"
#include "plugins/calendar/festival_list.h"
#include "plugins/item_frame/drawing/clock_colors.h"
#include "plugins/item_frame/editor/clock_colour_list.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int kColumnWidth = 60;
constexpr int kTextIndent = 5;
constexpr int kTickBoxLeft = 5;
constexpr int kTickBoxRight = 17;
constexpr int kNumberPastBox = 10;
constexpr int kSwatchMargin = 3;
constexpr qreal kSwatchCorner = 5;
constexpr int kMaxNameLength = 100;
constexpr int kColourListHeight = 100;
const QColor kSelectedBack(0x5A, 0xA2, 0x00);
const QColor kGridLine(0xD0, 0xD0, 0xD0);

// The words the codes of the type and day type columns show.
struct CodeWords
{
    QString builtIn;
    QString own;
    QString lunar;
    QString gregorian;
};

QStringList cellTexts(const FestivalRecord& festival)
{
    return {QString::number(festival.number), QString::number(festival.type),
            FestivalName(festival),           QString::number(festival.dayType),
            QString::number(festival.month),  QString::number(festival.day),
            QString::number(festival.colour)};
}

FestivalRecord festivalOfCells(const QTreeWidgetItem& item)
{
    FestivalRecord festival;
    festival.number = item.text(FestivalListView::kNumberColumn).toInt();
    festival.type = item.text(FestivalListView::kTypeColumn).toInt();
    SetFestivalName(festival, item.text(FestivalListView::kNameColumn));
    festival.dayType = item.text(FestivalListView::kDayTypeColumn).toInt();
    festival.month = item.text(FestivalListView::kMonthColumn).toInt();
    festival.day = item.text(FestivalListView::kDayColumn).toInt();
    festival.colour = item.text(FestivalListView::kColourColumn).toInt();
    return festival;
}

void drawTickBox(QPainter& painter, const QRect& cell, bool ticked)
{
    const int side = kTickBoxRight - kTickBoxLeft;
    const QRect box(cell.left() + kTickBoxLeft, cell.center().y() - side / 2, side, side);
    painter.fillRect(box, Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    if (!ticked)
        return;
    painter.setPen(QPen(Qt::black, 2));
    const QPointF tick[] = {{box.left() + 2.5, box.center().y() + 0.5},
                            {box.left() + 5.0, box.bottom() - 2.5},
                            {box.right() - 2.0, box.top() + 2.5}};
    painter.drawPolyline(tick, 3);
}

// A rounded swatch of the colour, lit along its upper edge and shaded along its lower one.
void drawSwatch(QPainter& painter, const QRect& cell, int colour)
{
    const QRectF swatch =
        QRectF(cell).adjusted(kSwatchMargin, kSwatchMargin, -kSwatchMargin, -kSwatchMargin);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    painter.setBrush(QColor(item_frame::colorOfIndex(colour)));
    painter.drawRoundedRect(swatch, kSwatchCorner, kSwatchCorner);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 160), 1));
    painter.drawRoundedRect(swatch.adjusted(1, 1, -1, -1), kSwatchCorner - 1, kSwatchCorner - 1);
}

// Draws every cell of a row itself: the tick box and number, the codes as words, the colour as a
// swatch. Ticks change only through the list's own click handling.
class FestivalRowDelegate : public QStyledItemDelegate
{
public:
    FestivalRowDelegate(CodeWords words, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_words(std::move(words))
    {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->fillRect(option.rect, selected ? kSelectedBack : QColor(Qt::white));
        painter->setPen(kGridLine);
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->setPen(selected ? Qt::white : Qt::black);
        paintCell(*painter, option.rect, index);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), FestivalListView::kRowHeight};
    }

    bool editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&,
                     const QModelIndex&) override
    {
        return false;
    }

private:
    void paintCell(QPainter& painter, const QRect& cell, const QModelIndex& index) const
    {
        const QString text = index.data().toString();
        switch (index.column()) {
        case FestivalListView::kNumberColumn: {
            const QPen textPen = painter.pen();
            drawTickBox(painter, cell, index.data(Qt::CheckStateRole).toInt() == Qt::Checked);
            painter.setPen(textPen);
            drawText(painter, cell, kTickBoxRight + kNumberPastBox, text);
            break;
        }
        case FestivalListView::kTypeColumn:
            drawText(painter, cell, kTextIndent, text == u"0" ? m_words.builtIn : m_words.own);
            break;
        case FestivalListView::kDayTypeColumn:
            drawText(painter, cell, kTextIndent, text == u"0" ? m_words.lunar : m_words.gregorian);
            break;
        case FestivalListView::kColourColumn:
            drawSwatch(painter, cell, text.toInt());
            break;
        default:
            drawText(painter, cell, kTextIndent, text);
        }
    }

    static void drawText(QPainter& painter, const QRect& cell, int indent, const QString& text)
    {
        painter.drawText(cell.adjusted(indent, 0, 0, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }

    CodeWords m_words;
};

} // namespace

CCheckListCtrl::CCheckListCtrl(QWidget* parent)
    : CCheckedList(parent)
{
    InitHeader();
}

int CCheckListCtrl::HeaderImage() const
{
    return checkHeader()->isChecked() ? 2 : 1;
}

void CCheckListCtrl::RefreshHeaderImage()
{
    bool allTicked = true;
    for (int row = 0; row < topLevelItemCount() && allTicked; ++row)
        allTicked = topLevelItem(row)->checkState(0) == Qt::Checked;
    checkHeader()->SetChecked(allTicked);
}

FestivalListView::FestivalListView(const LanguageTexts& texts, int colourType, QWidget* parent)
    : CCheckListCtrl(parent)
    , m_texts(texts)
    , m_colourType(colourType)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformRowHeights(true);
    setItemDelegate(new FestivalRowDelegate({texts.GetText(u"Default"), texts.GetText(u"Custom"),
                                             texts.GetText(u"Nongli"), texts.GetText(u"Yangli")},
                                            this));
    setHeaderLabels({QStringLiteral("NO."), texts.GetText(u"JieriType"),
                     texts.GetText(u"JieriName"), texts.GetText(u"DayType"),
                     texts.GetText(u"Month"), texts.GetText(u"Day2"), texts.GetText(u"Color")});
    for (int column = 0; column < kColumnCount; ++column)
        header()->resizeSection(column, kColumnWidth);
    connect(header(), &QHeaderView::sectionResized, this, [this] { placeEditors(); });
    createEditors();
    connectEditors();
}

void FestivalListView::createEditors()
{
    m_nameEdit = new QLineEdit(viewport());
    m_nameEdit->setMaxLength(kMaxNameLength);
    m_nameEdit->installEventFilter(this);
    m_dayTypeList = new QComboBox(viewport());
    m_dayTypeList->addItems({m_texts.GetText(u"Nongli"), m_texts.GetText(u"Yangli")});
    m_monthList = new QComboBox(viewport());
    m_dayList = new QComboBox(viewport());
    for (int month = 1; month <= 12; ++month)
        m_monthList->addItem(QString::number(month));
    for (int day = 1; day <= 31; ++day)
        m_dayList->addItem(QString::number(day));
    m_colourList = item_frame::newClockColourList(viewport());
    m_colourList->setMaxVisibleItems(kColourListHeight / kRowHeight);
    for (QWidget* editor : ownRowEditors())
        editor->resize(10, 10);
    m_colourList->resize(10, 10);
    hideOwnRowEditors();
    m_colourList->hide();
}

void FestivalListView::connectEditors()
{
    connect(m_nameEdit, &QLineEdit::editingFinished, this, [this] { CommitName(); });
    connect(m_dayTypeList, &QComboBox::activated, this,
            [this](int position) { writeCell(kDayTypeColumn, position, true); });
    connect(m_monthList, &QComboBox::activated, this,
            [this](int position) { writeCell(kMonthColumn, position + 1, true); });
    connect(m_dayList, &QComboBox::activated, this,
            [this](int position) { writeCell(kDayColumn, position + 1, true); });
    connect(m_colourList, &QComboBox::activated, this,
            [this](int position) { writeCell(kColourColumn, position, false); });
}

void FestivalListView::SetRows(std::span<const FestivalRow> rows)
{
    m_currentRow = -1;
    hideOwnRowEditors();
    m_colourList->hide();
    clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(rows.size()));
    for (const FestivalRow& row : rows) {
        FestivalRecord shown = row.record;
        shown.colour = ShownFestivalColour(shown.colour, m_colourType);
        auto* item = new QTreeWidgetItem(cellTexts(shown));
        item->setCheckState(kNumberColumn, row.ticked ? Qt::Checked : Qt::Unchecked);
        items.append(item);
    }
    addTopLevelItems(items);
    RefreshHeaderImage();
}

std::vector<FestivalRow> FestivalListView::Rows() const
{
    std::vector<FestivalRow> rows;
    rows.reserve(std::size_t(topLevelItemCount()));
    for (int row = 0; row < topLevelItemCount(); ++row) {
        const QTreeWidgetItem& item = *topLevelItem(row);
        rows.push_back({festivalOfCells(item), item.checkState(kNumberColumn) == Qt::Checked});
    }
    return rows;
}

std::vector<int> FestivalListView::SelectedRows() const
{
    std::vector<int> rows;
    for (int row = 0; row < topLevelItemCount(); ++row) {
        if (topLevelItem(row)->isSelected())
            rows.push_back(row);
    }
    return rows;
}

void FestivalListView::ClickRow(int row)
{
    QTreeWidgetItem* item = topLevelItem(row);
    if (item == nullptr)
        return;
    setCurrentItem(item);
    m_currentRow = row;
    showEditors();
}

void FestivalListView::CommitName()
{
    // Only what the user typed: the edit holds at most 100 characters of a longer stored name.
    if (!currentIsOwn() || !m_nameEdit->isModified())
        return;
    topLevelItem(m_currentRow)->setText(kNameColumn, m_nameEdit->text());
    m_nameEdit->setModified(false);
}

void FestivalListView::mousePressEvent(QMouseEvent* event)
{
    CCheckListCtrl::mousePressEvent(event);
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    if (item == nullptr)
        return;
    ClickRow(indexOfTopLevelItem(item));
    if (columnAt(event->position().toPoint().x()) == kNumberColumn) {
        const bool ticked = item->checkState(kNumberColumn) == Qt::Checked;
        item->setCheckState(kNumberColumn, ticked ? Qt::Unchecked : Qt::Checked);
    }
}

void FestivalListView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        moveCurrent(event->key() == Qt::Key_Up ? -1 : 1);
        event->accept();
        return;
    }
    CCheckListCtrl::keyPressEvent(event);
}

void FestivalListView::scrollContentsBy(int dx, int dy)
{
    CCheckListCtrl::scrollContentsBy(dx, dy);
    placeEditors();
}

bool FestivalListView::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the name for anything but the row's other editors puts the row's editors away;
    // the colour list stays, as it serves every row.
    if (watched == m_nameEdit && event->type() == QEvent::FocusOut) {
        QWidget* next = QApplication::focusWidget();
        if (next != m_dayTypeList && next != m_monthList && next != m_dayList) {
            CommitName();
            hideOwnRowEditors();
        }
    }
    return CCheckListCtrl::eventFilter(watched, event);
}

bool FestivalListView::currentIsOwn() const
{
    const QTreeWidgetItem* item = topLevelItem(m_currentRow);
    return item != nullptr && item->text(kTypeColumn).toInt() == std::int32_t(FestivalKind::Own);
}

void FestivalListView::writeCell(int column, int value, bool ownRowsOnly)
{
    QTreeWidgetItem* item = topLevelItem(m_currentRow);
    if (item == nullptr || (ownRowsOnly && !currentIsOwn()))
        return;
    item->setText(column, QString::number(value));
}

void FestivalListView::showEditors()
{
    const QTreeWidgetItem& item = *topLevelItem(m_currentRow);
    item_frame::fillClockColourList(m_colourList, item.text(kColourColumn).toInt(), m_colourType,
                                    m_texts);
    m_colourList->show();
    if (currentIsOwn()) {
        m_nameEdit->setText(item.text(kNameColumn));
        m_dayTypeList->setCurrentIndex(item.text(kDayTypeColumn).toInt());
        m_monthList->setCurrentIndex(m_monthList->findText(item.text(kMonthColumn)));
        m_dayList->setCurrentIndex(m_dayList->findText(item.text(kDayColumn)));
        for (QWidget* editor : ownRowEditors())
            editor->show();
    } else {
        hideOwnRowEditors();
    }
    placeEditors();
}

void FestivalListView::hideOwnRowEditors()
{
    for (QWidget* editor : ownRowEditors())
        editor->hide();
}

std::array<QWidget*, 4> FestivalListView::ownRowEditors() const
{
    return {m_nameEdit, m_dayTypeList, m_monthList, m_dayList};
}

void FestivalListView::placeEditors()
{
    if (topLevelItem(m_currentRow) == nullptr)
        return;
    placeOver(m_nameEdit, kNameColumn);
    placeOver(m_dayTypeList, kDayTypeColumn);
    placeOver(m_monthList, kMonthColumn);
    placeOver(m_dayList, kDayColumn);
    placeOver(m_colourList, kColourColumn);
}

void FestivalListView::placeOver(QWidget* editor, int column)
{
    const QRect row = visualItemRect(topLevelItem(m_currentRow));
    editor->setGeometry(header()->sectionViewportPosition(column), row.top(),
                        header()->sectionSize(column), row.height());
}

void FestivalListView::moveCurrent(int step)
{
    const int next = m_currentRow + step;
    if (m_currentRow < 0 || next < 0 || next >= topLevelItemCount())
        return;
    ClickRow(next);
    scrollToItem(topLevelItem(next));
}
