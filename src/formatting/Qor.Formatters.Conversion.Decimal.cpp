// The 18-digit decimal expansion. A value m * 2^e is scaled by 10^s into [10^17, 10^18) with a
// 128-bit approximation of 10^s; the product is accurate to far better than 2^-60 of a unit, so
// its rounding is certain unless the fraction lies that close to one half. Then, and only then,
// the scaled value is computed exactly with big integers.
#include "Qor.Formatters.Conversion.Decimal.h"

#include "Qor.Math.Constants.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

namespace QorConversion {
namespace {

struct TPower128 {
    std::uint64_t Hi;
    std::uint64_t Lo;
    int Exp;
};

#include "Qor.Formatters.Conversion.Powers.inc"

constexpr std::uint64_t Ten17 = Pow10Table[17];
constexpr std::uint64_t Ten18 = Pow10Table[18];

constexpr auto Pow5Table = [] {
    std::array<std::uint64_t, PowerStep> T{};
    T[0] = 1;
    for (int I = 1; I < PowerStep; ++I)
        T[I] = T[I - 1] * 5;
    return T;
}();

// v = Mantissa * 2^Exponent with the top bit of Mantissa set.
struct TBinary {
    std::uint64_t Mantissa;
    int Exponent;
};

TBinary Normalized(std::uint64_t M, int E)
{
    if (M == 0) // an x87 pseudo-zero; never the result of arithmetic
        return {0, 0};
    const int Shift = std::countl_zero(M);
    return {M << Shift, E - Shift};
}

template <typename T> TBinary Decompose(T Value)
{
    using Traits = QorMath::TFloatTraits<T>;
    std::uint64_t Significand;
    int Biased;
    Traits::ToParts(Value, Significand, Biased);
    constexpr int Top = Traits::SignificandBits - 1;
    const int Exponent = Biased - Traits::ExponentBias - Top;
    if (Significand >> Top) // normal: the shift is known
        return {Significand << (63 - Top), Exponent - (63 - Top)};
    return Normalized(Significand, Exponent);
}

// floor(log10(2^B)) for |B| < 2^20.
int FloorLog10Pow2(int B)
{
    return static_cast<int>((static_cast<std::int64_t>(B) * 1292913986) >> 32);
}

constexpr int FloorDiv(int A, int B)
{
    return A / B - ((A % B != 0) && ((A < 0) != (B < 0)));
}

// ---- exact path -----------------------------------------------------------------------------

// Unsigned big integer, 32-bit limbs, least significant first.
class TBig {
public:
    explicit TBig(std::uint64_t V)
    {
        FLimbs.push_back(static_cast<std::uint32_t>(V));
        FLimbs.push_back(static_cast<std::uint32_t>(V >> 32));
        Trim();
    }

    void MulSmall(std::uint32_t F)
    {
        std::uint64_t Carry = 0;
        for (auto& L : FLimbs) {
            const std::uint64_t P = std::uint64_t{L} * F + Carry;
            L = static_cast<std::uint32_t>(P);
            Carry = P >> 32;
        }
        if (Carry)
            FLimbs.push_back(static_cast<std::uint32_t>(Carry));
    }

    void MulPow5(int N)
    {
        for (; N >= 13; N -= 13)
            MulSmall(1220703125u); // 5^13
        if (N > 0)
            MulSmall(static_cast<std::uint32_t>(Pow5Table[static_cast<std::size_t>(N)]));
    }

    void ShiftLeft(int N)
    {
        const int Words = N / 32;
        const int Bits = N % 32;
        if (Bits) {
            std::uint32_t Carry = 0;
            for (auto& L : FLimbs) {
                const std::uint32_t Next = L >> (32 - Bits);
                L = (L << Bits) | Carry;
                Carry = Next;
            }
            if (Carry)
                FLimbs.push_back(Carry);
        }
        FLimbs.insert(FLimbs.begin(), static_cast<std::size_t>(Words), 0u);
    }

    void ShiftRight1()
    {
        for (std::size_t I = 0; I < FLimbs.size(); ++I) {
            const std::uint32_t High = I + 1 < FLimbs.size() ? FLimbs[I + 1] << 31 : 0;
            FLimbs[I] = (FLimbs[I] >> 1) | High;
        }
        Trim();
    }

    friend int Compare(const TBig& A, const TBig& B)
    {
        if (A.FLimbs.size() != B.FLimbs.size())
            return A.FLimbs.size() < B.FLimbs.size() ? -1 : 1;
        for (std::size_t I = A.FLimbs.size(); I-- > 0;)
            if (A.FLimbs[I] != B.FLimbs[I])
                return A.FLimbs[I] < B.FLimbs[I] ? -1 : 1;
        return 0;
    }

    // *this -= B, with *this >= B.
    void Subtract(const TBig& B)
    {
        std::int64_t Borrow = 0;
        for (std::size_t I = 0; I < FLimbs.size(); ++I) {
            std::int64_t D = std::int64_t{FLimbs[I]} - Borrow -
                             (I < B.FLimbs.size() ? std::int64_t{B.FLimbs[I]} : 0);
            Borrow = D < 0;
            FLimbs[I] = static_cast<std::uint32_t>(D + (Borrow << 32));
        }
        Trim();
    }

private:
    void Trim()
    {
        while (!FLimbs.empty() && FLimbs.back() == 0)
            FLimbs.pop_back();
    }

    std::vector<std::uint32_t> FLimbs;
};

struct TScaled {
    std::uint64_t Floor;
    int HalfCompare; // the fraction against one half: -1, 0, +1
};

// floor(M * 2^E * 10^S) and how its fraction compares with one half, exactly. The quotient must
// be below 2^64.
TScaled ScaleExactly(std::uint64_t M, int E, int S)
{
    TBig Num(M);
    TBig Den(1);
    if (S >= 0)
        Num.MulPow5(S);
    else
        Den.MulPow5(-S);
    const int Shift = E + S;
    if (Shift >= 0)
        Num.ShiftLeft(Shift);
    else
        Den.ShiftLeft(-Shift);
    // Long division, one quotient bit at a time.
    std::uint64_t Q = 0;
    TBig Step = Den;
    Step.ShiftLeft(63);
    for (int Bit = 63; Bit >= 0; --Bit) {
        if (Compare(Num, Step) >= 0) {
            Num.Subtract(Step);
            Q |= std::uint64_t{1} << Bit;
        }
        Step.ShiftRight1();
    }
    Num.ShiftLeft(1);
    return {Q, Compare(Num, Den)};
}

// ---- fast path ------------------------------------------------------------------------------

// 10^S ~= Mantissa * 2^Exp with Mantissa a 128-bit number whose top bit is set.
struct TPowerApprox {
    u128 Mantissa;
    int Exp;
};

constexpr TPowerApprox ComputePowerOfTen(int S)
{
    const int A = FloorDiv(S, PowerStep);
    const int R = S - A * PowerStep;
    const TPower128& P = Powers[A - FirstPower];
    if (R == 0)
        return {(u128{P.Hi} << 64) | P.Lo, P.Exp};
    // 10^R = 5^R * 2^R: multiply by 5^R, keep the top 128 bits.
    const std::uint64_t F = Pow5Table[static_cast<std::size_t>(R)];
    const u128 Low = u128{P.Lo} * F;
    const u128 High = u128{P.Hi} * F + (Low >> 64);
    const auto W0 = static_cast<std::uint64_t>(Low);
    const int Lz = std::countl_zero(static_cast<std::uint64_t>(High >> 64)); // High >= 2^128/2^64
    u128 M = High << Lz;
    if (Lz)
        M |= W0 >> (64 - Lz);
    return {M, P.Exp + R + 64 - Lz};
}

} // namespace

constexpr TNearPowers NearPowers = [] {
    TNearPowers T{};
    for (int S = -NearPower; S <= NearPower; ++S) {
        const TPowerApprox P = ComputePowerOfTen(S);
        const auto I = static_cast<std::size_t>(S + NearPower);
        T.Hi[I] = static_cast<std::uint64_t>(P.Mantissa >> 64);
        T.Lo[I] = static_cast<std::uint64_t>(P.Mantissa);
        T.Exp[I] = static_cast<std::int16_t>(P.Exp);
    }
    return T;
}();

namespace {

[[gnu::always_inline]] inline TPowerApprox PowerOfTen(int S)
{
    if (S >= -NearPower && S <= NearPower) {
        const auto I = static_cast<std::size_t>(S + NearPower);
        return {(u128{NearPowers.Hi[I]} << 64) | NearPowers.Lo[I], NearPowers.Exp[I]};
    }
    return ComputePowerOfTen(S);
}

TDecimal18 Expand(TBinary V)
{
    if (V.Mantissa == 0)
        return TDecimal18{0, 1};
    const int Log2 = V.Exponent + 63;
    // The true E is this or one more: V * 10^(18 - E) is never below 10^17 here.
    int E = FloorLog10Pow2(Log2) + 1;
    std::uint64_t Q = 0;
    bool RoundUp = false;
    bool ExactOnly = false; // once exact, stay exact, so that E settles
    for (int Attempt = 0; Attempt < 4; ++Attempt) {
        const int S = 18 - E;
        if (!ExactOnly) {
            const TPowerApprox P = PowerOfTen(S);
            // X = Mantissa * P (192 bits); V * 10^S ~= X * 2^-Shift.
            const u128 Low = u128{V.Mantissa} * static_cast<std::uint64_t>(P.Mantissa);
            const u128 High =
                u128{V.Mantissa} * static_cast<std::uint64_t>(P.Mantissa >> 64) + (Low >> 64);
            const auto X0 = static_cast<std::uint64_t>(Low);
            const int T = -(V.Exponent + P.Exp) - 64; // the integer part is High >> T
            if (T >= 1 && T <= 127) {
                const u128 IntPart = High >> T;
                if (IntPart >= Ten18) {
                    ++E;
                    continue;
                }
                if (IntPart >= Ten17) {
                    Q = static_cast<std::uint64_t>(IntPart);
                    auto Fraction = static_cast<std::uint64_t>((High << (128 - T)) >> 64);
                    if (T < 64)
                        Fraction |= X0 >> T;
                    constexpr std::uint64_t Half = std::uint64_t{1} << 63;
                    constexpr std::uint64_t Margin = 64; // far above the approximation's error
                    RoundUp = Fraction > Half;
                    if ((RoundUp ? Fraction - Half : Half - Fraction) > Margin)
                        break;
                }
            }
            ExactOnly = true;
        }
        const TScaled Scaled = ScaleExactly(V.Mantissa, V.Exponent, S);
        if (Scaled.Floor >= Ten18) {
            ++E;
            continue;
        }
        if (Scaled.Floor < Ten17) {
            --E;
            continue;
        }
        Q = Scaled.Floor;
        RoundUp = Scaled.HalfCompare > 0 || (Scaled.HalfCompare == 0 && (Q & 1));
        break;
    }
    Q += RoundUp;
    if (Q == Ten18) {
        Q = Ten17;
        ++E;
    }
    return TDecimal18{Q, E};
}

// The first Keep (0..18) of the 18 digits, rounded with halves up (digit Keep + 1 of 5 or more
// adds one). A carry out of the first digit gives 10^Keep and makes the value 10^Exponent, so
// Exponent grows by one; the digit count of the result is then Keep + 1.
std::uint64_t RoundTo(TDecimal18& Value, int Keep)
{
    if (Keep >= 18)
        return Value.Significand;
    const std::uint64_t Unit = Pow10Table[static_cast<std::size_t>(18 - Keep)];
    std::uint64_t Q = Value.Significand / Unit;
    if (Value.Significand - Q * Unit >= Unit / 2)
        ++Q;
    if (Q == Pow10Table[static_cast<std::size_t>(Keep)])
        ++Value.Exponent;
    return Q;
}

} // namespace

TDecimal18 DecimalExpansion(double Value)
{
    return Expand(Decompose(Value));
}

TDecimal18 DecimalExpansion(Extended Value)
{
    return Expand(Decompose(Value));
}

// "00".."99", so that digits are written two at a time.
constexpr auto DigitPairs = [] {
    std::array<char16_t, 200> T{};
    for (int I = 0; I < 100; ++I) {
        T[static_cast<std::size_t>(2 * I)] = static_cast<char16_t>(u'0' + I / 10);
        T[static_cast<std::size_t>(2 * I + 1)] = static_cast<char16_t>(u'0' + I % 10);
    }
    return T;
}();

void TShortText::AppendDigits(std::uint64_t V, int Count)
{
    char16_t* P = Data + Length + Count;
    Length += Count;
    for (; Count >= 2; Count -= 2) {
        const auto Pair = static_cast<std::size_t>(V % 100) * 2;
        V /= 100;
        *--P = DigitPairs[Pair + 1];
        *--P = DigitPairs[Pair];
    }
    if (Count)
        *--P = static_cast<char16_t>(u'0' + V % 10);
}

template <int Bits>
bool NearestBinary(std::uint64_t Digits, int Power, std::uint64_t& Mantissa, int& Exponent)
{
    constexpr int MaxPower = 4900;
    if (Digits == 0 || Power < -MaxPower || Power > MaxPower)
        return false;
    const TPowerApprox P = PowerOfTen(Power);
    return NearestOfPower<Bits>(Digits, static_cast<std::uint64_t>(P.Mantissa >> 64),
                                static_cast<std::uint64_t>(P.Mantissa), P.Exp, Mantissa, Exponent);
}

template bool NearestBinary<53>(std::uint64_t, int, std::uint64_t&, int&);
template bool NearestBinary<64>(std::uint64_t, int, std::uint64_t&, int&);

bool AppendFixed(TShortText& Out, const TDecimal18& Value, int Decimals, int Significant,
                 QChar DecimalSeparator)
{
    TDecimal18 D = Value;
    const int Keep = std::min(D.Exponent + Decimals, Significant);
    if (Keep < 0) {
        AppendFixedZero(Out, Decimals, DecimalSeparator);
        return true;
    }
    // The kept digits as an integer Q: the value is Q / 10^Fraction, whatever the carry.
    const std::uint64_t Q = RoundTo(D, Keep);
    if (D.Exponent > Significant)
        return false;
    const int Fraction = Keep - Value.Exponent; // 0..Decimals, the decimals that Q holds
    const std::uint64_t Unit = Pow10Table[static_cast<std::size_t>(Fraction)];
    const std::uint64_t Integer = Q / Unit;
    if (D.Exponent <= 0)
        Out.Append(u'0');
    else
        Out.AppendDigits(Integer, D.Exponent);
    if (Decimals > 0) {
        Out.Append(DecimalSeparator);
        Out.AppendDigits(Q - Integer * Unit, Fraction);
        for (int I = Fraction; I < Decimals; ++I)
            Out.Append(u'0');
    }
    return true;
}

void AppendFixedZero(TShortText& Out, int Decimals, QChar DecimalSeparator)
{
    Out.Append(u'0');
    if (Decimals > 0) {
        Out.Append(DecimalSeparator);
        for (int I = 0; I < Decimals; ++I)
            Out.Append(u'0');
    }
}

int AppendScientific(TShortText& Out, const TDecimal18* Value, int Digits, QChar DecimalSeparator)
{
    std::uint64_t Q = 0;
    int Exp = 0; // zero: "0.0...E+0"
    if (Value) {
        TDecimal18 D = *Value;
        Q = RoundTo(D, Digits);
        if (D.Exponent != Value->Exponent) // carried: 10^Digits, one digit too many
            Q /= 10;
        Exp = D.Exponent - 1;
    }
    const std::uint64_t Unit = Pow10Table[static_cast<std::size_t>(Digits - 1)];
    const std::uint64_t First = Q / Unit;
    Out.AppendDigit(static_cast<int>(First));
    Out.Append(DecimalSeparator);
    Out.AppendDigits(Q - First * Unit, Digits - 1);
    const int EPos = Out.Length;
    Out.Append(u'E');
    Out.Append(Exp < 0 ? u'-' : u'+');
    if (Exp < 0)
        Exp = -Exp;
    Out.AppendDigits(static_cast<std::uint64_t>(Exp),
                     Exp < 10 ? 1 : (Exp < 100 ? 2 : (Exp < 1000 ? 3 : (Exp < 10000 ? 4 : 5))));
    return EPos;
}

} // namespace QorConversion
