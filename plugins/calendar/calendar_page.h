#pragma once

// CalendarPage: the calendar's page in the program's property pane. It edits the bound
// CalendarItemParams in place: every accepted change, each character typed into the text too,
// goes into the record at once and is announced to the notify window with WM_ITEM_CHANGED, so
// that the canvas, the send data and the preview always see the current settings. The checks and
// lists are those of calendar_form.h; this window only shows the record and passes the user's input
// on.
//
// The records (item, display, context) belong to the program and are bound with LoadItem. The
// window keeps the border copy that the border plug-in's editor works on and copies it back into
// the record. The festival list opens from its button, and by itself the first time a new item
// switches festivals on.
//
// The plug-in's entry 0 makes the one window on its first call (and keeps it until the library
// unloads), hides it, and returns it; when the window cannot be made it tells the user
// "Create a Calendar module fails!" and returns null. Entry 18 hands the window the border
// plug-in only once the window exists.
//
// Each control's object name is its control number ("2038" the year text's colour list), so that
// a test finds it.

#include "plugin-api/item/item_params_calendar.h"
#include "plugins/item_frame/editor/item_editor_page.h"

#include <QStringList>

#include <functional>

namespace item_frame {
class PendingEntriesList;
} // namespace item_frame

class CColourComboBox;
class CMenuButton;
class LanguageTexts;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class UserPrompts;

class CalendarPage : public item_frame::ItemEditorPage<CalendarItemParams>
{
public:
    // Runs the festival list for `item` (modal) with the screen's colour type; true when the
    // user saved it.
    using FestivalListOpener = std::function<bool(QWidget* parent, const LanguageTexts& texts,
                                                  CalendarItemParams& item, int colorType)>;

    // `faces` are the installed font faces the face list chooses from; `prompts` answers the
    // festival list's notes. Without `openFestivals` the festival list dialog is shown.
    CalendarPage(QWidget* parent, QWidget* notify, const QStringList& faces);
    CalendarPage(QWidget* parent, QWidget* notify, const QStringList& faces, UserPrompts& prompts,
                 FestivalListOpener openFestivals = {});
    ~CalendarPage() override;

    // Binds the records (all null unbinds) and shows the item.
    void LoadItem(CalendarItemParams* params, RegionDisplayInfo* display, RegionContext* context);
    // Takes the rectangle's fields into the record and completes its border words; returns 0.
    int StoreItem();

private:
    const LanguageTexts* texts() const;
    void createControls();
    QGroupBox* createCalendarGroup();
    QGroupBox* createFontGroup();
    void connectRecordControls();
    void applyTexts();
    void fillColourLists();
    void FillControls();
    void enableControls();
    // A screen of fixed layout keeps its areas where they are.
    bool rectangleLocked() const;
    void changed();

    void OnRectangleEdited();
    void OnFestivalChecked(bool on);
    void OnFestivalList();
    bool openFestivalList();
    void OnBorderChecked(bool on) override;
    LRESULT OnLanguageChanged(const WindowMessage& message);
    LRESULT OnBorderChanged(WPARAM, LPARAM) override;

    UserPrompts& m_prompts;
    FestivalListOpener m_openFestivals;
    QStringList m_faces;

    QGroupBox* m_calendarGroup = nullptr;
    QCheckBox* m_showStemsAndBranches = nullptr;
    QCheckBox* m_showLunarDate = nullptr;
    QCheckBox* m_showSolarTerm = nullptr;
    CColourComboBox* m_stemsAndBranchesColour = nullptr;
    CColourComboBox* m_lunarDateColour = nullptr;
    CColourComboBox* m_solarTermColour = nullptr;
    QCheckBox* m_showText = nullptr;
    QLineEdit* m_text = nullptr;
    CColourComboBox* m_textColour = nullptr;
    QLabel* m_languageLabel = nullptr;
    item_frame::PendingEntriesList* m_language = nullptr;
    QLabel* m_showTypeLabel = nullptr;
    QComboBox* m_showType = nullptr;
    QCheckBox* m_showFestivals = nullptr;
    QPushButton* m_festivalList = nullptr;

    QGroupBox* m_fontGroup = nullptr;
    item_frame::PendingEntriesList* m_face = nullptr;
    QLabel* m_fontSizeLabel = nullptr;
    QComboBox* m_fontSize = nullptr;
    QPushButton* m_bold = nullptr;
    QPushButton* m_underline = nullptr;
};
