#pragma once

// CDisplayPatternsDialog: makes the controller of the selected screen show one of eight full-screen
// test patterns, or end the test. Each button sends its code at once (0x13/0xA4 through
// SendParameterCommand); the controller's answer shows in the status line across the top as in
// every controller dialog (operation_status.h). A pattern stays on the controller until another
// code arrives: closing the dialog sends nothing.
//
// The Tab key walks the buttons in one fixed order, and the walk's position is kept for the
// program's whole run, so that a later opening continues where the last one stopped.

#include "platform/threads/window_message.h"

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>

class CColourLabel;
class QPushButton;
class ServiceHost;

// A button of the dialog and the code it sends.
struct TestButton
{
    int id = 0;
    std::uint8_t code = 0;
};

// Every button in the order the Tab key walks them, the quit button last.
inline constexpr std::array<TestButton, 9> kTestButtons{{{1141, 0},
                                                         {1140, 1},
                                                         {1146, 2},
                                                         {1143, 3},
                                                         {1142, 4},
                                                         {1148, 5},
                                                         {1147, 6},
                                                         {1149, 7},
                                                         {1144, 255}}};

// The index in kTestButtons that the next Tab focuses; the one position moves on by one per call
// and wraps after the last button.
int NextTestFocusIndex();

class CDisplayPatternsDialog : public QDialog, public MessageWindow
{
public:
    explicit CDisplayPatternsDialog(ServiceHost& host, QWidget* parent = nullptr);
    ~CDisplayPatternsDialog() override;

    // Sends `code` to the selected screen's controller, unless its medium found none
    // (found_controllers.h).
    void OnTestButton(std::uint8_t code);

    QPushButton* button(int id) const;
    CColourLabel* statusLine() const { return m_stcStatus; }

protected:
    bool focusNextPrevChild(bool next) override;

private:
    ServiceHost& m_host;
    CColourLabel* m_stcStatus = nullptr;
    std::array<QPushButton*, kTestButtons.size()> m_buttons{};
};
