#pragma once

// TemperaturePage: the temperature item's page in the program's property pane. It edits the bound
// TempItemParams in place: every accepted change goes into the record at once and the notify
// window is told (WM_EDITOR_RECTCHANGED), so that the send data and the preview always see the
// current settings. The checks, ranges and lists are those of temperature_form.h; this window only
// shows the record and passes the user's input on.
//
// The records (item, display, context) belong to the program and are bound with LoadItem. The
// window keeps the border words that the border plug-in's editor works on and copies them back
// into the record (WM_ITEM_CHANGED after a border change). The background text is edited in the
// editor library's window, which lives in the page's "popMsg" container; what the library writes
// goes into the record when the item is stored, and its notices are relayed (WM_EDITOR_NOTIFY).
//
// Each control's object name is its control number ("3002" the width box), so that a test finds
// it.

#include "plugin-api/item/item_params_clock.h"
#include "plugins/clock_common/clock_text_editor.h"
#include "plugins/item_frame/editor/item_editor_page.h"
#include "plugins/temperature/temperature_form.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace item_frame {
class PendingEntriesList;
} // namespace item_frame

class CColourComboBox;
class FormatEdit;
class MenuButtonFrame;
class LanguageTexts;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

class TemperaturePage : public item_frame::ItemEditorPage<TempItemParams>
{
public:
    // `faces` are the installed font faces the face list chooses from; `library` is the plug-in's
    // binding of the editor library, which the window loads and whose editor it embeds.
    TemperaturePage(QWidget* parent, QWidget* notify, const QStringList& faces,
                    item_frame::EditorLibraryBinding& library);

    // Binds the records (all null unbinds) and shows the item.
    void LoadItem(TempItemParams* params, RegionDisplayInfo* display, RegionContext* context);
    // Completes the border words of the bound record and takes the background text from the
    // embedded editor; returns 0.
    int StoreItem();

private:
    void createControls();
    QGroupBox* createParameterGroup();
    QGroupBox* createFontGroup();
    QLineEdit* placeEdit(int id, temperature::Place place);
    QWidget* spinButtons(int id, std::function<void(int delta)> step);
    void connectRecordControls();
    void applyTexts();
    void FillControls();
    void showPlaces();

    void OnSizeCommitted(QLineEdit* edit, bool horizontal) override;
    void OnCorrectionChanged();
    void OnCorrectionStep(int delta);
    void OnPlaceChanged(temperature::Place place);
    void OnPlaceStep(temperature::Place place, int delta);
    void OnFontSizeTyped(const QString& text);
    void OnFontSizeCommitted();
    void OnBorderChecked(bool on) override;
    LRESULT OnLanguageChanged(const WindowMessage& message);
    LRESULT OnEditorNotify(WPARAM wParam, LPARAM lParam);

    // The user typed into the font size since it was last shown or chosen.
    bool m_fontSizeTyped = false;
    QStringList m_faces;
    // The background text, in the editor library's window.
    clock_common::ClockTextEditor m_text;
    // The language the program last named; the text editor is relabelled in it with the captions.
    QString m_languageName;

    QGroupBox* m_parameterGroup = nullptr;
    QLabel* m_unitLabel = nullptr;
    QComboBox* m_unit = nullptr;
    CColourComboBox* m_unitColour = nullptr;
    QLabel* m_correctionLabel = nullptr;
    FormatEdit* m_correction = nullptr;
    QLabel* m_valueLabel = nullptr;
    QLabel* m_backLabel = nullptr;
    // LeveX, VertY, BackX, BackY, by temperature::Place, each with its spin buttons.
    QLineEdit* m_places[4] = {};
    QWidget* m_placeSpins[4] = {};
    // Never shown: whether the value is centred across (LeveX) and down (VertY).
    QCheckBox* m_centred[2] = {};

    QGroupBox* m_fontGroup = nullptr;
    item_frame::PendingEntriesList* m_face = nullptr;
    QComboBox* m_fontSize = nullptr;
    CColourComboBox* m_fontColour = nullptr;
};
