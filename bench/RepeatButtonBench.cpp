// Processor time of holding an auto-repeat button, beside an idle event loop (the baseline) and
// beside a polling loop that processes events until the button is released. Each iteration
// runs the event loop for 100 ms of wall time; compare the cpu_time columns.
#include "Qor.VCL.Buttons.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {
QApplication& App()
{
    static int Argc = 1;
    static char Name[] = "repeat_button_bench";
    static char* Argv[] = {Name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication Instance(Argc, Argv);
    return Instance;
}

constexpr int SliceMs = 100;

void RunEventLoopFor(int Msec)
{
    QEventLoop Loop;
    QTimer::singleShot(Msec, &Loop, &QEventLoop::quit);
    Loop.exec();
}
} // namespace

static void BM_IdleEventLoop(benchmark::State& State)
{
    App();
    TQorSpeedButton Button;
    Button.resize(40, 30);
    Button.show();
    for (auto _ : State)
        RunEventLoopFor(SliceMs);
}
BENCHMARK(BM_IdleEventLoop)->Iterations(10)->Unit(benchmark::kMillisecond);

static void BM_HeldRepeatButton(benchmark::State& State)
{
    App();
    TQorSpeedButton Button;
    Button.resize(40, 30);
    Button.SetRepeatable(true);
    Button.SetInterval(static_cast<std::uint32_t>(State.range(0)));
    std::int64_t Clicks = 0;
    Button.SetOnClick([&](TObject*) { ++Clicks; });
    Button.show();
    QTest::mousePress(&Button, Qt::LeftButton, {}, Button.rect().center());
    for (auto _ : State)
        RunEventLoopFor(SliceMs);
    QTest::mouseRelease(&Button, Qt::LeftButton, {}, Button.rect().center());
    State.counters["clicks"] = static_cast<double>(Clicks);
}
BENCHMARK(BM_HeldRepeatButton)->Arg(400)->Arg(20)->Iterations(10)->Unit(benchmark::kMillisecond);

// A loop that keeps processing pending events until the time is up, the way a repeat run that
// polls the clock would hold the button.
static void BM_PollingLoop(benchmark::State& State)
{
    App();
    for (auto _ : State) {
        QElapsedTimer Clock;
        Clock.start();
        while (Clock.elapsed() < SliceMs)
            QApplication::processEvents(QEventLoop::AllEvents);
    }
}
BENCHMARK(BM_PollingLoop)->Iterations(10)->Unit(benchmark::kMillisecond);
