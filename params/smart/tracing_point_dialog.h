#pragma once

// CTracingPointDialog: the last step of the Smart wizard, where the user numbers the module's
// LEDs on the tracing grid (smart_grid.h) while the controller lights them one by one. The
// numbering itself is SmartTracing's (smart_tracing.h); this window shows it and sends what it
// asks for to the record's controller through the host.
//
// The scan-type page runs it with exec(). A module the grid cannot show (width 1..64, height
// 1..32) is refused with "TracingPointError" before any window opens; exec() then returns
// Rejected. Prev ends tracing on the controller and returns Accepted (wentBack()): the caller
// opens the scan-type page again. The done button (Cancel) returns Rejected and empties the
// points; while some but not all LEDs are numbered it first says how many are missing and closes
// only when the user agrees. A finished tracing hands its block to the Smart settings page (the
// record's pageWindow) as message kSmartTracingResult, wParam kSmartTracingResultKind, the block
// as the message's payload (QByteArray); a block that no settings file holds (saving it was
// declined or failed) is kept in the record (unsavedBlock) first, so the page can still send it.

#include "params/smart/smart_tracing.h"
#include "platform/threads/window_message.h"
#include "protocol/packet_type.h"

#include <QDialog>
#include <QString>

#include <memory>

class CSmartListCtrl;
class ParamsHost;
class QLabel;
class QPushButton;

// The message that carries a controller's Smart parameters to the page carries this block too.
constexpr MessageId kSmartTracingResult = WM_DEVICE_DATA;
constexpr WPARAM kSmartTracingResultKind = 17;

class CTracingPointDialog : public QDialog, public MessageWindow
{
public:
    CTracingPointDialog(ParamsHost& host, CSmartSettings& record, QWidget* parent);
    ~CTracingPointDialog() override;

    int exec() override;

    CSmartListCtrl* grid() const { return m_grid; }
    bool wentBack() const { return m_wentBack; }

    void OnUndoPoint();
    void OnClearPoints();
    void OnFinishTracing();
    void OnSaveAs();
    void OnPrev();
    void reject() override;

private:
    class Host;

    LRESULT OnCellClick(WPARAM row, LPARAM column);
    void OnInitDialog();
    void buildLayout();
    void fitToGrid();
    // Stores the block as a settings file (an empty `path`: the list names it) and says why
    // when it cannot; the file written, empty when none was.
    QString saveSettingsFile(const QString& path, const QByteArray& block);
    void savePicture(const QString& target);

    ParamsHost& m_host;
    CSmartSettings& m_record;
    std::unique_ptr<Host> m_tracingHost;
    SmartTracing m_tracing;
    CSmartListCtrl* m_grid = nullptr;
    QLabel* m_hint = nullptr;
    QPushButton* m_undo = nullptr;
    QPushButton* m_reset = nullptr;
    QPushButton* m_upload = nullptr;
    QPushButton* m_prev = nullptr;
    QPushButton* m_saveAs = nullptr;
    QPushButton* m_done = nullptr;
    bool m_wentBack = false;
};
