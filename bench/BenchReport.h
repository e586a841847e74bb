#pragma once
// The closing tables of a benchmark program: each figure's median and spread, then ours against
// a reference measured in the same run, each with its target met or missed.

#include "BenchStats.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace bench {

// One line of the closing table: ours against the reference (none: ours alone).
struct Comparison {
    const char* label;
    const char* ours;
    const char* reference;
    const char* target; // as Verdict() reads it
};

// Keeps the CPU milliseconds an iteration of every repetition, by benchmark (or the elapsed
// ones, where waiting for the disk is part of what is measured); prints nothing itself (the
// table of medians does).
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, Samples> ms;
    std::vector<std::string> order;
    bool elapsed = false;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            if (r.error_occurred)
                std::printf("%s: %s\n", r.benchmark_name().c_str(), r.error_message.c_str());
            std::string name = r.benchmark_name();
            name = name.substr(0, std::min(name.find("/iterations"), name.find("/repeats")));
            if (!ms.count(name)) order.push_back(name);
            ms[name].push_back(elapsed ? r.GetAdjustedRealTime() : r.GetAdjustedCPUTime());
        }
    }
};

inline void printFigures(const CollectingReporter& r) {
    std::printf("%-44s %12s %24s %5s\n", "benchmark", "median (ms)", "[min - max]", "runs");
    for (const std::string& name : r.order) {
        const Samples& s = r.ms.at(name);
        const Spread sp = SpreadOf(s);
        char spread[64];
        std::snprintf(spread, sizeof spread, "[%.4g - %.4g]", sp.min, sp.max);
        std::printf("%-44s %12.4g %24s %5zu\n", name.c_str(), sp.median, spread, s.size());
    }
}

inline void printComparison(const CollectingReporter& r, const std::vector<Comparison>& rows) {
    auto median = [&](const char* n) {
        auto it = n ? r.ms.find(n) : r.ms.end();
        return it == r.ms.end() ? 0.0 : SpreadOf(it->second).median;
    };
    std::printf("\n%-44s %10s %10s %7s  %-28s %s\n", "operation (medians)", "ours (ms)", "ref (ms)",
                "ratio", "target", "");
    for (const Comparison& c : rows) {
        const double s = median(c.ours), q = median(c.reference);
        // The ratio reads as the target does: how much slower, or else our lead.
        const bool lead = std::strstr(c.target, "slower") == nullptr;
        char ratio[16] = "-", ref[16] = "-";
        if (c.reference) {
            std::snprintf(ratio, sizeof ratio, "%.2fx", lead ? q / s : s / q);
            std::snprintf(ref, sizeof ref, "%.4g", q);
        }
        std::printf("%-44s %10.4g %10s %7s  %-28s %s\n", c.label, s, ref, ratio, c.target,
                    Verdict(s, c.reference ? q : s, c.target));
    }
}

} // namespace bench
