// The main of every benchmark program: repetitions by default, and the ratio table at the end.
#include "BenchRatios.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace QorBench {
namespace {

struct TPair {
    std::string Operation;
    std::string Anchor;
    int Items;
};

std::vector<TPair>& Pairs()
{
    static std::vector<TPair> P;
    return P;
}

double Median(std::vector<double> V)
{
    std::sort(V.begin(), V.end());
    const std::size_t N = V.size();
    return N % 2 ? V[N / 2] : (V[N / 2 - 1] + V[N / 2]) / 2;
}

// Keeps every repetition's CPU time per benchmark, in nanoseconds per iteration.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& Runs) override
    {
        ConsoleReporter::ReportRuns(Runs);
        for (const Run& R : Runs) {
            if (R.error_occurred)
                continue;
            const double Ns =
                R.GetAdjustedCPUTime() * 1e9 / benchmark::GetTimeUnitMultiplier(R.time_unit);
            if (R.run_type == Run::RT_Iteration)
                FTimes[BaseName(R.run_name.str())].push_back(Ns);
            else if (R.aggregate_name == "median")
                FMedians[BaseName(R.run_name.str())] = Ns;
        }
    }

    void PrintRatios() const
    {
        std::printf("\n%-48s %12s %12s %8s   anchor\n", "operation (median CPU time per value)",
                    "ns", "anchor ns", "ratio");
        for (const TPair& P : Pairs()) {
            const double OpNs = MedianOf(P.Operation) / P.Items;
            const double AnNs = MedianOf(P.Anchor) / P.Items;
            if (!(OpNs > 0) || !(AnNs > 0))
                continue; // filtered out of this run
            std::printf("%-48s %12.1f %12.1f %8.2f   %s\n", P.Operation.c_str(), OpNs, AnNs,
                        OpNs / AnNs, P.Anchor.c_str());
        }
    }

private:
    // The median the library computed over the repetitions, or that of the runs seen; 0 if none.
    double MedianOf(const std::string& Name) const
    {
        if (const auto M = FMedians.find(Name); M != FMedians.end())
            return M->second;
        if (const auto T = FTimes.find(Name); T != FTimes.end())
            return Median(T->second);
        return 0;
    }

    // Without the "/repeats:N" that per-benchmark repetitions add.
    static std::string BaseName(std::string Name)
    {
        const auto At = Name.find("/repeats:");
        if (At != std::string::npos)
            Name.erase(At, Name.find('/', At + 1) == std::string::npos
                               ? std::string::npos
                               : Name.find('/', At + 1) - At);
        return Name;
    }

    std::map<std::string, std::vector<double>> FTimes;
    std::map<std::string, double> FMedians;
};

} // namespace

void Compare(std::string Operation, std::string Anchor, int Items)
{
    Pairs().push_back({std::move(Operation), std::move(Anchor), Items});
}

} // namespace QorBench

int main(int argc, char** argv)
{
    // Nine repetitions, interleaved, aggregates shown, unless the command line says otherwise:
    // the ratios are of medians.
    std::vector<char*> Args(argv, argv + argc);
    static char Repetitions[] = "--benchmark_repetitions=9";
    static char AggregatesOnly[] = "--benchmark_display_aggregates_only=true";
    // Repetitions of different benchmarks interleaved, so that a change in the machine's load
    // falls on operation and anchor alike.
    static char Interleaved[] = "--benchmark_enable_random_interleaving=true";
    const auto Given = [&](const char* Flag) {
        return std::any_of(Args.begin(), Args.end(), [&](const char* A) {
            return std::strncmp(A, Flag, std::strlen(Flag)) == 0;
        });
    };
    if (!Given("--benchmark_repetitions"))
        Args.insert(Args.begin() + 1, Repetitions);
    if (!Given("--benchmark_display_aggregates_only"))
        Args.insert(Args.begin() + 1, AggregatesOnly);
    if (!Given("--benchmark_enable_random_interleaving"))
        Args.insert(Args.begin() + 1, Interleaved);
    int Count = static_cast<int>(Args.size());
    benchmark::Initialize(&Count, Args.data());
    if (benchmark::ReportUnrecognizedArguments(Count, Args.data()))
        return 1;
    QorBench::TRatioReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    Reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
