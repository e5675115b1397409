#pragma once

// The Smart module wizard: one modal frame (CSmartWizardDlg) that shows its six pages one at a
// time, from the basic information page to the scan type page, and then runs the tracing-point
// dialog. Each Next or Prev replaces the page by a fresh one, which starts from the Smart
// settings record: nothing of an earlier page's state survives but what it stored.
//
// The controller's live Smart mode starts every time the basic information page opens; when the
// wizard ends (Cancel on that page, the close box or Escape on any page, or the end of the
// tracing dialog) it is left once for every such opening, each time with the exit packet.
//
// What each page shows, sends and stores is smart_page_rules.h; the pages only show it. Every
// live command goes to the controller the record chose, with the frame as reply window.

#include "params/smart/smart_page_rules.h"
#include "platform/threads/window_message.h"

#include <QDialog>
#include <QWidget>

#include <array>
#include <functional>

class CSmartColorComboBox;
class CSmartSettings;
class ParamsHost;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class UnitStepEdit;

class CSmartWizardDlg;

// What a page has in common: the frame, the record, and how it leaves.
class SmartWizardPage : public QWidget, public MessageWindow
{
public:
    explicit SmartWizardPage(CSmartWizardDlg& wizard);

    virtual SmartWizardStep step() const = 0;
    virtual void OnNext() = 0;
    // The first page has none.
    virtual void OnPrev() {}

    QPushButton* nextButton() const { return m_next; }
    QPushButton* prevButton() const { return m_prev; }

protected:
    // The page's Prev (when `withPrev`) and Next buttons under its content; the row they are in.
    QHBoxLayout* addButtons(QLayout* content, bool withPrev);
    // Sends the batches, then shows the refusal or opens the page the outcome leads to.
    void follow(const SmartStepOutcome& outcome);
    void send(const QByteArray& batch);
    virtual void relabel() = 0;
    // Called once the subclass has built its controls: labels them now and on a language change.
    void startLabelling();

    CSmartWizardDlg& m_wizard;
    CSmartSettings& m_record;
    QPushButton* m_prev = nullptr;
    QPushButton* m_next = nullptr;
};

// The first page: the setting's name and the module's width.
class CSmartBasicInformationPage : public SmartWizardPage
{
public:
    explicit CSmartBasicInformationPage(CSmartWizardDlg& wizard);

    SmartWizardStep step() const override { return SmartWizardStep::BasicInformation; }
    void OnNext() override;
    // The width's arrows and the width left after typing.
    void OnWidthStep(bool up);
    void OnWidthTyped();

    QLineEdit* nameEdit() const { return m_name; }
    UnitStepEdit* widthEdit() const { return m_width; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    void relabel() override;

    QGroupBox* m_nameGroup = nullptr;
    QGroupBox* m_sizeGroup = nullptr;
    QLabel* m_widthLabel = nullptr;
    QLabel* m_tips = nullptr;
    QLineEdit* m_name = nullptr;
    UnitStepEdit* m_width = nullptr;
    QPushButton* m_cancel = nullptr;
};

// The display-state pages: the controller shows one test state at a time, chosen by the radio
// buttons or stepped every 1500 ms while "AutoSwitching" is ticked; the user picks what the
// states showed.
class SmartDisplayStatePage : public SmartWizardPage
{
public:
    int state() const { return m_state; }
    bool autoSwitching() const;
    // The check box was clicked: the timer follows it.
    void OnAutoSwitchClicked();
    // One tick of the timer: the next state is shown and sent.
    void OnAutoSwitch();
    // A radio button was clicked.
    void OnStateClicked(int state);

    QCheckBox* autoSwitchCheck() const { return m_autoSwitch; }
    QRadioButton* stateRadio(int state) const { return m_radios[size_t(state)]; }

protected:
    SmartDisplayStatePage(CSmartWizardDlg& wizard, int states);

    // The state after `state` when the timer ticks.
    virtual int nextState(int state) const = 0;
    virtual void sendState() = 0;
    // Shows `state` in the radio buttons.
    void showState(int state);
    void startAutoSwitch(bool on);
    void stopAutoSwitch();
    void OnTimer(int id) override;

    QGroupBox* m_group = nullptr;
    QCheckBox* m_autoSwitch = nullptr;
    std::array<QRadioButton*, 4> m_radios{};
    QLabel* m_listLabel = nullptr;
    int m_state = 0;
};

// A display-state page with two states, named by letters on the module, and one list of picks.
class SmartPolarityPage : public SmartDisplayStatePage
{
public:
    QComboBox* picks() const { return m_picks; }

protected:
    // `letters` name states 0 and 1; they read the same in every language.
    SmartPolarityPage(CSmartWizardDlg& wizard, const std::vector<SmartListEntry>& entries,
                      int initialEntry, const char16_t* titleKey,
                      const std::array<const char16_t*, 2>& letters);

    int nextState(int state) const override { return NextTwoState(state); }

    QComboBox* m_picks = nullptr;

private:
    void relabel() override;

    const std::vector<SmartListEntry>& m_entries;
    const char16_t* m_titleKey;
};

class CSmartDataPolarityPage : public SmartPolarityPage
{
public:
    explicit CSmartDataPolarityPage(CSmartWizardDlg& wizard);

    SmartWizardStep step() const override { return SmartWizardStep::DataPolarity; }
    void OnNext() override;
    void OnPrev() override;

private:
    void sendState() override;
};

class CSmartOutputEnablePage : public SmartPolarityPage
{
public:
    explicit CSmartOutputEnablePage(CSmartWizardDlg& wizard);

    SmartWizardStep step() const override { return SmartWizardStep::OESeting; }
    void OnNext() override;
    void OnPrev() override;

private:
    void sendState() override;
};

// The colour channel page: up to four states, a colour list each.
class CSmartColourPage : public SmartDisplayStatePage
{
public:
    explicit CSmartColourPage(CSmartWizardDlg& wizard);

    SmartWizardStep step() const override { return SmartWizardStep::ColorSeting; }
    void OnNext() override;
    void OnPrev() override;

    CSmartColorComboBox* colourList(int state) const { return m_lists[size_t(state)]; }

private:
    int nextState(int state) const override;
    void sendState() override;
    void relabel() override;

    std::array<CSmartColorComboBox*, 4> m_lists{};
};

// The pages that ask for a count of lit rows: one field with its label and a hint, titled
// `titleKey`.
class SmartRowCountPage : public SmartWizardPage
{
protected:
    SmartRowCountPage(CSmartWizardDlg& wizard, QWidget* field, const char16_t* titleKey);

private:
    void relabel() override;

    const char16_t* m_titleKey;
    QGroupBox* m_group = nullptr;
    QLabel* m_label = nullptr;
    QLabel* m_tips = nullptr;
};

// The line height page: how many pixel rows one group of data lines drives.
class CSmartLineHeightPage : public SmartRowCountPage
{
public:
    explicit CSmartLineHeightPage(CSmartWizardDlg& wizard);

    SmartWizardStep step() const override { return SmartWizardStep::LineHeight; }
    void OnNext() override;
    void OnPrev() override;
    void OnRowsStep(bool up);

    UnitStepEdit* rowsEdit() const { return m_rows; }

private:
    UnitStepEdit* m_rows = nullptr;
};

// The scan type page: how many rows are lit at once; its Next opens the tracing dialog.
class CSmartScanTypePage : public SmartRowCountPage
{
public:
    explicit CSmartScanTypePage(CSmartWizardDlg& wizard);

    SmartWizardStep step() const override { return SmartWizardStep::ScanType; }
    void OnNext() override;
    void OnPrev() override;

    QComboBox* litRowsList() const { return m_list; }

private:
    QComboBox* m_list = nullptr;
};

class CSmartWizardDlg : public QDialog, public MessageWindow
{
public:
    // How the tracing dialog ended: by its Prev (the scan type page comes back) or otherwise
    // (the wizard ends).
    enum class TracingEnd { Prev, Closed };
    using TracingRunner = std::function<TracingEnd(CSmartWizardDlg&)>;

    // Opens the basic information page, which starts the live mode.
    CSmartWizardDlg(ParamsHost& host, CSmartSettings& record, QWidget* parent = nullptr);
    ~CSmartWizardDlg() override;

    ParamsHost& host() const { return m_host; }
    CSmartSettings& record() const { return m_record; }

    // Replaces the shown page by a fresh page of `step`; Tracing runs the tracing dialog.
    void open(SmartWizardStep step);
    SmartWizardPage* page() const { return m_page; }
    // How many times the basic information page was opened.
    int basicPagesOpened() const { return m_basicPagesOpened; }
    // Sends a batch of live commands to the chosen controller; nothing without one.
    void send(const QByteArray& batch);

    // Runs the tracing dialog; tests put their own.
    void setTracingRunner(TracingRunner runner) { m_runTracing = std::move(runner); }

    // Ends the wizard, leaving the live mode.
    void done(int result) override;

private:
    void runTracing();
    // The leaving commands and the exit packet, once per opened basic information page; once.
    void leaveLiveMode();

    ParamsHost& m_host;
    CSmartSettings& m_record;
    QStackedWidget* m_pages = nullptr;
    SmartWizardPage* m_page = nullptr;
    int m_basicPagesOpened = 0;
    bool m_left = false;
    TracingRunner m_runTracing;
};
