#pragma once

// The header of a checked list: its first column shows a check box that mirrors the rows' boxes.
// A click on that column toggles it and sets every row's box to match; the list tells the
// header when the rows' boxes change (SetChecked). Other columns behave as usual.

#include <QHeaderView>

class QTreeWidget;

class CCheckedListHeader : public QHeaderView
{
public:
    // The header of `list`; the list takes it with setHeader().
    explicit CCheckedListHeader(QTreeWidget* list);

    bool isChecked() const { return m_checked; }
    void SetChecked(bool checked);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    void OnItemClick(int section);
    // The first section as usual, its label moved `indent` pixels in from the section's left.
    void paintSectionPast(QPainter* painter, const QRect& rect, int indent) const;

    QTreeWidget* m_list = nullptr;
    bool m_checked = false;
};
