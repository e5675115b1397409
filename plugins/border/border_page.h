#pragma once

// CDialogBorder: the small window in which the user sets the magic border of the area being
// edited: the mode (purity, motley, custom, tricolour), the pattern of each mode, the colour of a
// purity pattern, the speed and the effect. It is made once, hidden and without a parent
// (CreateEditor); the item editors bind their border record to it (LoadSettings), show it next to
// their border button, and read the result back (StoreSettings). Each change the user makes goes
// into the bound record at once and is told to the owner with kBorderChangedMessage.
//
// The window owns its controls and the form they show (border_form.h); it points to the bound
// record, its owner and the language texts, which belong to the item editor and the program. It
// hides itself when OK is clicked, when the pointer leaves it and on kControlNotify; it relabels
// itself on kEditorLanguageMessage and refills its effects on kBorderSetLockMessage.

#include "controls/borders/border_choosers.h"
#include "platform/threads/window_message.h"
#include "plugin-api/border/border_plugin.h"
#include "plugins/border/border_form.h"

#include <QFrame>
#include <QPointer>

class CColourComboBox;
class LanguageTexts;
class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

class CDialogBorder : public QFrame, public MessageWindow
{
public:
    CDialogBorder();

    // Binds `record` (null binds none) and shows it; `owner` hears of each change.
    void LoadSettings(QWidget* owner, const LanguageTexts* texts, BorderSettings* record);
    // Writes the controls into the bound record, width and length included; returns 0.
    int StoreSettings();

    // Until one is given, the custom pattern button is disabled.
    void setCustomPatternEditor(CustomBorderEditor editor);

    const border::BorderForm& form() const { return m_form; }

protected:
    void leaveEvent(QEvent* event) override;

private:
    void createControls();
    QComboBox* createPatternList(int kind, int count, int pictureHeight);
    const LanguageTexts& currentTexts() const;
    void applyTexts(const LanguageTexts& texts);
    void fillEffects(bool withoutBlink);
    void fillColours(int count);
    void showForm();
    void showPatterns();
    void showCustomPattern();
    void enableModeControls(int mode);
    bool customButtonUsable(int mode) const;
    void notifyOwner();
    void tellWidthExceeds();

    void OnModeClicked(int mode);
    void OnPatternChosen(int mode, int index);
    void OnColourChosen(int position);
    void OnSpeedChosen(int position);
    void OnEffectChosen(int position);
    void OnCustomPattern();
    LRESULT OnLanguageChanged(WPARAM, LPARAM);
    LRESULT OnSetLock(WPARAM withoutBlink, LPARAM);
    LRESULT OnHide(WPARAM, LPARAM);

    border::BorderForm m_form;
    BorderSettings* m_record = nullptr;
    QPointer<QWidget> m_owner;
    const LanguageTexts* m_texts = nullptr;
    CustomBorderEditor m_customEditor;

    QButtonGroup* m_modes = nullptr;
    QComboBox* m_purityList = nullptr;
    QComboBox* m_motleyList = nullptr;
    QComboBox* m_tricolorList = nullptr;
    CColourComboBox* m_colourList = nullptr;
    QLabel* m_speedLabel = nullptr;
    QComboBox* m_speedList = nullptr;
    QLabel* m_effectLabel = nullptr;
    QComboBox* m_effectList = nullptr;
    QToolButton* m_customButton = nullptr;
    QPushButton* m_okButton = nullptr;
};
