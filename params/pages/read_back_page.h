#pragma once

// CReadBackPage: the wizard's last step for models without Smart settings. It reads
// the screen parameters back from the selected screen's controller, or imports them from a
// screen configuration file, into a record of its own (ReadBackRecord) and shows that record in
// read-only fields; Use copies the record into the wizard's parameters and reloads the pages.
// Export writes the wizard's parameters, not the record, to a file the user chooses.
//
// Every page of the wizard shares this page's background: UseWizardPageBackground.

#include "params/pages/read_back_record.h"
#include "params/wizard/wizard_buttons.h"
#include "platform/threads/window_message.h"

#include <QWidget>

#include <array>

class CColourLabel;
class CStateButton;
class CReadOnlyEdit;
class ParamWizardAccess;
class QGroupBox;
class QLabel;
class QPushButton;

// A wizard page is filled with the system's window colour, whatever its parent shows.
void UseWizardPageBackground(QWidget& page);

class CReadBackPage : public QWidget, public MessageWindow
{
public:
    explicit CReadBackPage(ParamWizardAccess& wizard);

    // Operation 7 for the selected screen, after the checks of its medium.
    void OnReadback();
    void OnImport();
    void OnExport();
    // Copies the record into the wizard's parameters and reloads the pages; a Smart model's
    // steps differ, so the wizard then shows its first step.
    void OnUseParams();
    void ShowReadBackParams();

    const ReadBackRecord& record() const { return m_record; }

    // The read-only fields, in the order of ReadBackTexts.
    CReadOnlyEdit* field(int index) const { return m_fields[size_t(index)]; }
    CStateButton* use138() const { return m_use138; }
    QPushButton* readBackButton() const { return m_readBack; }
    QPushButton* importButton() const { return m_import; }
    QPushButton* exportButton() const { return m_export; }
    QPushButton* useButton() const { return m_use; }
    CColourLabel* statusLine() const { return m_status; }
    const WizardButtons& buttons() const { return m_buttons; }

    static constexpr int kFieldCount = 11;

private:
    void buildLayout();
    void relabel();
    void showStatus(const QString& key, bool success);
    LRESULT OnReadBackData(const WindowMessage& message);
    LRESULT OnOperationReply(const WindowMessage& reply);

    ParamWizardAccess& m_wizard;
    ScreenInfo& m_params;
    ReadBackRecord m_record;
    std::array<QLabel*, kFieldCount> m_labels{};
    std::array<CReadOnlyEdit*, kFieldCount> m_fields{};
    CStateButton* m_use138 = nullptr;
    QGroupBox* m_group = nullptr;
    QPushButton* m_readBack = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_use = nullptr;
    CColourLabel* m_status = nullptr;
    WizardButtons m_buttons;
};
