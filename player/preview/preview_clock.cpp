#include "player/preview/preview_clock.h"

#include <chrono>
#include <ctime>

namespace {

class SystemClock : public PreviewClock
{
public:
    qint64 monotonic_ms() const override
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }

    LocalDateTime localNow() const override
    {
        using namespace std::chrono;
        const auto now = system_clock::now();
        const std::time_t seconds = system_clock::to_time_t(now);
        std::tm local{};
        localtime_r(&seconds, &local);
        const auto millisecond = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
        return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,   local.tm_hour,
                local.tm_min,         local.tm_sec,     int(millisecond)};
    }
};

} // namespace

std::shared_ptr<const PreviewClock> SystemPreviewClock()
{
    static const auto clock = std::make_shared<const SystemClock>();
    return clock;
}
