// One arrow key on the tracing grid of a 64 x 32 module, as the tracing dialog takes it: the key
// moves the current cell by a synthesised click, the cell notice reaches the dialog, which numbers
// the cell and sends the live command lighting that point, and the grid is repainted. Beside it a
// bare repaint of the same grid.
// Goal: the key, the sent command and the repainted grid in under 16 ms (one frame at 60 Hz).
// Both times are wall-clock: the user waits for the grid.

#include "bench/offscreen_bench_main.h"
#include "params/smart/smart_grid.h"
#include "params/smart/tracing_point_dialog.h"
#include "tests/params/params_test_host.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 32;
// The keys walk back and forth over this many columns of the first row, the points cleared at
// each turn, so that every key numbers an empty cell and no group completes (a group is
// 64 x 32 / 32 = 64 points).
constexpr int kWalk = 60;

CSmartSettings moduleRecord()
{
    CSmartSettings record;
    record.moduleWidth = kWidth;
    record.moduleHeight = kHeight;
    record.litRows = 1;
    record.deviceId = QStringLiteral("SMART-1");
    record.deviceMedium = 1;
    return record;
}

void pressKey(CSmartListCtrl* grid, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(grid, &press);
}

void clickCell(CSmartListCtrl* grid, int row, int column)
{
    const QPointF centre = grid->visualRect(grid->model()->index(row, column)).center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, grid->viewport()->mapToGlobal(centre),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &press);
}

// Counts the paint events of a widget, so that the figures show the grid was painted.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    std::int64_t paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A host whose user, asked whether to close the dialog with LEDs still unnumbered, closes it: the
// benchmark numbers some and leaves.
class LeavingHost : public testsupport::TestParamsHost
{
public:
    class Prompts : public testsupport::TestParamsPrompts
    {
    public:
        bool AskYesNo(QWidget*, const QString&, const QString&) override { return true; }
    } leaving;

    UserPrompts& prompts() override { return leaving; }
};

// Runs `body` with the tracing dialog open on the module, the first cell of row 0 clicked, and
// closes the dialog after it; a dialog that stays open fails the benchmark rather than hanging it.
template<class Body> void withOpenDialog(benchmark::State& state, Body body)
{
    LeavingHost host;
    CSmartSettings record = moduleRecord();
    CTracingPointDialog dialog(host, record, nullptr);
    QTimer::singleShot(0, &dialog, [&] {
        // Nothing is painted before the window system has shown the window (the paint counters
        // say so if it never does).
        const QDeadlineTimer shown(5000);
        while ((!dialog.windowHandle() || !dialog.windowHandle()->isExposed()) &&
               !shown.hasExpired())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        clickCell(dialog.grid(), 0, 1);
        QApplication::sendPostedEvents();
        body(dialog, host);
        dialog.reject();
        if (dialog.isVisible()) {
            state.SkipWithError("the tracing dialog did not close");
            dialog.done(QDialog::Rejected);
        }
    });
    dialog.exec();
}

void BM_ArrowKeyToRepaintedGridAndCommand(benchmark::State& state)
{
    withOpenDialog(state, [&](CTracingPointDialog& dialog, testsupport::TestParamsHost& host) {
        CSmartListCtrl* grid = dialog.grid();
        PaintCounter painted(grid->viewport());
        const std::size_t sendsBefore = host.smartSends.size();
        Qt::Key key = Qt::Key_Right;
        int steps = 1; // the clicked cell is the first of the walk
        std::int64_t keys = 0;
        std::int64_t clears = 0;
        for (auto _ : state) {
            pressKey(grid, key);
            // The cell notice (numbered and sent) and the updates the click asked for, then the
            // grid painted with the new number: at most two paints, as the event loop may do.
            QApplication::sendPostedEvents();
            grid->viewport()->repaint();
            ++keys;
            if (++steps == kWalk) {
                state.PauseTiming();
                dialog.OnClearPoints();
                ++clears;
                key = key == Qt::Key_Right ? Qt::Key_Left : Qt::Key_Right;
                steps = 1;
                state.ResumeTiming();
            }
        }
        // Each key sends one command; each clearing one more.
        const auto sends = std::int64_t(host.smartSends.size() - sendsBefore);
        state.counters["commands_per_key"] = double(sends - clears) / double(keys);
        state.counters["paints_per_key"] = double(painted.paints) / double(keys);
    });
}
BENCHMARK(BM_ArrowKeyToRepaintedGridAndCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareGridRepaint(benchmark::State& state)
{
    withOpenDialog(state, [&](CTracingPointDialog& dialog, testsupport::TestParamsHost&) {
        QWidget* viewport = dialog.grid()->viewport();
        PaintCounter painted(viewport);
        for (auto _ : state)
            viewport->repaint();
        state.counters["paints"] = double(painted.paints) / double(state.iterations());
    });
}
BENCHMARK(BM_BareGridRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
