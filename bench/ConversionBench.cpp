// The float writers and readers against the C library on the same values, in the same run:
// divide a writer's time by the snprintf("%.17Le") baseline over the same values, and a reader's
// by the strtold_l baseline (with a "C" locale object) over the same texts.
//
// Every pass converts the same 1024 values: random 64-bit mantissas in [1, 10) times a random
// power of ten, signs mixed, from a fixed seed. "Moderate" values are those a calculator shows in
// fixed notation (10^-6 to 10^14, 10^17 for Extended); "Wide" ones span the type's range.
#include <Qor.Formatters.Conversion.h>
#include <Qor.Platform.FormatSettings.h>

#include <benchmark/benchmark.h>

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int Count = 1024;
// Decimals of the fixed texts, and of the exponent texts: 18 significant digits, as the baseline.
constexpr std::uint8_t FixedDecimals = 6;
constexpr std::uint8_t SciDecimals = 17;

template <typename T> std::vector<T> MakeValues(int MinExponent, int MaxExponent, unsigned Seed)
{
    std::mt19937_64 Random(Seed);
    std::uniform_int_distribution<int> Exponent(MinExponent, MaxExponent);
    std::vector<T> Values;
    Values.reserve(Count);
    for (int I = 0; I < Count; ++I) {
        const std::uint64_t Bits = Random();
        const Extended Mantissa = 1 + 9 * (static_cast<Extended>(Bits >> 1) / 0x1p63L);
        const Extended Value = Mantissa * std::pow(10.0L, Exponent(Random));
        Values.push_back(static_cast<T>(Bits & 1 ? -Value : Value));
    }
    return Values;
}

const std::vector<double>& ModerateDoubles()
{
    static const auto Values = MakeValues<double>(-6, 14, 1);
    return Values;
}
const std::vector<Extended>& ModerateExtendeds()
{
    static const auto Values = MakeValues<Extended>(-6, 17, 2);
    return Values;
}
const std::vector<double>& WideDoubles()
{
    static const auto Values = MakeValues<double>(-300, 300, 3);
    return Values;
}
const std::vector<Extended>& WideExtendeds()
{
    static const auto Values = MakeValues<Extended>(-4900, 4900, 4);
    return Values;
}

const TFormatSettings& Settings()
{
    static const TFormatSettings FS; // ".", ","
    return FS;
}

template <typename T> QString Fixed(T Value)
{
    return FloatToFixedText(Value, FixedDecimals, Settings(), false, false, false, false);
}
template <typename T> QString Sci(T Value)
{
    return FloatToSciText(Value, SciDecimals, Settings(), false, false, false);
}

// The texts a writer gives for Values, as the reader takes them and as ASCII for strtold_l.
struct TTexts {
    std::vector<QString> Text;
    std::vector<std::string> Ascii;
};

template <typename T> TTexts MakeTexts(const std::vector<T>& Values, QString (*Writer)(T))
{
    TTexts Texts;
    for (const T Value : Values) {
        Texts.Text.push_back(Writer(Value));
        Texts.Ascii.push_back(Texts.Text.back().toStdString());
    }
    return Texts;
}

locale_t CLocale()
{
    static const locale_t Locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return Locale;
}

// ---- writers ---------------------------------------------------------------------------------

template <typename T>
void BM_Writer(benchmark::State& State, const std::vector<T>& (*Values)(), QString (*Writer)(T))
{
    const std::vector<T>& V = Values();
    for (auto _ : State)
        for (const T Value : V)
            benchmark::DoNotOptimize(Writer(Value));
    State.SetItemsProcessed(State.iterations() * Count);
}

template <typename T>
void BM_SnprintfBaseline(benchmark::State& State, const std::vector<T>& (*Values)())
{
    const std::vector<T>& V = Values();
    char Buffer[64];
    for (auto _ : State)
        for (const T Value : V) {
            std::snprintf(Buffer, sizeof Buffer, "%.17Le", static_cast<long double>(Value));
            benchmark::DoNotOptimize(Buffer);
            benchmark::ClobberMemory();
        }
    State.SetItemsProcessed(State.iterations() * Count);
}

BENCHMARK_CAPTURE(BM_SnprintfBaseline, ModerateDouble, ModerateDoubles);
BENCHMARK_CAPTURE(BM_Writer, FixedText_ModerateDouble, ModerateDoubles, Fixed<double>);
BENCHMARK_CAPTURE(BM_SnprintfBaseline, ModerateExtended, ModerateExtendeds);
BENCHMARK_CAPTURE(BM_Writer, FixedText_ModerateExtended, ModerateExtendeds, Fixed<Extended>);
BENCHMARK_CAPTURE(BM_SnprintfBaseline, WideDouble, WideDoubles);
BENCHMARK_CAPTURE(BM_Writer, SciText_WideDouble, WideDoubles, Sci<double>);
BENCHMARK_CAPTURE(BM_SnprintfBaseline, WideExtended, WideExtendeds);
BENCHMARK_CAPTURE(BM_Writer, SciText_WideExtended, WideExtendeds, Sci<Extended>);

// ---- readers ---------------------------------------------------------------------------------

template <typename T>
void BM_Reader(benchmark::State& State, const std::vector<T>& (*Values)(), QString (*Writer)(T))
{
    const TTexts Texts = MakeTexts(Values(), Writer);
    for (const QString& Text : Texts.Text) {
        T Value;
        if (!TryTextToFloat(Text, Value, Settings())) {
            State.SkipWithError("a writer's text does not read back");
            return;
        }
    }
    for (auto _ : State)
        for (const QString& Text : Texts.Text)
            benchmark::DoNotOptimize(TextToFloat<T>(Text, Settings()));
    State.SetItemsProcessed(State.iterations() * Count);
}

template <typename T> void
BM_StrtoldBaseline(benchmark::State& State, const std::vector<T>& (*Values)(), QString (*Writer)(T))
{
    const TTexts Texts = MakeTexts(Values(), Writer);
    const locale_t Locale = CLocale();
    for (auto _ : State)
        for (const std::string& Text : Texts.Ascii) {
            char* End = nullptr;
            benchmark::DoNotOptimize(strtold_l(Text.c_str(), &End, Locale));
            benchmark::DoNotOptimize(End);
        }
    State.SetItemsProcessed(State.iterations() * Count);
}

BENCHMARK_CAPTURE(BM_StrtoldBaseline, FixedText_ModerateDouble, ModerateDoubles, Fixed<double>);
BENCHMARK_CAPTURE(BM_Reader, FixedText_ModerateDouble, ModerateDoubles, Fixed<double>);
BENCHMARK_CAPTURE(BM_StrtoldBaseline, FixedText_ModerateExtended, ModerateExtendeds,
                  Fixed<Extended>);
BENCHMARK_CAPTURE(BM_Reader, FixedText_ModerateExtended, ModerateExtendeds, Fixed<Extended>);
BENCHMARK_CAPTURE(BM_StrtoldBaseline, SciText_WideDouble, WideDoubles, Sci<double>);
BENCHMARK_CAPTURE(BM_Reader, SciText_WideDouble, WideDoubles, Sci<double>);
BENCHMARK_CAPTURE(BM_StrtoldBaseline, SciText_WideExtended, WideExtendeds, Sci<Extended>);
BENCHMARK_CAPTURE(BM_Reader, SciText_WideExtended, WideExtendeds, Sci<Extended>);

} // namespace
