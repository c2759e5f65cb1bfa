// FloatToFixedText and FloatToSciText against an exact computation of the documented rules, on
// random Double and Extended values and every Decimals from 0 to 20. The reference shares no code
// with the routines: it expands each value's binary value exactly with big decimal arithmetic
// (frexp, then m * 2^e or m * 5^-e in base 10^9), rounds that to 18 digits with ties to even, and
// rounds the 18-digit number to the unit of its last kept digit with integer arithmetic.
#include "ConversionTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// ---- exact decimal expansion -----------------------------------------------------------------

// value = 0.Digits * 10^Point, Digits without leading or trailing zeros.
struct TExact {
    // The significant decimal digits. The value 0.125 is "125" and 1e22 is "1".
    std::string Digits;
    // The decimal exponent in the 0.Digits form: 0 for 0.125 and 23 for 1e22.
    long Point;
};

// An unsigned integer stored as base-10^9 limbs, least significant first. It only grows by
// multiplication.
class TDecimalNatural {
public:
    explicit TDecimalNatural(std::uint64_t V)
    {
        while (V) {
            FLimbs.push_back(static_cast<std::uint32_t>(V % Base));
            V /= Base;
        }
    }
    // Each limb is below 10^9 and F below 2^32, so every product plus carry stays below 2^63 and
    // fits in uint64. Any leftover carry becomes new high limbs.
    void Multiply(std::uint32_t F)
    {
        std::uint64_t Carry = 0;
        for (auto& L : FLimbs) {
            const std::uint64_t P = std::uint64_t{L} * F + Carry;
            L = static_cast<std::uint32_t>(P % Base);
            Carry = P / Base;
        }
        while (Carry) {
            FLimbs.push_back(static_cast<std::uint32_t>(Carry % Base));
            Carry /= Base;
        }
    }
    std::string Text() const
    {
        // The top limb is written without padding. Every lower limb is padded to exactly nine
        // digits, so zeros inside the number are kept.
        std::string S = std::to_string(FLimbs.back());
        char Buf[16];
        for (std::size_t I = FLimbs.size() - 1; I-- > 0;) {
            std::snprintf(Buf, sizeof Buf, "%09u", FLimbs[I]);
            S += Buf;
        }
        return S;
    }

private:
    static constexpr std::uint32_t Base = 1000000000;
    std::vector<std::uint32_t> FLimbs;
};

// frexp gives a fraction in [0.5, 1). Scaling it by 2^digits turns it into the exact integer
// significand M, with value = M * 2^E. Trailing binary zeros are shifted into E so that M is odd
// and the expansion is shortest.
template <typename T> TExact ExactDecimal(T V)
{
    int E2 = 0;
    const T Fraction = std::frexp(V, &E2);
    constexpr int Bits = std::numeric_limits<T>::digits;
    auto M = static_cast<std::uint64_t>(std::ldexp(Fraction, Bits));
    long E = E2 - Bits;
    while (M % 2 == 0) {
        M /= 2;
        ++E;
    }
    TDecimalNatural N(M);
    long Point;
    if (E >= 0) {
        // Multiplies by 2^E in chunks of at most 2^29, so each factor fits the 32-bit multiplier.
        for (long I = 0; I < E; I += 29)
            N.Multiply(std::uint32_t{1} << std::min(29L, E - I));
        Point = 0;
    } else {
        // M * 2^E equals M * 5^-E * 10^E. Chunks of 5^13 = 1220703125 still fit 32 bits, and
        // pow(5.0, n) is exact in a double for n up to 13. For 0.125 = 1 * 2^-3, N becomes 125 and
        // Point becomes -3.
        for (long I = 0; I < -E; I += 13)
            N.Multiply(static_cast<std::uint32_t>(std::pow(5.0, std::min(13L, -E - I))));
        Point = E; // N * 10^E
    }
    std::string D = N.Text();
    // Converts N * 10^Point into the 0.Digits form: 125 * 10^-3 with three digits becomes Point 0.
    Point += static_cast<long>(D.size());
    // Trailing zeros come only from powers of ten inside N, for example 1e22. Removing them moves
    // no digit, because Point already counts them.
    while (D.size() > 1 && D.back() == '0')
        D.pop_back();
    return {D, Point};
}

// ---- the documented rules --------------------------------------------------------------------

// 18 significant digits as an integer in [10^17, 10^18), and E: value = D18 * 10^(E - 18).
struct TDigits18 {
    std::uint64_t D18;
    long E;
};

// Takes the first 18 digits, padded with zeros if there are fewer. It rounds on the 19th digit,
// using the rest as a sticky bit and ties going to even. For 999999999999999999.5, the tie lands
// on an odd D, which becomes 10^18 and is renormalised to 10^17 with E raised from 18 to 19.
TDigits18 RoundTo18(const TExact& X)
{
    std::string Head = X.Digits.substr(0, 18);
    Head.resize(18, '0');
    std::uint64_t D = std::stoull(Head);
    long E = X.Point;
    if (X.Digits.size() > 18) {
        const char Next = X.Digits[18];
        const bool Sticky = X.Digits.find_first_not_of('0', 19) != std::string::npos;
        if (Next > '5' || (Next == '5' && (Sticky || D % 2 == 1)))
            ++D;
        if (D == 1000000000000000000ull) {
            D /= 10;
            ++E;
        }
    }
    return {D, E};
}

// The result fits in uint64 up to N = 19.
std::uint64_t Pow10(int N)
{
    std::uint64_t P = 1;
    while (N-- > 0)
        P *= 10;
    return P;
}

// Rounds D18 to a multiple of 10^Shift, halves up; returns the quotient.
std::uint64_t RoundHalfUp(std::uint64_t D18, long Shift)
{
    if (Shift <= 0)
        return D18;
    if (Shift > 19)
        return 0;
    const std::uint64_t Unit = Shift == 19 ? 0 : Pow10(static_cast<int>(Shift));
    if (Unit == 0) // 10^19 does not fit; D18 / 10^19 < 0.1
        return 0;
    const std::uint64_t Q = D18 / Unit;
    const std::uint64_t R = D18 % Unit;
    // Halves go up: D18 = 150000000000000000 with Shift 17 gives Q 1 and R 5*10^16; 2R equals the
    // unit, so the result is 2.
    return Q + (2 * R >= Unit ? 1 : 0);
}

// Keeps Decimals + 1 digits, but never fewer than 2 or more than 18, so Decimals 0 still gives
// 1.2E+3. For 1234.5 (D18 1234500..., E 4) at Decimals 4, Shift 13 gives 12345, written as
// 1.2345E+3. A round-up to 10^Digits drops a digit and raises E. The exponent printed is E-1,
// because the value is 0.D * 10^E.
std::string SciReference(const TDigits18& X, int Decimals, bool Negative, bool Plus, bool Trim)
{
    const int Digits = std::clamp(Decimals + 1, 2, 18);
    std::uint64_t Q = RoundHalfUp(X.D18, 18 - Digits);
    long E = X.E;
    if (Q == Pow10(Digits)) {
        Q /= 10;
        ++E;
    }
    const std::string S = std::to_string(Q);
    std::string Mantissa = S.substr(0, 1) + "." + S.substr(1);
    // Trimming applies only when Decimals is above 0, so the two-digit mantissa of Decimals 0 is
    // never trimmed.
    if (Trim && Decimals > 0) {
        while (Mantissa.back() == '0')
            Mantissa.pop_back();
        if (Mantissa.back() == '.')
            Mantissa.pop_back();
    }
    std::string Text = Mantissa + "E" + (E - 1 < 0 ? "-" : "+") + std::to_string(std::labs(E - 1));
    // Exponent form has no brackets. A negative value takes a minus sign, and the plus sign
    // applies only to values that are not negative.
    if (Negative)
        return "-" + Text;
    return Plus ? "+" + Text : Text;
}

// The last kept digit is limited both by the decimals (at most 18) and by Significant digits
// counted from the leading one. The 1e15 Double has E 16, so Unit = max(-4, 1) = 1 and Q has 15
// digits. Then 15 + 1 > 15, and the text switches to exponent form.
std::string FixedReference(const TDigits18& X, int Decimals, int Significant, bool Negative,
                           bool Brackets, bool Plus, bool Trim)
{
    const long N = std::min(Decimals, 18);
    // The last kept digit has the place 10^Unit.
    const long Unit = std::max(-N, X.E - Significant);
    const std::uint64_t Q = RoundHalfUp(X.D18, Unit - (X.E - 18));
    std::string Digits = std::to_string(Q);
    if (Q != 0 && static_cast<long>(Digits.size()) + Unit > Significant)
        return SciReference(X, Decimals, Negative, Plus, Trim);
    std::string Integer, Fraction;
    if (Unit >= 0) {
        // Places above the last kept digit are written as zeros.
        Integer = Q == 0 ? "0" : Digits + std::string(static_cast<std::size_t>(Unit), '0');
    } else {
        const auto Places = static_cast<std::size_t>(-Unit);
        if (Digits.size() <= Places)
            Digits.insert(0, Places + 1 - Digits.size(), '0');
        Integer = Digits.substr(0, Digits.size() - Places);
        Fraction = Digits.substr(Digits.size() - Places);
    }
    // Decimals past the significant limit are filled with zeros, as in 123456789012.3460 for a
    // Double.
    Fraction.resize(static_cast<std::size_t>(N), '0');
    std::string Text = N > 0 ? Integer + "." + Fraction : Integer;
    if (Trim && N > 0) {
        while (Text.back() == '0')
            Text.pop_back();
        if (Text.back() == '.')
            Text.pop_back();
    }
    // The sign depends on the value, not on the rounded digits, so -0.001 at 2 decimals gives
    // -0.00.
    if (Negative)
        return Brackets ? "(" + Text + ")" : "-" + Text;
    return Plus ? "+" + Text : Text;
}

// ---- random values ---------------------------------------------------------------------------

template <typename T> T MakeValue(std::uint64_t Significand, int Exponent)
{
    // The top significand bit is forced on, so the value is normal. The remaining bits are random,
    // and ldexp puts the value in [2^Exponent, 2^(Exponent+1)).
    constexpr int Bits = std::numeric_limits<T>::digits;
    const std::uint64_t Top = std::uint64_t{1} << (Bits - 1);
    const std::uint64_t Mask = Bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << Bits) - 1;
    return std::ldexp(static_cast<T>((Significand & Mask) | Top), Exponent - (Bits - 1));
}

template <typename T> std::vector<T> RandomValues(std::mt19937_64& Random, int Count)
{
    using Lim = std::numeric_limits<T>;
    std::vector<T> Values;
    std::uniform_int_distribution<int> Display(-70, 70); // about 1e-21 .. 1e21
    std::uniform_int_distribution<int> Full(Lim::min_exponent - Lim::digits, Lim::max_exponent - 1);
    std::uniform_int_distribution<int> Power(-20, 25);
    std::uniform_int_distribution<int> Ulps(-4, 4);
    std::uniform_int_distribution<int> Length(1, 19);
    // The generator is chosen by the count so far. A rejected value keeps the same count, so the
    // same kind is retried.
    while (static_cast<int>(Values.size()) < Count) {
        const std::uint64_t Bits = Random();
        T V;
        switch (Values.size() % 6) {
        case 0:
        case 1: // any bits at the magnitudes that fixed notation shows
            V = MakeValue<T>(Bits, Display(Random));
            break;
        case 2: { // decimal-looking values: halves and near-halves at every place
            // Length of 1 to 19 digits: Pow10(19) still fits in uint64. The divisor exponent is in
            // 0..18, and Bits >> 60 adds a half at one of 16 places.
            const std::uint64_t Integer = Bits % Pow10(Length(Random));
            V = static_cast<T>(Integer) / static_cast<T>(Pow10(std::abs(Power(Random)) % 19));
            if (Bits & 1)
                V += static_cast<T>(0.5) / static_cast<T>(Pow10(static_cast<int>(Bits >> 60)));
            break;
        }
        case 3: { // a few units in the last place around a power of ten (10^15, 10^18, ...)
            V = static_cast<T>(1);
            const int P = Power(Random);
            for (int I = 0; I < std::abs(P); ++I)
                V = P < 0 ? V / 10 : V * 10;
            for (int U = Ulps(Random); U != 0; U += U < 0 ? 1 : -1)
                V = std::nextafter(V, U < 0 ? static_cast<T>(0) : Lim::infinity());
            break;
        }
        case 4: // x.5 and x.x5 exactly in binary, near the significant-digit limits
            V = (static_cast<T>(Bits % Pow10(16)) + static_cast<T>(0.5)) /
                static_cast<T>(Pow10(static_cast<int>(Bits >> 62)));
            break;
        default: // the whole range, more sparingly for the Extended (its expansions are long)
            // For the Extended type, only one value in sixty of this kind (size % 60 == 5) uses
            // the full exponent range.
            V = (sizeof(T) > 8 && Values.size() % 60 != 5) ? MakeValue<T>(Bits, Display(Random))
                                                           : MakeValue<T>(Bits, Full(Random));
            break;
        }
        if (!std::isfinite(V) || V == 0)
            continue;
        // The top random bit gives the sign, so negatives take every path as well.
        Values.push_back((Bits >> 63) ? -V : V);
    }
    return Values;
}

// Significant is the number of digits fixed notation keeps before switching to exponent form. Zero
// is the magnitude below which the writers treat a value as zero. Name labels the failure
// messages.
template <typename T> struct TKindOf;
template <> struct TKindOf<double> {
    static constexpr int Significant = 15;
    static constexpr double Zero = 5e-250;
    static constexpr const char* Name = "Double";
};
template <> struct TKindOf<Extended> {
    static constexpr int Significant = 18;
    static constexpr Extended Zero = 5e-3240L;
    static constexpr const char* Name = "Extended";
};

template <typename T> void CheckAgainstReference(std::uint64_t Seed, int Count)
{
    std::mt19937_64 Random(Seed);
    const TFormatSettings FS = UsSettings();
    int Failures = 0;
    long Checked = 0;
    for (T V : RandomValues<T>(Random, Count)) {
        // Values below the zero threshold are written as zero, which the reference does not model.
        if (std::fabs(V) < TKindOf<T>::Zero)
            continue;
        const TDigits18 X = RoundTo18(ExactDecimal(std::fabs(V)));
        const bool Negative = V < 0;
        for (int Decimals = 0; Decimals <= 20; ++Decimals) {
            // One random draw per Decimals sets the three option bits, so every combination of
            // brackets, plus sign and trimming occurs.
            const auto Options = static_cast<unsigned>(Random());
            const bool Brackets = Options & 1, Plus = Options & 2, Trim = Options & 4;
            const auto N = static_cast<std::uint8_t>(Decimals);
            const std::string Fixed =
                FloatToFixedText(V, N, FS, false, Brackets, Plus, Trim).toStdString();
            const std::string Sci = FloatToSciText(V, N, FS, false, Plus, Trim).toStdString();
            const std::string WantFixed = FixedReference(X, Decimals, TKindOf<T>::Significant,
                                                         Negative, Brackets, Plus, Trim);
            const std::string WantSci = SciReference(X, Decimals, Negative, Plus, Trim);
            Checked += 2;
            // Only the first 20 mismatches are reported. All of them are counted for the final
            // check.
            if ((Fixed != WantFixed || Sci != WantSci) && ++Failures <= 20) {
                char Value[64];
                // %La prints the exact binary value, so a failing case can be rebuilt.
                std::snprintf(Value, sizeof Value, "%.21Lg (%La)", static_cast<long double>(V),
                              static_cast<long double>(V));
                ADD_FAILURE() << TKindOf<T>::Name << " " << Value << " Decimals " << Decimals
                              << " brackets " << Brackets << " plus " << Plus << " trim " << Trim
                              << "\n  fixed " << Fixed << " want " << WantFixed << "\n  sci   "
                              << Sci << " want " << WantSci;
            }
        }
    }
    EXPECT_EQ(Failures, 0) << "seed " << Seed;
    // At least 90% of the 21 Decimals by 2 routines per value must have been checked, so the zero
    // skip cannot drop most of the values.
    EXPECT_GE(Checked, 2L * 21 * Count * 9 / 10);
}

TEST(FloatWritersExactCheck, DoubleAgainstExactReference)
{
    CheckAgainstReference<double>(20240613, 12000);
}

TEST(FloatWritersExactCheck, ExtendedAgainstExactReference)
{
    CheckAgainstReference<Extended>(19800101, 12000);
}

// The reference itself, on values whose expansions are known from elsewhere.
TEST(FloatWritersExactCheck, ReferenceExpansions)
{
    // The exact expansion of 2.675 lies below the half, which is why fixed notation gives 2.67.
    EXPECT_EQ(ExactDecimal(2.675).Digits, "267499999999999982236431605997495353221893310546875");
    EXPECT_EQ(ExactDecimal(0.125).Digits, "125");
    EXPECT_EQ(ExactDecimal(0.125).Point, 0);
    EXPECT_EQ(ExactDecimal(1e22).Digits, "1");
    EXPECT_EQ(ExactDecimal(1e22).Point, 23);
    // An 18-nines tie with an odd last digit rounds up and carries to 10^17 with E 19.
    const TDigits18 Tie = RoundTo18(ExactDecimal(999999999999999999.5L));
    EXPECT_EQ(Tie.D18, 100000000000000000ull);
    EXPECT_EQ(Tie.E, 19);
}

} // namespace
