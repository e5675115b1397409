#pragma once

// A line edit that shows a text the program sets but refuses typing: a key that would change the
// text leaves it as it was and puts the caret at its end. Its context menu is swallowed too, so
// nothing can be pasted.

#include <QLineEdit>

class CNoInputEdit : public QLineEdit
{
public:
    explicit CNoInputEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};
