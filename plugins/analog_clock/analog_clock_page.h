#pragma once

// AnalogClockPage: the analog clock's page in the program's property pane. It edits the bound
// DialItemParams in place: every accepted change goes into the record at once, so that the send
// data and the preview always see the current settings. The checks, ranges and lists are those
// of analog_clock_form.h; this window only shows the record and passes the user's input on.
//
// The records (item, display, context) belong to the program and are bound with LoadItem. The
// window keeps the border words that the border plug-in's editor works on and copies them back
// into the record. Its "Editor" button edits the background's page file in the editor library
// (the plug-in's one binding, shared with its buffer entries, so that the background pixels are
// allocated and freed by the same library) and stores the rendered page as the record's
// background pixels. It tells its notify window (the canvas, which draws the area again) of area
// changes (WM_EDITOR_RECTCHANGED), background changes (WM_EDITOR_NOTIFY) and every other change
// it stores (WM_ITEM_CHANGED).
//
// Each control's object name is its control number ("5002" the width box), so that a test finds
// it; the note that the date and week day find no room clear of the dial is "textsOverDial".
//
// The controls are built and connected in analog_clock_page_layout.cpp.

#include "plugin-api/item/item_params_clock.h"
#include "plugins/analog_clock/analog_clock_background.h"
#include "plugins/analog_clock/analog_clock_form.h"
#include "plugins/item_frame/editor/item_editor_page.h"

#include <QStringList>

namespace item_frame {
class EditorLibraryBinding;
class PendingEntriesList;
} // namespace item_frame

class CColourComboBox;
class MenuButtonFrame;
class LanguageTexts;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

class AnalogClockPage : public item_frame::ItemEditorPage<DialItemParams>
{
public:
    // `faces` are the installed font faces the face list chooses from; `library` is the plug-in's
    // binding of the editor library, which the window loads.
    AnalogClockPage(QWidget* parent, QWidget* notify, const QStringList& faces,
                    item_frame::EditorLibraryBinding& library);

    // Binds the records (all null unbinds) and shows the item.
    void LoadItem(DialItemParams* params, RegionDisplayInfo* display, RegionContext* context);
    // Completes the border words of the bound record; returns 0.
    int StoreItem();
    // The smallest x offsets of the texts, as the last preview of `rendered` laid them out; they
    // hold while `rendered` is the bound item.
    void SetTextLimits(const DialItemParams* rendered, const analog_clock::TextLimits& limits);

private:
    struct OffsetControls
    {
        QLabel* label = nullptr;
        QSpinBox* x = nullptr;
        QSpinBox* y = nullptr;
    };

    void createControls();
    QGroupBox* createClockGroup();
    QGroupBox* createFontGroup();
    QGroupBox* createBackgroundGroup();
    QWidget* createTextRow(QComboBox* list, OffsetControls& offsets, analog_clock::Offset x,
                           analog_clock::Offset y, const int buttonIds[4]);
    QToolButton* stepButton(int id, Qt::ArrowType arrow, analog_clock::Offset offset, int delta);
    QSpinBox* offsetSpin(int id, analog_clock::Offset offset);
    void connectRecordControls();
    static void setSpinQuietly(QSpinBox* spin, int value);
    void applyTexts();
    void FillControls();
    void fillColourBox(CColourComboBox* box, int stored);
    void showSelectedText();
    void showStyle();
    void showOffsets();
    void enableTextControls();
    // The note under the texts: shown while the bound item's shown texts, at their widest, cross
    // the dial and the face has no room for them clear of it.
    void showTextRoom();
    // After a change that decides the texts' room (ticking a text, the area's size, a font, the
    // dial's size), moves shown texts that cross the dial clear of it where the face has room,
    // shows the new offsets and the note as showTextRoom does; true when it moved them. A typed or
    // stepped offset stays as it is.
    bool moveTextsClearOfDial();
    // The year the bound item's clock shows now.
    int shownYear() const;
    void reloadRectangle() override;
    void showBorderPicture() override;
    analog_clock::TextLimits textLimits() const;

    // The record's border words and the binding's (see analog_clock_form.h).
    void bindBorderWords();
    void borderFromRecord();
    void borderToRecord();

    void OnSizeCommitted(QLineEdit* edit, bool horizontal) override;
    void OnFontSizeTyped(const QString& text);
    void OnFontSizeCommitted();
    void OnOffsetStep(analog_clock::Offset offset, int delta);
    void OnOffsetTyped(QSpinBox* spin, analog_clock::Offset offset, int value);
    void OnBorderChecked(bool on) override;
    void OnBorderButton() override;
    void OnEditorButton();
    LRESULT OnRectChanged(WPARAM, LPARAM) override;
    LRESULT OnLanguageChanged(const WindowMessage& message);
    LRESULT OnBorderChanged(WPARAM, LPARAM) override;
    LRESULT OnEditorNotify(WPARAM wParam, LPARAM lParam);

    ItemMagicBorder m_borderWords;
    // The rectangle the controls last showed from the record.
    ItemRect m_shownRect;
    DialBackgroundPage m_background;
    const DialItemParams* m_limitsItem = nullptr;
    analog_clock::TextLimits m_limits;
    QStringList m_faces;

    QGroupBox* m_clockGroup = nullptr;
    // Hour radius (or rim), minute radius, hour, minute and second hand.
    QLabel* m_partLabels[5] = {};
    QLineEdit* m_partSizes[5] = {};
    CColourComboBox* m_partColours[5] = {};
    QLabel* m_styleLabel = nullptr;
    QComboBox* m_style = nullptr;
    QLabel* m_differenceLabel = nullptr;
    QComboBox* m_diffHour = nullptr;
    QComboBox* m_diffMin = nullptr;

    QGroupBox* m_fontGroup = nullptr;
    QComboBox* m_textSelector = nullptr;
    item_frame::PendingEntriesList* m_face = nullptr;
    QLabel* m_fontSizeLabel = nullptr;
    QComboBox* m_fontSize = nullptr;
    CColourComboBox* m_textColour = nullptr;
    QPushButton* m_bold = nullptr;
    QPushButton* m_underline = nullptr;
    QCheckBox* m_showDate = nullptr;
    item_frame::PendingEntriesList* m_dateFormat = nullptr;
    OffsetControls m_dateOffsets;
    QWidget* m_dateRow = nullptr;
    QCheckBox* m_showWeek = nullptr;
    item_frame::PendingEntriesList* m_weekLanguage = nullptr;
    OffsetControls m_weekOffsets;
    QWidget* m_weekRow = nullptr;
    QLabel* m_noRoomNote = nullptr;

    QGroupBox* m_backGroup = nullptr;
    QPushButton* m_editorButton = nullptr;
    OffsetControls m_backOffsets;
};
