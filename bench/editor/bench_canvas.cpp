// From a mouse-move event to the repainted canvas, for the largest screen a controller model
// allows (2048 x 128) at zoom 3 whose program holds 8 areas, under the offscreen platform: while an
// area is dragged (the tracker's outline over the buffer) and while the cursor only passes over the
// areas. For reference, in the same run: a repaint alone, and the whole canvas drawn again (what
// the periodic repaint and every release cost). Every time is wall-clock: the user waits for each
// repaint.

#include "editor/canvas/screen_canvas.h"

#include "model/area/region.h"
#include "model/project/project_document.h"
#include "model/project/screen.h"

#include <QApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

class FixedHost : public CanvasHost
{
public:
    void SelectArea(const ItemIndex&) override {}
    QString NodeText(const ItemIndex&) const override { return QStringLiteral("Screen-1"); }
    void ShowPage(int, int) override {}
    bool previewRunning() const override { return false; }
};

constexpr int kScreenWidth = 2048;
constexpr int kScreenHeight = 128;
constexpr int kZoom = 3;
constexpr int kAreas = 8;
constexpr int kAreaWidth = kScreenWidth / kAreas;
// The canvas in view pixels.
constexpr int kCanvasWidth = kScreenWidth * kZoom;
constexpr int kCanvasHeight = kScreenHeight * kZoom;

// A 2048 x 128 screen at zoom 3 with 8 text areas of 256 x 128 dots side by side, on a canvas.
struct CanvasBench
{
    CanvasBench()
    {
        CScreen* screen = document.AddScreen();
        screen->width = kScreenWidth;
        screen->height = kScreenHeight;
        document.AddProgram(0);
        for (int i = 0; i < kAreas; ++i) {
            CRegion* area = document.AddArea(0, 0, 1);
            area->SetRect(i * kAreaWidth * kZoom, 0, kAreaWidth * kZoom, kScreenHeight * kZoom);
        }
        parent.resize(kCanvasWidth + 100, kCanvasHeight + 100);
        parent.show();
        canvas.SetItem({0, 0, 0});
        canvas.ResizeToScreen();
        canvas.show();
        QApplication::processEvents();
    }

    void mouse(QEvent::Type type, QPoint point, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, point, canvas.mapToGlobal(point), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&canvas, &event);
    }

    CProjectDocument document;
    FixedHost host;
    QWidget parent;
    CScreenCanvas canvas{document, host, CScreenCanvas::Form::Edit, &parent};
};

// Made by the first benchmark that runs; let go in main, while the application still exists: a
// widget must not outlive it.
std::unique_ptr<CanvasBench>& fixtureSlot()
{
    static std::unique_ptr<CanvasBench> bench;
    return bench;
}

CanvasBench& fixture()
{
    std::unique_ptr<CanvasBench>& bench = fixtureSlot();
    if (!bench)
        bench = std::make_unique<CanvasBench>();
    return *bench;
}

void BM_DragMoveToRepaint(benchmark::State& state)
{
    CanvasBench& bench = fixture();
    const QPoint start(200, 120);
    bench.mouse(QEvent::MouseMove, start, Qt::NoButton, Qt::NoButton);
    bench.mouse(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        const QPoint to = start + QPoint(step % 200, (step / 7) % 100);
        ++step;
        bench.mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        // Runs the posted change notice and paints now.
        QApplication::sendPostedEvents(&bench.canvas);
        bench.canvas.repaint();
    }
    bench.mouse(QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
    // The canvas really is the whole screen at zoom 3.
    state.counters["canvas_width"] = bench.canvas.width();
    state.counters["canvas_height"] = bench.canvas.height();
}
BENCHMARK(BM_DragMoveToRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HoverMoveToRepaint(benchmark::State& state)
{
    CanvasBench& bench = fixture();
    int step = 0;
    for (auto _ : state) {
        const QPoint to(20 + (step * 13) % (kCanvasWidth - 40),
                        30 + (step * 7) % (kCanvasHeight - 60));
        ++step;
        bench.mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::NoButton);
        bench.canvas.repaint();
    }
}
BENCHMARK(BM_HoverMoveToRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RepaintOnly(benchmark::State& state)
{
    CanvasBench& bench = fixture();
    for (auto _ : state)
        bench.canvas.repaint();
}
BENCHMARK(BM_RepaintOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WholeCanvasDrawnAgain(benchmark::State& state)
{
    CanvasBench& bench = fixture();
    for (auto _ : state) {
        bench.canvas.UpdateCanvas();
        bench.canvas.repaint();
    }
}
BENCHMARK(BM_WholeCanvasDrawnAgain)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fixtureSlot().reset();
    return 0;
}
