#include "lxedit/editor/page_editor_dialog.h"

#include "lxedit/editor/rich_text_editor.h"
#include "plugin-api/libraries/editor_library.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

PageEditorDialog::PageEditorDialog(QWidget* parent, const EditorItemRecord& layout,
                                   const QString& languageName)
    : QDialog(parent)
{
    m_editor = new RichTextEditor(this);
    m_editor->relabel(languageName);
    m_editor->setColourType(layout.colorType);
    m_editor->setVerticalAlign(layout.verticalAlign);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    const EditorLanguage& language = m_editor->language();
    buttons->button(QDialogButtonBox::Ok)->setText(language.text(u"OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(language.text(u"Cancel"));
    setWindowTitle(language.text(u"EditorPageTitle"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->addWidget(m_editor, 1);
    layoutBox->addWidget(buttons);
    resize(640, 360);
}

void PageEditorDialog::setPage(const RichDocument& text, const QString& readProblemKey)
{
    m_editor->setDocument(text);
    m_editor->showProblem(readProblemKey);
}

RichDocument PageEditorDialog::page() const
{
    return m_editor->document();
}

bool PageEditorDialog::isModified() const
{
    return m_editor->isModified();
}

int PageEditorDialog::verticalAlign() const
{
    return m_editor->verticalAlign();
}
