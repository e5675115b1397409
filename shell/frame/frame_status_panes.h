#pragma once

// FrameStatusPanes: the main frame's four status panes: 0 how the selected screen is connected,
// 1 the progress of a transfer, 2 the operation text, 3 the maker's notices. The status bar
// owns the widgets; this only builds and fills them.

#include <QColor>
#include <QString>

#include <array>
#include <optional>

class QLabel;
class QProgressBar;
class QStatusBar;
class QWidget;

class FrameStatusPanes
{
public:
    static constexpr int kCount = 4;
    static constexpr std::array<int, kCount> kWidths = {200, 100, 400, 10000};

    explicit FrameStatusPanes(QStatusBar& bar);

    // The pane of that index (0..3); null for another.
    QWidget* pane(int index) const;
    // The text of a pane that shows one; empty for the progress pane.
    QString paneText(int index) const;
    QProgressBar* progress() const { return m_progress; }
    // Pane 0 widens for a text longer than its own width; a text too long even for twice that is
    // cut, whole in the pane's tooltip.
    void SetConnectionText(const QString& text);
    // Pane 2; without a colour the pane keeps the one it has.
    void SetOperationText(const QString& text, std::optional<QColor> colour);
    void SetNoticeText(const QString& text);

private:
    QLabel* m_connection = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_operation = nullptr;
    QLabel* m_notice = nullptr;
};
