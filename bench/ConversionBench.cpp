// The float writers and readers beside the best conversions of the field, on the same values in
// the same run; the ratio table at the end divides each by its anchor (BenchMain.cpp):
// - Double writers: std::to_chars of the same notation and precision, alone and with the QString
//   the caller receives built from its characters;
// - Double readers: std::from_chars and fast_float on the same texts in ASCII;
// - Extended writers: snprintf("%.17Le"), the exact 18-digit expansion the writers start from;
// - Extended readers: strtold_l with a "C" locale object.
//
// Every pass converts the same 1024 values: random 64-bit mantissas in [1, 10) times a random
// power of ten, signs mixed, from a fixed seed. "Moderate" values are those a calculator shows in
// fixed notation (10^-6 to 10^14, 10^17 for Extended); "Wide" ones span the type's range.
#include "BenchRatios.h"
#include "Qor.Formatters.Conversion.h"
#include "Qor.Platform.FormatSettings.h"

#include <benchmark/benchmark.h>
#include <fast_float/fast_float.h>

#include <QString>

#include <charconv>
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
// Decimals of the fixed texts, and of the exponent texts: 18 significant digits.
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
// A text the readers must clean first: grouped, negatives in brackets.
QString Grouped(double Value)
{
    return FloatToGroupedText(Value, FixedDecimals, Settings(), false, false, true, false, false);
}

// The texts a writer gives for Values, as the reader takes them and in ASCII for the anchors.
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

template <typename F> void Register(const std::string& Name, F&& Body)
{
    benchmark::RegisterBenchmark(Name.c_str(), [Body](benchmark::State& State) {
        for (auto _ : State)
            Body();
        State.SetItemsProcessed(State.iterations() * Count);
    });
}

// ---- writers ---------------------------------------------------------------------------------

template <typename T> void WriterCase(const std::string& Case, const std::vector<T>& V,
                                      QString (*Writer)(T), std::chars_format Format, int Precision)
{
    const std::string Qor = "Write/" + Case + "/Qor";
    Register(Qor, [&V, Writer] {
        for (const T Value : V)
            benchmark::DoNotOptimize(Writer(Value));
    });
    const std::string Plain = "Write/" + Case + "/to_chars";
    Register(Plain, [&V, Format, Precision] {
        char Buffer[64];
        for (const T Value : V) {
            const auto R = std::to_chars(Buffer, Buffer + sizeof Buffer, Value, Format, Precision);
            benchmark::DoNotOptimize(R.ptr);
            benchmark::ClobberMemory();
        }
    });
    const std::string WithQString = "Write/" + Case + "/to_chars+QString";
    Register(WithQString, [&V, Format, Precision] {
        char Buffer[64];
        for (const T Value : V) {
            const auto R = std::to_chars(Buffer, Buffer + sizeof Buffer, Value, Format, Precision);
            benchmark::DoNotOptimize(QString::fromLatin1(Buffer, R.ptr - Buffer));
        }
    });
    QorBench::Compare(Qor, WithQString, Count);
    QorBench::Compare(Qor, Plain, Count);
}

template <typename T>
void ExtendedWriterCase(const std::string& Case, const std::vector<T>& V, QString (*Writer)(T))
{
    const std::string Qor = "Write/" + Case + "/Qor";
    Register(Qor, [&V, Writer] {
        for (const T Value : V)
            benchmark::DoNotOptimize(Writer(Value));
    });
    const std::string Anchor = "Write/" + Case + "/snprintf";
    Register(Anchor, [&V] {
        char Buffer[64];
        for (const T Value : V) {
            std::snprintf(Buffer, sizeof Buffer, "%.17Le", static_cast<long double>(Value));
            benchmark::DoNotOptimize(Buffer);
            benchmark::ClobberMemory();
        }
    });
    QorBench::Compare(Qor, Anchor, Count);
}

// ---- readers ---------------------------------------------------------------------------------

template <typename T> void QorReader(const std::string& Name, const TTexts& Texts)
{
    for (const QString& Text : Texts.Text) {
        T Value;
        if (!TryTextToFloat(Text, Value, Settings())) {
            std::fprintf(stderr, "a writer's text does not read back: %s\n", qPrintable(Text));
            std::exit(1);
        }
    }
    Register(Name, [&Texts] {
        for (const QString& Text : Texts.Text)
            benchmark::DoNotOptimize(TextToFloat<T>(Text, Settings()));
    });
}

void DoubleReaderCase(const std::string& Case, const TTexts& Texts)
{
    const std::string Qor = "Read/" + Case + "/Qor";
    QorReader<double>(Qor, Texts);
    const std::string FromChars = "Read/" + Case + "/from_chars";
    Register(FromChars, [&Texts] {
        for (const std::string& Text : Texts.Ascii) {
            double Value;
            benchmark::DoNotOptimize(
                std::from_chars(Text.data(), Text.data() + Text.size(), Value).ptr);
            benchmark::DoNotOptimize(Value);
        }
    });
    const std::string FastFloat = "Read/" + Case + "/fast_float";
    Register(FastFloat, [&Texts] {
        for (const std::string& Text : Texts.Ascii) {
            double Value;
            benchmark::DoNotOptimize(
                fast_float::from_chars(Text.data(), Text.data() + Text.size(), Value).ptr);
            benchmark::DoNotOptimize(Value);
        }
    });
    QorBench::Compare(Qor, FastFloat, Count);
    QorBench::Compare(Qor, FromChars, Count);
}

void ExtendedReaderCase(const std::string& Case, const TTexts& Texts)
{
    const std::string Qor = "Read/" + Case + "/Qor";
    QorReader<Extended>(Qor, Texts);
    const std::string Anchor = "Read/" + Case + "/strtold_l";
    Register(Anchor, [&Texts] {
        const locale_t Locale = CLocale();
        for (const std::string& Text : Texts.Ascii) {
            char* End = nullptr;
            benchmark::DoNotOptimize(strtold_l(Text.c_str(), &End, Locale));
            benchmark::DoNotOptimize(End);
        }
    });
    QorBench::Compare(Qor, Anchor, Count);
}

const bool Registered = [] {
    WriterCase("FixedDouble6", ModerateDoubles(), Fixed<double>, std::chars_format::fixed,
               FixedDecimals);
    WriterCase("SciDouble17", WideDoubles(), Sci<double>, std::chars_format::scientific,
               SciDecimals);
    ExtendedWriterCase("FixedExtended6", ModerateExtendeds(), Fixed<Extended>);
    ExtendedWriterCase("SciExtended17", WideExtendeds(), Sci<Extended>);

    static const TTexts FixedDoubleTexts = MakeTexts(ModerateDoubles(), Fixed<double>);
    static const TTexts SciDoubleTexts = MakeTexts(WideDoubles(), Sci<double>);
    static const TTexts GroupedDoubleTexts = MakeTexts(ModerateDoubles(), Grouped);
    static const TTexts FixedExtendedTexts = MakeTexts(ModerateExtendeds(), Fixed<Extended>);
    static const TTexts SciExtendedTexts = MakeTexts(WideExtendeds(), Sci<Extended>);
    DoubleReaderCase("FixedDouble", FixedDoubleTexts);
    DoubleReaderCase("SciDouble", SciDoubleTexts);
    // The anchors read the texts without separators and brackets, which they do not accept.
    static TTexts GroupedAnchorTexts = GroupedDoubleTexts;
    GroupedAnchorTexts.Ascii = FixedDoubleTexts.Ascii;
    DoubleReaderCase("GroupedDouble", GroupedAnchorTexts);
    ExtendedReaderCase("FixedExtended", FixedExtendedTexts);
    ExtendedReaderCase("SciExtended", SciExtendedTexts);
    return true;
}();

} // namespace
