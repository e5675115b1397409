#include "tests/fake-plugins/fake_plugin_log.h"

#include <mutex>
#include <utility>

namespace fakeplugins {
namespace {

// Plug-in entries may run on player threads.
std::mutex& logMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<std::string>& lines()
{
    static std::vector<std::string> log;
    return log;
}

} // namespace

void record(const std::string& line)
{
    std::lock_guard lock(logMutex());
    lines().push_back(line);
}

std::vector<std::string> calls()
{
    std::lock_guard lock(logMutex());
    return lines();
}

std::vector<std::string> takeCalls()
{
    std::lock_guard lock(logMutex());
    return std::exchange(lines(), {});
}

void clearCalls()
{
    std::lock_guard lock(logMutex());
    lines().clear();
}

} // namespace fakeplugins
