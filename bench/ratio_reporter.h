#pragma once

// The console's report of a benchmark program, and after it each figure beside its reference from
// the same run: the ratio of their items per second (Rate), of their real or processor times per
// iteration (Time, CpuTime), or of one counter of theirs (Counter, named in the ratio). A figure is
// the median of its repetitions when it has some. Names are "function/args", as in
// "BM_AcknowledgedFramesUdp/busy_poll_us:0".

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace benchreport {

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    enum class Compare { Rate, Time, CpuTime, Counter };
    struct Ratio
    {
        Ratio(std::string measured, std::string reference, Compare compare = Compare::Rate,
              std::string counter = {})
            : measured(std::move(measured))
            , reference(std::move(reference))
            , compare(compare)
            , counter(std::move(counter))
        {}

        std::string measured;
        std::string reference;
        Compare compare;
        std::string counter; // for Compare::Counter
    };

    explicit RatioReporter(std::vector<Ratio> ratios);
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Figure
    {
        double itemsPerSecond = 0;
        double seconds = 0;    // real time per iteration
        double cpuSeconds = 0; // processor time per iteration
        bool fromMedian = false;
        benchmark::UserCounters counters;
    };
    double value(const Ratio& ratio, const Figure& figure) const;

    std::vector<Ratio> m_ratios;
    std::map<std::string, Figure> m_figures;
};

} // namespace benchreport
