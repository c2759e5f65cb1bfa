// Constants of the numeric routines.
//
// The Extended constants are given by their exact bits (sign and exponent, 64-bit significand
// with the explicit integer bit) rather than by decimal literals, so that every build holds the
// very same values whatever its compiler's decimal conversion does. Some of them are deliberately
// not the nearest Extended to the mathematical value: PiOver2 is one bit below it.
#pragma once

#include "Qor.Platform.Types.h"

#include <bit>
#include <cstdint>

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

} // namespace QorMath
