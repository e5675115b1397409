#include "controls/lists/checked_list_header.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>
#include <QTreeWidget>

#include <algorithm>

namespace {

constexpr int kBoxMargin = 3;

} // namespace

CCheckedListHeader::CCheckedListHeader(QTreeWidget* list)
    : QHeaderView(Qt::Horizontal, list)
    , m_list(list)
{
    setSectionsClickable(true);
    connect(this, &QHeaderView::sectionClicked, this,
            [this](int section) { OnItemClick(section); });
}

void CCheckedListHeader::SetChecked(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    viewport()->update();
}

void CCheckedListHeader::OnItemClick(int section)
{
    if (section != 0)
        return;
    SetChecked(!m_checked);
    const Qt::CheckState state = m_checked ? Qt::Checked : Qt::Unchecked;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row)
        m_list->topLevelItem(row)->setCheckState(0, state);
}

void CCheckedListHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (logicalIndex != 0) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    const QSize boxSize(style()->pixelMetric(QStyle::PM_IndicatorWidth),
                        style()->pixelMetric(QStyle::PM_IndicatorHeight));
    painter->save();
    paintSectionPast(painter, rect, kBoxMargin + boxSize.width() + kBoxMargin);
    painter->restore();

    QStyleOptionButton box;
    box.rect =
        QRect(QPoint(rect.left() + kBoxMargin, rect.center().y() - boxSize.height() / 2), boxSize);
    box.state = QStyle::State_Enabled | (m_checked ? QStyle::State_On : QStyle::State_Off);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, this);
}

void CCheckedListHeader::paintSectionPast(QPainter* painter, const QRect& rect, int indent) const
{
    QStyleOptionHeaderV2 section;
    initStyleOption(&section);
    initStyleOptionForIndex(&section, 0);
    section.rect = rect;
    style()->drawControl(QStyle::CE_HeaderSection, &section, painter, this);
    // The label starts where the box ends, as a label after a row's own check box does.
    QStyleOptionHeaderV2 label = section;
    label.rect = style()->subElementRect(QStyle::SE_HeaderLabel, &section, this);
    label.rect.setLeft(std::max(label.rect.left(), rect.left() + indent));
    style()->drawControl(QStyle::CE_HeaderLabel, &label, painter, this);
}
