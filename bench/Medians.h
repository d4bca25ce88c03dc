#pragma once

// Runs the registered benchmarks as medians of 5 interleaved repetitions,
// which hold up on a busy machine, printing nothing of their own; returns
// the median CPU time of each benchmark by name, for the caller's table.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

inline std::map<std::string, double> RunForMedians(int argc, char **argv)
{
    class MedianReporter : public benchmark::ConsoleReporter {
    public:
        void ReportRuns(const std::vector<Run> &runs) override
        {
            for (const Run &run : runs)
                if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                    times[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
        std::map<std::string, double> times;
    };

    std::vector<char *> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, {repetitions.data(), aggregates.data(), interleave.data()});
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.times;
}
