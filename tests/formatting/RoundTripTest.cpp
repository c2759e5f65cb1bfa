// Every text the writers produce reads back to the value that the text denotes: the nearest
// Double or Extended to its decimal digits, whatever grouping, brackets, signs, trimming or
// exponent form it carries and whatever separators the settings hold.
#include "ConversionTestSupport.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <random>
#include <string>

namespace {

// Settings with unusual but valid separators: a space, a no-break space and U+202F as thousand
// separators, "," as decimal separator.
std::vector<TFormatSettings> SettingsVariants()
{
    std::vector<TFormatSettings> All{UsSettings(), GermanSettings()};
    TFormatSettings Space = GermanSettings();
    Space.ThousandSeparator = u' ';
    All.push_back(Space);
    TFormatSettings NoBreak = UsSettings();
    NoBreak.ThousandSeparator = QChar(0x00A0);
    All.push_back(NoBreak);
    TFormatSettings Narrow = GermanSettings();
    Narrow.ThousandSeparator = QChar(0x202F);
    Narrow.CurrencyString = QStringLiteral("\u20AC");
    All.push_back(Narrow);
    return All;
}

// The text in the C library's syntax: separators out, brackets to "-", "." for the decimal
// separator. The reference readers below are the standard library's, not ours.
std::string CSyntax(const QString& Text, const TFormatSettings& FS)
{
    QString T = Text.trimmed();
    bool Negative = false;
    if (T.startsWith(u'(') && T.endsWith(u')')) {
        Negative = true;
        T = T.mid(1, T.size() - 2);
    } else if (T.startsWith(u'-') || T.startsWith(u'+')) {
        Negative = T.startsWith(u'-');
        T = T.mid(1);
    }
    std::string Out = Negative ? "-" : "";
    for (QChar C : T) {
        if (C != FS.ThousandSeparator)
            Out.push_back(C == FS.DecimalSeparator ? '.' : static_cast<char>(C.unicode()));
    }
    return Out;
}

double NearestDouble(const std::string& S)
{
    double V = std::numeric_limits<double>::quiet_NaN();
    std::from_chars(S.data(), S.data() + S.size(), V);
    return V;
}

Extended NearestExtended(const std::string& S)
{
    static const locale_t C = newlocale(LC_ALL_MASK, "C", locale_t{});
    return strtold_l(S.c_str(), nullptr, C);
}

template <typename T> T Nearest(const std::string& S);
template <> double Nearest<double>(const std::string& S)
{
    return NearestDouble(S);
}
template <> Extended Nearest<Extended>(const std::string& S)
{
    return NearestExtended(S);
}

template <typename T> T RandomValue(std::mt19937_64& Random)
{
    std::uniform_int_distribution<int> Exponent(-80, 80);
    const std::uint64_t Bits = Random();
    T V = std::ldexp(static_cast<T>(Bits >> 1) / static_cast<T>(std::uint64_t{1} << 62),
                     Exponent(Random));
    if (Bits % 7 == 0)
        V = std::round(V * 1000) / 1000; // decimal-looking values
    return (Bits & 1) ? -V : V;
}

template <typename T> void RoundTrip(std::uint64_t Seed, int Count)
{
    std::mt19937_64 Random(Seed);
    const auto Variants = SettingsVariants();
    int Failures = 0;
    for (int I = 0; I < Count; ++I) {
        const T V = RandomValue<T>(Random);
        const TFormatSettings& FS = Variants[static_cast<std::size_t>(I) % Variants.size()];
        const auto Decimals = static_cast<std::uint8_t>(Random() % 21);
        const auto Options = static_cast<unsigned>(Random());
        const bool Blank = Options & 1, Brackets = Options & 2, Plus = Options & 4,
                   Trim = Options & 8, Lakh = Options & 16;
        const QString Texts[] = {
            FloatToFixedText(V, Decimals, FS, Blank, Brackets, Plus, Trim),
            FloatToGroupedText(V, Decimals, FS, false, Lakh, Brackets, Plus, Trim),
            FloatToSciText(V, Decimals, FS, false, Plus, Trim),
            FloatToPaddedText(V, 40, Decimals, FS, Brackets, Plus, Trim, false),
        };
        for (const QString& Text : Texts) {
            if (Text.isEmpty())
                continue;
            T Read = 0;
            const bool Ok = TryTextToFloat(Text, Read, FS);
            const T Want = Nearest<T>(CSyntax(Text, FS));
            if ((!Ok || Read != Want || std::signbit(Read) != std::signbit(Want)) &&
                ++Failures <= 20)
                ADD_FAILURE() << "text \"" << Text.toStdString() << "\" read " << Ok << " "
                              << static_cast<long double>(Read) << " want "
                              << static_cast<long double>(Want);
        }
    }
    EXPECT_EQ(Failures, 0) << "seed " << Seed;
}

TEST(RoundTrip, DoubleTexts)
{
    RoundTrip<double>(7, 20000);
}

TEST(RoundTrip, ExtendedTexts)
{
    RoundTrip<Extended>(11, 20000);
}

TEST(RoundTrip, SeventeenDecimalsGiveTheDoubleBack)
{
    // 18 significant digits identify every Double, so its exponent text with 17 decimals reads
    // back to the very same value.
    std::mt19937_64 Random(3);
    const TFormatSettings FS = GermanSettings();
    for (int I = 0; I < 20000; ++I) {
        const double V = RandomValue<double>(Random);
        double Read = 0;
        const QString Text = FloatToSciText(V, 17, FS, false, false, false);
        ASSERT_TRUE(TryTextToFloat(Text, Read, FS)) << Text.toStdString();
        ASSERT_EQ(Read, V) << Text.toStdString();
    }
}

TEST(RoundTrip, CurrencyIntegerAndHexTexts)
{
    std::mt19937_64 Random(5);
    const auto Variants = SettingsVariants();
    for (int I = 0; I < 20000; ++I) {
        TFormatSettings FS = Variants[static_cast<std::size_t>(I) % Variants.size()];
        FS.CurrencyFormat = static_cast<std::uint8_t>(Random() % 5);
        FS.NegCurrFormat = static_cast<std::uint8_t>(Random() % 17);
        const auto Bits = static_cast<std::int64_t>(Random());
        // Up to 15 significant digits, which the currency writer keeps exactly.
        const Currency Amount{Bits % 1000000000000000};
        const bool Lakh = Bits & 1, Symbol = Bits & 2;
        // "+$ 5.00" (the plus before a symbol-space layout) leaves "+ 5.00" once the symbol is
        // out, which the reader's grammar (sign, then digits) refuses.
        const bool Plus = (Bits & 4) && FS.CurrencyFormat != cfSymbolSpaceValue;
        const QString Text = CurrencyToGroupedText(Amount, 4, false, FS, Lakh, Symbol, Plus, false);
        Currency Read{1};
        ASSERT_TRUE(TryTextToCurrency(Text, Read, FS)) << Text.toStdString();
        ASSERT_EQ(Read.Scaled, Amount.Scaled) << Text.toStdString();

        const std::int64_t Integer = Bits >> (Random() % 64);
        const QString IntText = Int64ToGroupedText(Integer, FS, false, Lakh, Plus);
        std::int64_t IntRead = 0;
        ASSERT_TRUE(TryTextToInt64(IntText, IntRead, FS)) << IntText.toStdString();
        ASSERT_EQ(IntRead, Integer);

        const auto Word = static_cast<std::uint32_t>(Bits);
        const QString HexText = LongWordToZeroPaddedHexText(Word, 8, FS, false);
        std::uint32_t WordRead = 0;
        ASSERT_TRUE(TryHexTextToLongWord(HexText, WordRead, FS)) << HexText.toStdString();
        ASSERT_EQ(WordRead, Word);
    }
}

} // namespace
