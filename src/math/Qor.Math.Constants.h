// Constants of the numeric routines, and the one record of what each floating-point type
// brings (TFloatTraits) that the routines, the writers and the readers consult.
//
// The Extended constants are given by their exact bits (sign and exponent, 64-bit significand
// with the explicit integer bit) rather than by decimal literals, so that every build holds the
// very same values whatever its compiler's decimal conversion does. Some of them are deliberately
// not the nearest Extended to the mathematical value: PiOver2 is one bit below it.
#pragma once

#include "Qor.Platform.Types.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace QorMath {

// Builds an Extended from its sign-and-exponent word and its significand.
//   ExtendedFromBits(0x3FFF, 0x8000000000000000) == 1.0L
constexpr Extended ExtendedFromBits(std::uint16_t SignExponent, std::uint64_t Significand)
{
    struct Layout {
        std::uint64_t Significand;
        std::uint16_t SignExponent;
        std::uint16_t Padding[3];
    };
    static_assert(sizeof(Layout) == sizeof(Extended));
    return std::bit_cast<Extended>(Layout{Significand, SignExponent, {0, 0, 0}});
}

// Builds a double from its 64-bit pattern.
constexpr double DoubleFromBits(std::uint64_t Bits)
{
    return std::bit_cast<double>(Bits);
}

// Stands in for an exact comparison with 0: magnitudes below it count as zero.
inline constexpr Extended ZeroTolerance = ExtendedFromBits(0x15F6, 0x9ADE5B350D5BB4C7); // 5E-3240
inline constexpr double ZeroToleranceDouble = DoubleFromBits(0x0C2CA38F350B22DF);       // 5E-250

// Relative tolerance of equality tests.
inline constexpr Extended RelativeTolerance = ExtendedFromBits(0x3FC6, 0xB877AA3236A4B449); // 1E-17
inline constexpr double RelativeToleranceDouble = DoubleFromBits(0x3D3C25C268497682);       // 1E-13

// The tolerance against an exact zero is this fraction of the other operand's magnitude.
inline constexpr Extended ZeroSideFactor = ExtendedFromBits(0x3FFB, 0xCCCCCCCCCCCCCCCD); // 0.1

// 0.5 + 184 * 2^-64: a half a little too large, so that 2.345 rounds to 2.35 at 2 decimals
// although 2.345 * 100 falls just short of 234.5 in binary.
inline constexpr Extended RoundingHalf = ExtendedFromBits(0x3FFE, 0x80000000000000B8);

inline constexpr Extended Ln10 = ExtendedFromBits(0x4000, 0x935D8DDDAAA8AC17);
inline constexpr Extended PiOver2 = ExtendedFromBits(0x3FFF, 0xC90FDAA22168C234);
inline constexpr Extended PiOver200 = ExtendedFromBits(0x3FF9, 0x80ADFC90B938CE36);
inline constexpr Extended TwoHundredOverPi = ExtendedFromBits(0x4004, 0xFEA5DD5C5A4A6112);

// The processor's own pi and ln 2 (its load-constant instructions round to nearest).
inline constexpr Extended Pi = ExtendedFromBits(0x4000, 0xC90FDAA22168C235);
inline constexpr Extended Ln2 = ExtendedFromBits(0x3FFE, 0xB17217F7D1CF79AC);

// Bounds of a 32-bit Integer, for exponents that go to the integer power routines.
inline constexpr Extended IntegerLow = -2147483648.0L;
inline constexpr Extended IntegerHigh = 2147483647.0L;

// 10^0 .. 10^(N - 1), exact as long as 10^(N - 1) fits an integer T, or 5^(N - 1) the significand
// of a floating-point T.
template <typename T, int N> constexpr std::array<T, N> ExactPowersOfTen()
{
    std::array<T, N> P{};
    P[0] = 1;
    for (int K = 1; K < N; ++K)
        P[K] = P[K - 1] * 10;
    return P;
}

// What the routines, the writers and the readers choose per floating-point type: its
// tolerances, how many digits it shows, and its binary layout. Only Double and Extended have one.
template <typename T> struct TFloatTraits;

template <> struct TFloatTraits<double> {
    static constexpr double ZeroTolerance = ZeroToleranceDouble;
    static constexpr double RelativeTolerance = RelativeToleranceDouble;
    // Against an exact zero, a magnitude below 10^ToleranceExponent is equal to it.
    static constexpr int ToleranceExponent = -13;
    // Most significant digits written in fixed notation.
    static constexpr int SignificantDigits = 15;
    // IEEE binary64: 52 stored fraction bits below an implicit integer bit, exponent bias 1023.
    static constexpr int SignificandBits = 53;
    static constexpr int ExponentBias = 1023;
    static constexpr int MaxBiasedExponent = 2046; // of a finite value; 0 is subnormal
    // Integers up to 2^53 and the powers of ten in ExactPowers hold exactly.
    static constexpr std::uint64_t MaxExactInteger = std::uint64_t{1} << 53;
    static constexpr std::array<double, 23> ExactPowers = ExactPowersOfTen<double, 23>();

    // Mantissa * 2^(BiasedExponent - ExponentBias - 52) for a normal value: the top bit of
    // Mantissa is the implicit one.
    static double FromParts(std::uint64_t Mantissa, int BiasedExponent)
    {
        return std::bit_cast<double>((static_cast<std::uint64_t>(BiasedExponent) << 52) |
                                     (Mantissa & ((std::uint64_t{1} << 52) - 1)));
    }
    // The significand with the integer bit (absent in a subnormal value) and the biased exponent,
    // 1 for a subnormal value so that both scale alike.
    static void ToParts(double Value, std::uint64_t& Significand, int& BiasedExponent)
    {
        const auto Bits = std::bit_cast<std::uint64_t>(Value);
        const int Biased = static_cast<int>((Bits >> 52) & 0x7FF);
        Significand = Bits & ((std::uint64_t{1} << 52) - 1);
        BiasedExponent = 1;
        if (Biased != 0) {
            Significand |= std::uint64_t{1} << 52;
            BiasedExponent = Biased;
        }
    }
};

template <> struct TFloatTraits<Extended> {
    static constexpr Extended ZeroTolerance = QorMath::ZeroTolerance;
    static constexpr Extended RelativeTolerance = QorMath::RelativeTolerance;
    static constexpr int ToleranceExponent = -17;
    static constexpr int SignificantDigits = 18;
    // x87: a 64-bit significand with an explicit integer bit, exponent bias 16383.
    static constexpr int SignificandBits = 64;
    static constexpr int ExponentBias = 16383;
    static constexpr int MaxBiasedExponent = 32766;
    // Every 64-bit integer and the powers of ten up to 10^27 hold exactly.
    static constexpr std::uint64_t MaxExactInteger = ~std::uint64_t{0};
    static constexpr std::array<Extended, 28> ExactPowers = ExactPowersOfTen<Extended, 28>();

    // Mantissa * 2^(BiasedExponent - ExponentBias - 63), positive.
    static Extended FromParts(std::uint64_t Mantissa, int BiasedExponent)
    {
        return ExtendedFromBits(static_cast<std::uint16_t>(BiasedExponent), Mantissa);
    }
    static void ToParts(Extended Value, std::uint64_t& Significand, int& BiasedExponent)
    {
        // Copied, not bit_cast: the six bytes above the value are padding.
        std::uint16_t SignExponent;
        std::memcpy(&Significand, &Value, sizeof Significand);
        std::memcpy(&SignExponent, reinterpret_cast<const char*>(&Value) + 8, sizeof SignExponent);
        const int Biased = SignExponent & 0x7FFF;
        BiasedExponent = Biased == 0 ? 1 : Biased;
    }
};

} // namespace QorMath
