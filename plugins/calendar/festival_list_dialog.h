#pragma once

// FestivalListDialog: the modal festival list of a calendar item. It shows the installation's list
// (jieriConfig.bin, or the built-in festivals), ticks the item's festivals, lets the user add and
// delete own festivals and choose colours, and on OK rewrites the list file and fills the item's
// festival array with the ticked rows. Its logic is festival_list.h; the dialog only shows it.

#include <QDialog>

class FestivalListView;
class LanguageTexts;
class QPushButton;
class UserPrompts;
struct CalendarItemParams;

class FestivalListDialog : public QDialog
{
public:
    // Lists the rows of jieriConfig.bin ticked from `item`; `item` is written only by OK.
    FestivalListDialog(QWidget* parent, const LanguageTexts& texts, CalendarItemParams& item,
                       int colourType, UserPrompts& prompts);

    FestivalListView* list() const { return m_list; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* okButton() const { return m_ok; }

protected:
    // Enter does nothing and Escape is swallowed: only OK and the close box end the dialog.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnAdd();
    void OnDelete();
    void OnOK();

    const LanguageTexts& m_texts;
    CalendarItemParams& m_item;
    int m_colourType = 0;
    UserPrompts& m_prompts;
    FestivalListView* m_list = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_ok = nullptr;
};

// Opens the festival list of `item` modally over `parent` (the calendar editor) for a screen of
// `colourType` (0 single colour, 1 red-green, 2 full colour); message boxes go through `prompts`.
// True when the user saved with OK, false when the dialog was closed without saving.
bool RunFestivalListDialog(QWidget* parent, const LanguageTexts& texts, CalendarItemParams& item,
                           int colourType, UserPrompts& prompts);
