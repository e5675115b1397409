#include "player/preview_run.h"

// Placeholder until the preview threads land: a run that shows nothing.
namespace {

class IdleRun : public PreviewRun
{
public:
    bool stop() override { return true; }
};

} // namespace

int PreviewPeriod_ms(double refreshRate)
{
    return refreshRate >= 40 && refreshRate <= 100 ? int(1000 / refreshRate) : 20;
}

std::unique_ptr<PreviewRun> PreviewRun::startProgram(std::shared_ptr<PreviewFrame>, int)
{
    return std::make_unique<IdleRun>();
}

std::unique_ptr<PreviewRun> PreviewRun::startScreen(std::vector<std::shared_ptr<PreviewFrame>>, int)
{
    return std::make_unique<IdleRun>();
}
