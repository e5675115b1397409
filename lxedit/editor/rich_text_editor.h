#pragma once

// The editor window the plug-ins embed: a row of formatting controls over a rich-text field. It
// edits the text of the record it is bound to, tells its parent window of every change
// (WM_EDITOR_NOTIFY) and writes the text back as RTF when the host stores it.

#include "lxedit/editor/editor_language.h"
#include "platform/threads/window_message.h"

#include <QImage>
#include <QWidget>

class QComboBox;
class QFontComboBox;
class QLabel;
class QTextCharFormat;
class QTextEdit;
class QToolButton;
struct EditorItemRecord;
struct RichDocument;

class RichTextEditor : public QWidget, public MessageWindow
{
    Q_OBJECT

public:
    explicit RichTextEditor(QWidget* parent);

    // Shows the record's text and remembers the record for store(); null unbinds.
    void bind(EditorItemRecord* record, bool show);
    // Writes the text (when the user changed it since bind), the vertical alignment and nothing
    // else into the bound record. An unchanged text keeps its bytes as they came, so that what
    // the reader could not understand is not lost.
    void store();

    void setDocument(const RichDocument& text);
    RichDocument document() const;
    // True once the user changed the text or its formats since setDocument or the last store.
    bool isModified() const;
    int verticalAlign() const;
    void setVerticalAlign(int align);
    // The screen's colour planes: the colour list offers only what the screen shows.
    void setColourType(int colorType);
    void relabel(const QString& languageName);

    // The texts of the language the editor shows.
    const EditorLanguage& language() const { return m_language; }

    // What went wrong reading the bound text, as its language key; empty when it read whole.
    const QString& readProblemKey() const { return m_readProblemKey; }
    // Shows that problem above the text (empty hides it).
    void showProblem(const QString& readProblemKey);

    QTextEdit* textField() const { return m_text; }
    QComboBox* colourList() const { return m_colour; }
    QComboBox* verticalAlignList() const { return m_verticalAlign; }

protected:
    bool event(QEvent* event) override;

private:
    void buildControls();
    void prepareFaceList();
    void showFace(const QTextCharFormat& format);
    void fillColourList();
    void showFormat(const QTextCharFormat& format);
    void showParagraph();
    void mergeFormat(const QTextCharFormat& format);
    void notifyChange();
    // Shows the text at its size on the screen at the canvas' `zoom`.
    void showAtZoom(int zoom);
    LRESULT OnSetLanguage(const WindowMessage& message);

    EditorLanguage m_language;
    EditorItemRecord* m_record = nullptr;
    QString m_readProblemKey;
    int m_colourType = 2;
    bool m_loading = false;
    bool m_faceListPrepared = false;
    // The device the text is laid out for: one point is `zoom` pixels, as on the canvas.
    QImage m_ledScale;

    QFontComboBox* m_face = nullptr;
    QComboBox* m_size = nullptr;
    QToolButton* m_bold = nullptr;
    QToolButton* m_italic = nullptr;
    QToolButton* m_underline = nullptr;
    QComboBox* m_colour = nullptr;
    QToolButton* m_alignLeft = nullptr;
    QToolButton* m_alignCentre = nullptr;
    QToolButton* m_alignRight = nullptr;
    QComboBox* m_lineSpacing = nullptr;
    QComboBox* m_verticalAlign = nullptr;
    QLabel* m_problem = nullptr;
    QTextEdit* m_text = nullptr;
};
