#pragma once

// CountPage: the count item's page in the program's property pane. It edits the bound
// TimingItemParams in place: every accepted change goes into the record at once, so that the
// send data and the preview always see the current settings. The checks, ranges and lists are
// those of count_form.h; this window only shows the record and passes the user's input on.
//
// The records (item, display, context) belong to the program and are bound with LoadItem. The
// window keeps the border words that the border plug-in's editor works on and copies them back
// into the record. The background text is edited in the editor library's window, which lives in
// the page's "popMsg" container; what the editor library writes goes into the record when the
// item is stored. The window tells its notify window (the canvas, which draws the area again) of
// area changes (WM_EDITOR_RECTCHANGED), background text changes (WM_EDITOR_NOTIFY, relayed from
// the container) and every other change it stores (WM_ITEM_CHANGED).
//
// Each control's object name is its control number ("4001" the width box), so that a test finds
// it.

#include "plugin-api/item/item_params_clock.h"
#include "plugins/clock_common/clock_text_editor.h"
#include "plugins/common/width_first_border_binding.h"
#include "plugins/item_frame/editor/item_editor_page.h"

#include <QStringList>

namespace item_frame {
class PendingEntriesList;
} // namespace item_frame

class CColourComboBox;
class MenuButtonFrame;
class LanguageTexts;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimeEdit;

class CountPage : public item_frame::ItemEditorPage<TimingItemParams, WidthFirstBorderBinding>
{
public:
    // `faces` are the installed font faces the face list chooses from; `library` is the plug-in's
    // binding of the editor library, which the window loads and whose editor it embeds.
    CountPage(QWidget* parent, QWidget* notify, const QStringList& faces,
              item_frame::EditorLibraryBinding& library);

    // Binds the records (all null unbinds) and shows the item.
    void LoadItem(TimingItemParams* params, RegionDisplayInfo* display, RegionContext* context);
    // Takes the background text from the embedded editor and completes the border words of the
    // bound record; returns 0.
    int StoreItem();
    // The editor library's window inside the "popMsg" container; null without the library.
    QWidget* textEditor() const { return m_text.editor(); }

private:
    void createControls();
    QGroupBox* createCountGroup();
    QWidget* createFormatColumn();
    void connectRecordControls();
    void applyTexts();
    void FillControls();
    void showLanguages();
    void showTarget();
    void showPositions();

    void OnPositionEdited(QLineEdit* edit, bool horizontal) override;
    void OnSizeCommitted(QLineEdit* edit, bool horizontal) override;
    void OnUnitClicked(int unitFlag, bool on);
    void OnTargetChanged();
    void OnBorderChecked(bool on) override;
    void OnPreviewButton();
    LRESULT OnRectChanged(WPARAM, LPARAM) override;
    LRESULT OnLanguageChanged(const WindowMessage& message);
    LRESULT OnEditorNotify(WPARAM wParam, LPARAM lParam);

    item_frame::EditorLibraryBinding& m_library;
    QStringList m_faces;
    // The background text, in the editor library's window.
    clock_common::ClockTextEditor m_text;

    QGroupBox* m_countGroup = nullptr;
    // Days, hours, minutes, seconds.
    QCheckBox* m_units[4] = {};
    QLabel* m_targetLabel = nullptr;
    QDateEdit* m_targetDate = nullptr;
    QTimeEdit* m_targetTime = nullptr;
    QLabel* m_modeLabel = nullptr;
    QComboBox* m_mode = nullptr;
    QLabel* m_languageLabel = nullptr;
    QComboBox* m_language = nullptr;
    QCheckBox* m_carry = nullptr;

    QLabel* m_fontLabel = nullptr;
    item_frame::PendingEntriesList* m_face = nullptr;
    QComboBox* m_fontSize = nullptr;
    QLabel* m_digitColourLabel = nullptr;
    CColourComboBox* m_digitColour = nullptr;
    QLabel* m_unitColourLabel = nullptr;
    CColourComboBox* m_unitColour = nullptr;

    QLabel* m_countPositionLabel = nullptr;
    QLabel* m_backPositionLabel = nullptr;
    // By count::Position: FontX, FontY, BackX, BackY.
    QSpinBox* m_positions[4] = {};
    QPushButton* m_previewButton = nullptr;
};
