#pragma once

// The call log of the fake plug-ins: every fake appends "<plug-in> <entry> [details]" lines here,
// and tests read them. A shared library of its own, so that the fakes and the test see one log,
// and the log outlives the fakes that the host unloads.

#include <string>
#include <vector>

namespace fakeplugins {

void record(const std::string& line);
// The lines recorded so far, oldest first.
std::vector<std::string> calls();
// The lines recorded so far; the log is empty afterwards.
std::vector<std::string> takeCalls();
void clearCalls();

} // namespace fakeplugins
