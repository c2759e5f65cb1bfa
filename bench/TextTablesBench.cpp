// Construction of a calculator table (every engine pays it) and one lookup with fallback.
#include "Qor.Resources.Calculator.h"

#include <benchmark/benchmark.h>

static void BM_CalculatorStringsConstruct(benchmark::State& State)
{
    for (auto _ : State) {
        TQorCalculatorStrings Strings;
        benchmark::DoNotOptimize(&Strings);
    }
}
BENCHMARK(BM_CalculatorStringsConstruct);

static void BM_CalculatorStringsLookupWithFallback(benchmark::State& State)
{
    TQorCalculatorStrings Strings;
    for (auto _ : State)
        benchmark::DoNotOptimize(Strings.GetName(elGerman, ectErrorMsg));
}
BENCHMARK(BM_CalculatorStringsLookupWithFallback);
