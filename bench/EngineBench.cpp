// Key operations of the calculation engine. The anchor is the formatting of one value, the least
// a key that shows a result must do; the ratio table at the end divides the keys by it.
#include "BenchRatios.h"
#include "Qor.Calculator.Engine.h"
#include "Qor.Formatters.Conversion.h"
#include "Qor.Formatters.Numeric.h"
#include "Qor.Platform.FormatSettings.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using Key = void (*)(TQorCalcEngine&);

// One long chained calculation, "12 + 34 * 5 - 6 / 7 ^ 2 ..." with brackets, ended by "=".
std::vector<Key> ChainKeys(int Groups)
{
    std::vector<Key> Keys;
    const Key Digits[] = {
        [](TQorCalcEngine& E) { E.InputDigit(1); }, [](TQorCalcEngine& E) { E.InputDigit(2); },
        [](TQorCalcEngine& E) { E.InputDigit(3); }, [](TQorCalcEngine& E) { E.InputDigit(7); }};
    const Key Operators[] = {
        [](TQorCalcEngine& E) { E.DoAdd(); }, [](TQorCalcEngine& E) { E.DoMultiply(); },
        [](TQorCalcEngine& E) { E.DoSubtract(); }, [](TQorCalcEngine& E) { E.DoDivide(); }};
    for (int I = 0; I < Groups; ++I) {
        if (I % 8 == 0)
            Keys.push_back([](TQorCalcEngine& E) { E.InputLeftBracket(); });
        Keys.push_back(Digits[I % 4]);
        Keys.push_back(Digits[(I + 1) % 4]);
        if (I % 8 == 7)
            Keys.push_back([](TQorCalcEngine& E) { E.InputRightBracket(); });
        Keys.push_back(Operators[I % 4]);
    }
    Keys.push_back([](TQorCalcEngine& E) { E.InputDigit(1); });
    Keys.push_back([](TQorCalcEngine& E) { E.DoEquals(); });
    return Keys;
}

void BM_Baseline_FormatOneValue(benchmark::State& State)
{
    FormatSettings = TFormatSettings();
    Extended Value = 1234.5678L;
    for (auto _ : State) {
        benchmark::DoNotOptimize(FloatToFixedText(Value, 4, false, false, false, false));
        benchmark::ClobberMemory();
    }
    State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_Baseline_FormatOneValue);

// Keys per second over a chain of about 3400 keys, with a display handler as a dialog has.
void BM_ChainedCalculation(benchmark::State& State)
{
    FormatSettings = TFormatSettings();
    const std::vector<Key> Keys = ChainKeys(1000);
    TQorCalcEngine Engine;
    QString Shown;
    Engine.SetOnDisplayChange([&](TObject*) { Shown = Engine.GetDisplayStr(); });
    for (auto _ : State) {
        Engine.AllClear();
        for (Key K : Keys)
            K(Engine);
        benchmark::DoNotOptimize(Shown);
    }
    State.SetItemsProcessed(State.iterations() * static_cast<std::int64_t>(Keys.size() + 1));
}
BENCHMARK(BM_ChainedCalculation);

// One digit key including its display update; every 16th key clears the entry.
void BM_OneDigitKey(benchmark::State& State)
{
    FormatSettings = TFormatSettings();
    TQorFloatFormatter Formatter;
    Formatter.SetShowThousands(State.range(0) != 0);
    TQorCalcEngine Engine;
    Engine.SetFormatter(&Formatter);
    QString Shown;
    Engine.SetOnDisplayChange([&](TObject*) { Shown = Engine.GetDisplayStr(); });
    int Typed = 0;
    for (auto _ : State) {
        if (++Typed == 16) {
            Engine.ClearDisplay();
            Typed = 0;
        } else {
            Engine.InputDigit(7);
        }
        benchmark::DoNotOptimize(Shown);
    }
    State.SetItemsProcessed(State.iterations());
    Engine.SetFormatter(nullptr);
}
BENCHMARK(BM_OneDigitKey)->Arg(0)->Arg(1)->ArgName("grouped");
const QorBench::TCompare DigitKey("BM_OneDigitKey/grouped:0", "BM_Baseline_FormatOneValue");
const QorBench::TCompare GroupedDigitKey("BM_OneDigitKey/grouped:1", "BM_Baseline_FormatOneValue");

// One long number typed digit by digit, then cleared; items are digit keys. A key costs the same
// whatever the length of the entry, so the rate at 100,000 digits matches the one at 1,000. (With
// thousands shown, every key regroups the whole entry, as the separators all move.)
void BM_TypeLongNumber(benchmark::State& State)
{
    FormatSettings = TFormatSettings();
    const std::int64_t Digits = State.range(0);
    TQorCalcEngine Engine;
    for (auto _ : State) {
        for (std::int64_t I = 0; I < Digits; ++I)
            Engine.InputDigit(static_cast<TQorZeroToNine>((I + 1) % 10));
        benchmark::DoNotOptimize(Engine.GetDisplayStr().size());
        Engine.ClearDisplay();
    }
    State.SetItemsProcessed(State.iterations() * Digits);
}
BENCHMARK(BM_TypeLongNumber)->Arg(1000)->Arg(100000)->ArgName("digits");

// The result key: reduce, format through the formatter, two history lines.
void BM_EqualsKey(benchmark::State& State)
{
    FormatSettings = TFormatSettings();
    TQorFloatFormatter Formatter;
    TQorCalcEngine Engine;
    Engine.SetFormatter(&Formatter);
    QString Shown;
    Engine.SetOnDisplayChange([&](TObject*) { Shown = Engine.GetDisplayStr(); });
    Engine.InputValue(1234.5678L);
    int Presses = 0;
    for (auto _ : State) {
        Engine.DoEquals();
        if (++Presses == 1000) { // keep the history from growing without end
            State.PauseTiming();
            Engine.ClearHistory();
            Presses = 0;
            State.ResumeTiming();
        }
        benchmark::DoNotOptimize(Shown);
    }
    State.SetItemsProcessed(State.iterations());
    Engine.SetFormatter(nullptr);
}
BENCHMARK(BM_EqualsKey);
const QorBench::TCompare EqualsKey("BM_EqualsKey", "BM_Baseline_FormatOneValue");

// An expression of about Tokens tokens: numbers, operators, brackets and a function every few
// terms, "12.5 + sin(3) * 4 - ...".
QString Expression(int Tokens)
{
    static const char* const Terms[] = {"12.5", "sqrt(16)", "3", "sin(0.5)", "7.25", "2^3"};
    static const char* const Operators[] = {"+", "*", "-", "/"};
    QString Text;
    int Count = 0;
    for (int I = 0; Count < Tokens; ++I) {
        if (I > 0) {
            Text += QLatin1StringView(Operators[I % 4]);
            ++Count;
        }
        const QLatin1StringView Term(Terms[I % 6]);
        Text += Term;
        // A number is one token; "sqrt(16)" four, "2^3" three.
        Count += Term.contains(u'(') ? 4 : (Term.contains(u'^') ? 3 : 1);
    }
    return Text;
}

// Per expression; items are tokens, so the rate is tokens per second.
void BM_EvaluateStr(benchmark::State& State)
{
    FormatSettings = TFormatSettings();
    const int Tokens = static_cast<int>(State.range(0));
    const QString Text = Expression(Tokens);
    TQorCalcEngine Engine;
    for (auto _ : State)
        benchmark::DoNotOptimize(Engine.EvaluateStr(Text));
    State.SetItemsProcessed(State.iterations() * Tokens);
}
BENCHMARK(BM_EvaluateStr)->Arg(10)->Arg(100)->Arg(1000)->ArgName("tokens");

// A long number given to EvaluateStr (as a paste of an expression would), with a linked formatter
// that shows thousands or not. Items are digits. Linear: each doubling of the digits about
// doubles the time, and grouping adds little, since the display is grouped when it is read, not
// at each digit. The number lies beyond the range, so the result is the overflow error; the
// digits are typed all the same.
void BM_EvaluateLongNumber(benchmark::State& State)
{
    FormatSettings = TFormatSettings();
    const auto Digits = static_cast<qsizetype>(State.range(0));
    QString Text(Digits, u'0');
    for (qsizetype I = 0; I < Digits; ++I)
        Text[I] = QChar(static_cast<char16_t>(u'1' + I % 9));
    TQorFloatFormatter Formatter;
    Formatter.SetShowThousands(State.range(1) != 0);
    TQorCalcEngine Engine;
    Engine.SetFormatter(&Formatter);
    for (auto _ : State) {
        benchmark::DoNotOptimize(Engine.EvaluateStr(Text));
        benchmark::DoNotOptimize(Engine.GetDisplayStr().size());
    }
    State.SetItemsProcessed(State.iterations() * Digits);
    Engine.SetFormatter(nullptr);
}
BENCHMARK(BM_EvaluateLongNumber)
    ->ArgsProduct({{10000, 20000, 40000, 80000}, {0, 1}})
    ->ArgNames({"digits", "grouped"})
    ->Unit(benchmark::kMillisecond);

// Each doubling against the length before it (about 2 when linear), and grouped against
// ungrouped at each length (goal: at most 1.5).
std::string LongNumber(int Digits, int Grouped)
{
    return "BM_EvaluateLongNumber/digits:" + std::to_string(Digits) +
           "/grouped:" + std::to_string(Grouped);
}
const struct TLongNumberRatios {
    TLongNumberRatios()
    {
        for (const int Grouped : {0, 1})
            for (const int Digits : {20000, 40000, 80000})
                QorBench::Compare(LongNumber(Digits, Grouped), LongNumber(Digits / 2, Grouped));
        for (const int Digits : {10000, 20000, 40000, 80000})
            QorBench::Compare(LongNumber(Digits, 1), LongNumber(Digits, 0));
    }
} LongNumberRatios;

} // namespace
