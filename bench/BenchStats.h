#pragma once
// Repeated measurements, their median and spread, and the verdict of a ratio against its
// target: what every benchmark table prints.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace bench {

using Samples = std::vector<double>;

struct Spread {
    double median = 0, min = 0, max = 0;
};

inline Spread SpreadOf(Samples s) {
    if (s.empty()) return {};
    std::sort(s.begin(), s.end());
    const std::size_t n = s.size();
    const double median = n % 2 ? s[n / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
    return {median, s.front(), s.back()};
}

// The process's CPU time since construction, in milliseconds.
class CpuClock {
public:
    CpuClock() { ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start_); }
    double Ms() const {
        timespec now;
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return double(now.tv_sec - start_.tv_sec) * 1e3 +
               double(now.tv_nsec - start_.tv_nsec) / 1e6;
    }

private:
    timespec start_{};
};

// "met" or "missed" for our figure against a reference's and a target made of clauses joined
// by ", ": ">= 5x" (the reference takes at least five times as long as ours), "<= 1.5x slower"
// (ours takes at most 1.5 times as long), "about 10x slower" (at most half as much again),
// "under 200 ms" (ours alone); "-" for a target of "none".
inline const char* Verdict(double ours, double reference, const std::string& target) {
    if (target == "none") return "-";
    bool met = true;
    std::size_t at = 0;
    while (at <= target.size()) {
        const std::size_t end = std::min(target.find(", ", at), target.size());
        const std::string clause = target.substr(at, end - at);
        double n = 0;
        if (std::sscanf(clause.c_str(), ">= %lfx", &n) == 1)
            met = met && reference / ours >= n;
        else if (std::sscanf(clause.c_str(), "<= %lfx slower", &n) == 1)
            met = met && ours / reference <= n;
        else if (std::sscanf(clause.c_str(), "about %lfx slower", &n) == 1)
            met = met && ours / reference <= 1.5 * n;
        else if (std::sscanf(clause.c_str(), "under %lf ms", &n) == 1)
            met = met && ours < n;
        else
            return "?";
        at = end + 2;
    }
    return met ? "met" : "missed";
}

// A table of peers (rows) by measurements (columns), each cell a median and its spread.
class Table {
public:
    explicit Table(std::vector<std::string> columns) : columns_(std::move(columns)) {}
    void Add(const std::string& peer, std::vector<Samples> cells) {
        rows_.push_back({peer, std::move(cells)});
    }
    void Print() const {
        std::printf("%-16s", "");
        for (const std::string& c : columns_)
            std::printf(" %28s", c.c_str());
        std::printf("\n");
        for (const auto& [peer, cells] : rows_) {
            std::printf("%-16s", peer.c_str());
            for (const Samples& s : cells) {
                const Spread sp = SpreadOf(s);
                char cell[64];
                std::snprintf(cell, sizeof cell, "%.3f [%.3f - %.3f]", sp.median, sp.min, sp.max);
                std::printf(" %28s", cell);
            }
            std::printf("\n");
        }
    }
    double Median(const std::string& column, const std::string& peer) const {
        const std::size_t c = column_(column);
        for (const auto& [name, cells] : rows_)
            if (name == peer) return SpreadOf(cells[c]).median;
        return 0;
    }
    // The best median of the other peers, and whose it is.
    std::pair<double, std::string> Best(const std::string& column, const std::string& but) const {
        const std::size_t c = column_(column);
        std::pair<double, std::string> best{0, ""};
        for (const auto& [name, cells] : rows_) {
            const double m = SpreadOf(cells[c]).median;
            if (name != but && (best.second.empty() || m < best.first)) best = {m, name};
        }
        return best;
    }

private:
    std::size_t column_(const std::string& name) const {
        return std::size_t(std::find(columns_.begin(), columns_.end(), name) - columns_.begin());
    }
    std::vector<std::string> columns_;
    std::vector<std::pair<std::string, std::vector<Samples>>> rows_;
};

struct Target {
    std::string label;
    double ours, reference;
    std::string referenceName;
    const char* target; // as Verdict() reads it
};

inline void PrintTargets(const std::vector<Target>& targets) {
    std::printf("%-28s %10s %12s  %-16s %7s  %-16s %s\n", "target", "ours (ms)", "peer (ms)",
                "peer", "ratio", "target", "");
    for (const Target& t : targets)
        std::printf("%-28s %10.3f %12.3f  %-16s %6.2fx  %-16s %s\n", t.label.c_str(), t.ours,
                    t.reference, t.referenceName.c_str(), t.ours / t.reference, t.target,
                    Verdict(t.ours, t.reference, t.target));
}

} // namespace bench
