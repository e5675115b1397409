#pragma once

// A line edit that shows a text the program sets but refuses typing: a key, an input method's
// commit or a middle-click paste that would change the text leaves it as it was and puts the
// caret at its end. Its context menu is swallowed too, so nothing can be pasted from it.

#include <QLineEdit>

#include <functional>

class CReadOnlyEdit : public QLineEdit
{
public:
    explicit CReadOnlyEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Runs the line edit's own `handle` and puts back the text it changed.
    void keepTextThrough(const std::function<void()>& handle);
};
