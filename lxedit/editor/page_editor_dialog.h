#pragma once

// The page editor: the editor window in a dialog of its own, for a page file that the host
// names instead of a text it embeds.

#include "lxedit/rtf/rich_document.h"

#include <QDialog>

#include <optional>

class RichTextEditor;
struct EditorItemRecord;

class PageEditorDialog : public QDialog
{
    Q_OBJECT

public:
    // `layout` gives the screen's colours, the line mode and the vertical alignment shown.
    PageEditorDialog(QWidget* parent, const EditorItemRecord& layout, const QString& languageName);

    void setPage(const RichDocument& text, const QString& readProblemKey);
    RichDocument page() const;
    // True when the user changed the page's text or formats.
    bool isModified() const;
    int verticalAlign() const;
    RichTextEditor* editor() const { return m_editor; }

private:
    RichTextEditor* m_editor = nullptr;
};
