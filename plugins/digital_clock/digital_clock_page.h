#pragma once

// DigitalClockPage: the digital clock's page in the program's property pane. It edits the bound
// TimerItemParams in place: every accepted change goes into the record at once, so that the
// send data and the preview always see the current settings. The checks and ranges are those of
// digital_clock_form.h; this window only shows the record and passes the user's input on.
//
// The records (item, display, context) belong to the program and are bound with LoadItem; the
// window keeps the border copy that the border plug-in's editor works on and copies it back into
// the record. It tells its notify window (the canvas, which draws the area again) of area changes
// (WM_EDITOR_RECTCHANGED) and of every other change it stores (WM_ITEM_CHANGED).

#include "plugin-api/item/item_params_clock.h"
#include "plugins/item_frame/editor/item_editor_page.h"

#include <QStringList>

namespace item_frame {
class PendingEntriesList;
} // namespace item_frame

class CColourComboBox;
class CMenuButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class LanguageTexts;
class QPushButton;

class DigitalClockPage : public item_frame::ItemEditorPage<TimerItemParams>
{
public:
    // `faces` are the installed font faces the face list chooses from.
    DigitalClockPage(QWidget* parent, QWidget* notify, const QStringList& faces);

    // Binds the records (all null unbinds) and shows the item.
    void LoadItem(TimerItemParams* params, RegionDisplayInfo* display, RegionContext* context);
    // Completes the border words of the bound record; returns 0.
    int StoreItem();

private:
    const LanguageTexts* texts() const;
    void createControls();
    void applyTexts();
    void FillControls();
    void fillColourBox(CColourComboBox* box, int stored);
    void enablePartControls();
    // The bound clock's face as large as FitClockFace allows, shown in the size box; the notice
    // under the texts when even the smallest face does not keep it whole.
    void fitFontSize();

    void OnPositionEdited(QLineEdit* edit, bool horizontal) override;
    void OnSizeCommitted(QLineEdit* edit, bool horizontal) override;
    void OnLineSpaceCommitted();
    void OnFontSizeTyped(const QString& text);
    void OnFontSizeCommitted();
    void OnBorderChecked(bool on) override;
    LRESULT OnLanguageChanged(const WindowMessage& message);

    QStringList m_faces;

    QGroupBox* m_timeGroup = nullptr;
    QLabel* m_showModeLabel = nullptr;
    QComboBox* m_showMode = nullptr;
    QLabel* m_spaceLabel = nullptr;
    QLineEdit* m_lineSpace = nullptr;
    QCheckBox* m_local = nullptr;
    QCheckBox* m_showDate = nullptr;
    QCheckBox* m_showWeek = nullptr;
    QCheckBox* m_showTime = nullptr;
    QComboBox* m_dateStyle = nullptr;
    QComboBox* m_weekStyle = nullptr;
    QComboBox* m_timeStyle = nullptr;
    CColourComboBox* m_dateColour = nullptr;
    CColourComboBox* m_weekColour = nullptr;
    CColourComboBox* m_timeColour = nullptr;
    QLabel* m_differenceLabel = nullptr;
    QComboBox* m_diffHour = nullptr;
    QLabel* m_hourLabel = nullptr;
    QComboBox* m_diffMin = nullptr;
    QLabel* m_minLabel = nullptr;
    QLabel* m_doesNotFit = nullptr;
    QGroupBox* m_fontGroup = nullptr;
    item_frame::PendingEntriesList* m_face = nullptr;
    QLabel* m_fontSizeLabel = nullptr;
    QComboBox* m_fontSize = nullptr;
    QPushButton* m_bold = nullptr;
    QPushButton* m_italic = nullptr;
    QPushButton* m_underline = nullptr;
};
