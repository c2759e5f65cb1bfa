// Reading an INI file against splitting the same bytes into lines, in the same run: divide the
// document's time and memory by the split's. The text is about 10 MB of sections of entries with
// comments and blank lines, as a large hand-kept settings file would look.
//
// The ratio table at the end gives the times; "MB held" is what the result keeps allocated after
// the pass (the split lines, or the loaded document), from the C library's allocation statistics.
#include "BenchRatios.h"
#include "Qor.System.IniFiles.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QList>

#include <malloc.h>

namespace {

const QByteArray& TenMegabytes()
{
    static const QByteArray Text = [] {
        QByteArray Result;
        for (int S = 0; Result.size() < 10 * 1024 * 1024; ++S) {
            Result += "; section " + QByteArray::number(S) + "\n[Section " + QByteArray::number(S) +
                      "]\n";
            for (int K = 0; K < 40; ++K)
                Result += "Key " + QByteArray::number(K) + " = value number " +
                          QByteArray::number(S * 40 + K) + "\n";
            Result += "\n";
        }
        return Result;
    }();
    return Text;
}

double AllocatedMegabytes()
{
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

void SplitIntoLines(benchmark::State& State)
{
    const QByteArray& Text = TenMegabytes();
    double Held = 0;
    for (auto _ : State) {
        const double Before = AllocatedMegabytes();
        const QList<QByteArray> Lines = Text.split('\n');
        Held = AllocatedMegabytes() - Before;
        benchmark::DoNotOptimize(Lines.size());
    }
    State.counters["MB held"] = Held;
    State.SetBytesProcessed(State.iterations() * Text.size());
}

void LoadDocument(benchmark::State& State)
{
    const QByteArray& Text = TenMegabytes();
    double Held = 0;
    for (auto _ : State) {
        const double Before = AllocatedMegabytes();
        TQorIniDocument Document;
        Document.Load(Text);
        Held = AllocatedMegabytes() - Before;
        benchmark::DoNotOptimize(Document);
    }
    State.counters["MB held"] = Held;
    State.SetBytesProcessed(State.iterations() * Text.size());
}

void LoadChangeAndSaveDocument(benchmark::State& State)
{
    const QByteArray& Text = TenMegabytes();
    for (auto _ : State) {
        TQorIniDocument Document;
        Document.Load(Text);
        Document.SetValue(QStringLiteral("Section 100"), QStringLiteral("Key 7"),
                          QStringLiteral("changed"));
        const QByteArray Saved = Document.Save();
        benchmark::DoNotOptimize(Saved.size());
    }
    State.SetBytesProcessed(State.iterations() * Text.size());
}

} // namespace

const QorBench::TCompare LoadAgainstSplit("LoadDocument", "SplitIntoLines");
const QorBench::TCompare RewriteAgainstSplit("LoadChangeAndSaveDocument", "SplitIntoLines");

BENCHMARK(SplitIntoLines)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadChangeAndSaveDocument)->Unit(benchmark::kMillisecond);
