#pragma once
// The console table of a benchmark run, and each benchmark's time kept by name for the ratios printed after
// it: with repetitions (--benchmark_repetitions), the median stands for the benchmark. Beside each ratio
// stand the commits per run of both sides (each commit is a sync of the log).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <span>
#include <set>
#include <string>
#include <vector>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS
#endif

// A benchmark whose set-up or work fails measures nothing: it stops the run, saying what failed.
inline void mustSucceed(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "benchmark stopped: %s failed\n", what);
    std::abort();
}

// Every commit that reaches a database file on a connection the run watches (countCommitsOn).
inline long long& commitsSoFar() {
    static long long commits = 0;
    return commits;
}
inline void countCommitsOn(sqlite3* connection) {
    sqlite3_commit_hook(connection, [](void*) { return ++commitsSoFar(), 0; }, nullptr);
}

// The commits of a benchmark's measured runs, kept per run as its "commits" counter when it ends; the
// commits of the steps run with the timing paused (unmeasured) are left out. Under callgrind started with
// --collect-atstart=no, the instructions of the measured runs alone are counted, those of the unmeasured
// steps left out too, and dumped as the runs end: with --benchmark_min_time=0 each dump is one run's.
class CommitsPerRun {
public:
    explicit CommitsPerRun(benchmark::State& state) : state_(state), start_(commitsSoFar()) { CALLGRIND_TOGGLE_COLLECT; }
    ~CommitsPerRun() {
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS;
        state_.counters["commits"] =
            benchmark::Counter(double(commitsSoFar() - start_ - unmeasured_), benchmark::Counter::kAvgIterations);
    }
    CommitsPerRun(const CommitsPerRun&) = delete;
    CommitsPerRun& operator=(const CommitsPerRun&) = delete;

    // Runs `step` with the timing paused, its commits not counted.
    template <typename Step>
    void unmeasured(Step&& step) {
        state_.PauseTiming();
        CALLGRIND_TOGGLE_COLLECT;
        const long long at = commitsSoFar();
        step();
        unmeasured_ += commitsSoFar() - at;
        CALLGRIND_TOGGLE_COLLECT;
        state_.ResumeTiming();
    }

private:
    benchmark::State& state_;
    long long start_;
    long long unmeasured_ = 0;
};

class TimingsReporter : public benchmark::ConsoleReporter {
public:
    struct Time {
        double realMs = 0;
        double cpuMs = 0;
        double commits = -1;  // per run; -1 when the benchmark did not count them
    };

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) {
                failed_.insert(r.run_name.function_name);
                continue;
            }
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type != Run::RT_Iteration && !median) continue;
            const std::string& name = r.run_name.function_name;
            if (!median && medians_.count(name)) continue;
            if (median) medians_.insert(name);
            const double unit = benchmark::GetTimeUnitMultiplier(r.time_unit);
            const auto commits = r.counters.find("commits");
            times_[name] = {r.GetAdjustedRealTime() / unit * 1e3, r.GetAdjustedCPUTime() / unit * 1e3,
                            commits == r.counters.end() ? -1.0 : commits->second.value};
        }
    }

    // The time of `name`; nullptr when it did not run or failed.
    const Time* find(const std::string& name) const {
        const auto it = times_.find(name);
        return it == times_.end() ? nullptr : &it->second;
    }
    const std::map<std::string, Time>& times() const { return times_; }
    // Whether `name` failed in any of its runs (a both-sides check, a form that did not do the work): its
    // times stand for nothing, and the run as a whole has failed.
    bool failed(const std::string& name) const { return failed_.count(name) > 0; }
    const std::set<std::string>& failures() const { return failed_; }

private:
    std::map<std::string, Time> times_;
    std::set<std::string> medians_;
    std::set<std::string> failed_;
};

// One line of the ratio table: the program's path over its hand-written twin.
struct RatioRow {
    enum Target {
        Ratio,         // within 1.5x
        RatioAndTime,  // within 1.5x and 100 ms
        Quoted,        // shown only: a grid paint or a diagnostic is part of it
    };
    const char* label;
    const char* program;
    const char* hand;
    Target target;
    double limit = 1.5;  // the ratio the program's path must stay within
    double ms = 100.0;   // RatioAndTime: the time it must stay within
};

// Commits per run as shown beside a ratio: "-" when not counted.
inline std::string commitsText(double commits) {
    if (commits < 0) return "-";
    char text[24];
    std::snprintf(text, sizeof text, "%g", commits);
    return text;
}

// The ratio table, in real time (commits wait for the disk) and in processor time (steadier on a busy
// machine), with the commits per run of the program and of the hand-written side; the verdict is taken on
// real time. A case one of whose sides failed shows as failed, without figures.
inline void printRatios(const TimingsReporter& timings, std::span<const RatioRow> rows) {
    std::printf("\n%-28s %10s %10s %7s %10s %10s %7s %9s   %s\n", "work", "program ms", "hand ms", "ratio", "prog cpu",
                "hand cpu", "ratio", "commits", "target");
    for (const RatioRow& row : rows) {
        if (timings.failed(row.program) || timings.failed(row.hand)) {
            std::printf("%-28s %10s %10s %7s %10s %10s %7s %9s   FAILED (%s)\n", row.label, "-", "-", "-", "-", "-", "-",
                        "-", timings.failed(row.program) ? row.program : row.hand);
            continue;
        }
        const TimingsReporter::Time* program = timings.find(row.program);
        const TimingsReporter::Time* hand = timings.find(row.hand);
        if (!program || !hand) continue;
        const double ratio = program->realMs / hand->realMs;
        const bool met = ratio <= row.limit && (row.target != RatioRow::RatioAndTime || program->realMs <= row.ms);
        const char* verdict = row.target == RatioRow::Quoted         ? "quoted"
                              : met                                  ? "met"
                              : row.target == RatioRow::RatioAndTime ? "MISSED (%gx, %g ms)"
                                                                     : "MISSED (%gx)";
        char shown[40];
        std::snprintf(shown, sizeof shown, verdict, row.limit, row.ms);
        const std::string commits = commitsText(program->commits) + "/" + commitsText(hand->commits);
        std::printf("%-28s %10.3f %10.3f %7.2f %10.3f %10.3f %7.2f %9s   %s\n", row.label, program->realMs, hand->realMs,
                    ratio, program->cpuMs, hand->cpuMs, program->cpuMs / hand->cpuMs, commits.c_str(), shown);
    }
}

// The run's exit status: 0 when every benchmark that ran succeeded, else 1 with the failed ones named, so that
// a failed check fails the run and not just its line of the table.
inline int exitStatus(const TimingsReporter& timings) {
    if (timings.failures().empty()) return 0;
    std::fprintf(stderr, "\nfailed:");
    for (const std::string& name : timings.failures()) std::fprintf(stderr, " %s", name.c_str());
    std::fprintf(stderr, "\n");
    return 1;
}
