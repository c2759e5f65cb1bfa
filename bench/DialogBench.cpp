// One simulated key press on the standard dialog until the value display shows the new text,
// beside the formatting of one value, the least a key that shows a result must do.
#include "Qor.Calculator.Engine.h"
#include "Qor.Formatters.Conversion.h"
#include "Qor.Platform.FormatSettings.h"
#include "Qor.VCL.Calculators.Display.h"
#include "Qor.VCL.Calculators.Standard.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>

namespace {

void BM_Baseline_FormatOneValue(benchmark::State& State)
{
    FormatSettings = TFormatSettings();
    Extended Value = 1234.5678L;
    for (auto _ : State) {
        benchmark::DoNotOptimize(FloatToFixedText(Value, 4, false, false, false, false));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Baseline_FormatOneValue);

// "7" and "c" typed in turn: every press changes the display ("7", then "0").
void KeyPressToDisplay(benchmark::State& State, bool Paint)
{
    FormatSettings = TFormatSettings();
    TQorCalcForm Form;
    Form.show();
    QWidget* Panel = Form.CalcPanel;
    bool Seven = true;
    for (auto _ : State) {
        QTest::keyClick(Panel, Seven ? Qt::Key_7 : Qt::Key_C);
        if (Paint)
            Form.ValueDisplay->repaint();
        Seven = !Seven;
    }
    if (Form.ValueDisplay->text() != QStringLiteral("0") &&
        Form.ValueDisplay->text() != QStringLiteral("7"))
        State.SkipWithError("the display did not follow the keys");
}

void BM_KeyPressUntilDisplayText(benchmark::State& State)
{
    KeyPressToDisplay(State, false);
}
BENCHMARK(BM_KeyPressUntilDisplayText);

void BM_KeyPressUntilDisplayPainted(benchmark::State& State)
{
    KeyPressToDisplay(State, true);
}
BENCHMARK(BM_KeyPressUntilDisplayPainted);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
