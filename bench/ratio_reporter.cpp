#include "bench/ratio_reporter.h"

#include <iomanip>

#include <unistd.h>

namespace benchreport {

// Colours only on a terminal, as the report the library makes by itself.
RatioReporter::RatioReporter(std::vector<Ratio> ratios)
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular)
    , m_ratios(std::move(ratios))
{}

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred ||
            (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median"))
            continue;
        std::string name = run.run_name.function_name;
        if (!run.run_name.args.empty())
            name += '/' + run.run_name.args;
        Figure& figure = m_figures[name];
        // The median of the repetitions when there are some, else the run itself.
        if (figure.fromMedian && run.run_type != Run::RT_Aggregate)
            continue;
        figure.fromMedian = run.run_type == Run::RT_Aggregate;
        // In seconds, whatever unit each benchmark reports in.
        const double perSecond = benchmark::GetTimeUnitMultiplier(run.time_unit);
        figure.seconds = run.GetAdjustedRealTime() / perSecond;
        figure.cpuSeconds = run.GetAdjustedCPUTime() / perSecond;
        const auto rate = run.counters.find("items_per_second");
        figure.itemsPerSecond = rate == run.counters.end() ? 0 : double(rate->second);
        figure.counters = run.counters;
    }
}

double RatioReporter::value(const Ratio& ratio, const Figure& figure) const
{
    switch (ratio.compare) {
    case Compare::Rate:
        return figure.itemsPerSecond;
    case Compare::Time:
        return figure.seconds;
    case Compare::CpuTime:
        return figure.cpuSeconds;
    case Compare::Counter:
        break;
    }
    const auto counter = figure.counters.find(ratio.counter);
    return counter == figure.counters.end() ? 0 : double(counter->second);
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    for (const Ratio& ratio : m_ratios) {
        const auto measured = m_figures.find(ratio.measured);
        const auto reference = m_figures.find(ratio.reference);
        if (measured == m_figures.end() || reference == m_figures.end())
            continue;
        const double mine = value(ratio, measured->second);
        const double theirs = value(ratio, reference->second);
        if (theirs <= 0)
            continue;
        const bool rate = ratio.compare == Compare::Rate;
        const char* what = "";
        switch (ratio.compare) {
        case Compare::Rate:
            what = "rate of ";
            break;
        case Compare::Time:
            what = "time of ";
            break;
        case Compare::CpuTime:
            what = "processor time of ";
            break;
        case Compare::Counter:
            break;
        }
        out << (ratio.compare == Compare::Counter ? ratio.counter + " of " : what) << ratio.measured
            << " / " << ratio.reference << " = " << std::fixed << std::setprecision(rate ? 1 : 2)
            << (rate ? 100 * mine / theirs : mine / theirs) << (rate ? " %" : " x") << '\n';
    }
}

} // namespace benchreport
