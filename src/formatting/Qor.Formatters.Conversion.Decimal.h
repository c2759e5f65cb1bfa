// The writing primitives behind the conversion routines: the 18-digit decimal expansion of a
// binary floating-point value, and fixed and exponent notation built from it. Internal to the
// formatting layer.
#pragma once

#include "Qor.Math.Constants.h"
#include "Qor.Platform.Types.h"

#include <QChar>

#include <array>
#include <bit>
#include <cstdint>

namespace QorConversion {

// v = 0.d1d2...d18 * 10^Exponent, the digits rounded from the exact binary value with ties to
// even. Exponent is the number of digits before the decimal point (zero or negative below 1).
struct TDecimal18 {
    std::uint64_t Significand; // d1d2...d18 as an integer, in [10^17, 10^18)
    int Exponent;
};

// Value must be finite and above zero.
TDecimal18 DecimalExpansion(double Value);
TDecimal18 DecimalExpansion(Extended Value);

// The binary value nearest to Digits * 10^Power with Bits (53 or 64) significant bits, as
// Mantissa * 2^Exponent with bit Bits - 1 of Mantissa set. Digits must not be zero. Returns false
// when that rounding is not certain from a 128-bit approximation of the power (the value lies
// within 2^-54 of a unit of a halfway point, exact ties included) or the power is beyond +-4900;
// the caller then reads the text exactly.
template <int Bits>
bool NearestBinary(std::uint64_t Digits, int Power, std::uint64_t& Mantissa, int& Exponent);
extern template bool NearestBinary<53>(std::uint64_t, int, std::uint64_t&, int&);
extern template bool NearestBinary<64>(std::uint64_t, int, std::uint64_t&, int&);

using u128 = unsigned __int128;

// 10^0 .. 10^19, every power of ten below 2^64.
inline constexpr auto Pow10Table = QorMath::ExactPowersOfTen<std::uint64_t, 20>();

// Every power of ten a Double needs, worked out at compile time: 10^S ~= (Hi * 2^64 + Lo) * 2^Exp
// at index S + NearPower, the top bit of Hi set, to within half a unit of Lo. The upper halves
// lie apart from the rest, since a Double mostly needs only them.
inline constexpr int NearPower = 360;
struct TNearPowers {
    std::array<std::uint64_t, 2 * NearPower + 1> Hi;
    std::array<std::uint64_t, 2 * NearPower + 1> Lo;
    std::array<std::int16_t, 2 * NearPower + 1> Exp;
};
extern const TNearPowers NearPowers;

// Rounds (High + X0 / 2^64) * 2^Exp, High with its top bit set or the next one, to Bits bits;
// false when the part below the last bit lies within Margin / 2^64 of a unit of one half.
template <int Bits> [[gnu::always_inline]] inline bool RoundProduct(u128 High, std::uint64_t X0,
                                                                    int Exp, std::uint64_t Margin,
                                                                    std::uint64_t& Mantissa,
                                                                    int& Exponent)
{
    // Normalising and rounding go either way at random, so neither takes a branch.
    const auto Hi = static_cast<std::uint64_t>(High >> 64);
    const auto Lo = static_cast<std::uint64_t>(High);
    const auto Shift = static_cast<unsigned>(1 - (Hi >> 63));
    const std::uint64_t Top = (Hi << Shift) | ((Lo >> 63) & Shift);  // the first 64 bits
    const std::uint64_t Next = (Lo << Shift) | ((X0 >> 63) & Shift); // the 64 after them
    Exp -= static_cast<int>(Shift);
    constexpr int Drop = 64 - Bits; // bits of Top below the mantissa
    std::uint64_t Fraction;         // the part below the mantissa's last bit, in 2^-64 units
    if constexpr (Drop > 0)
        Fraction = (Top << (64 - Drop)) | (Next >> Drop);
    else
        Fraction = Next;
    constexpr std::uint64_t Half = std::uint64_t{1} << 63;
    if ((Fraction > Half ? Fraction - Half : Half - Fraction) <= Margin)
        return false;
    // Clear of one half, the first bit below the mantissa rounds it.
    std::uint64_t M;
    if constexpr (Drop > 0)
        M = ((Top >> (Drop - 1)) + 1) >> 1;
    else
        M = Top + (Next >> 63);
    Exp += 64 + Drop;
    if (M == (Bits == 64 ? 0 : std::uint64_t{1} << Bits)) { // carried out of the top bit
        M = std::uint64_t{1} << (Bits - 1);
        ++Exp;
    }
    Mantissa = M;
    Exponent = Exp;
    return true;
}

// NearestBinary with the power of ten given as (PowerHi * 2^64 + PowerLo) * 2^PowerExp; Digits
// must not be zero.
template <int Bits>
[[gnu::always_inline]] inline bool NearestOfPower(std::uint64_t Digits, std::uint64_t PowerHi,
                                                  std::uint64_t PowerLo, int PowerExp,
                                                  std::uint64_t& Mantissa, int& Exponent)
{
    const int Lz = std::countl_zero(Digits);
    const std::uint64_t W = Digits << Lz;
    // X = W * Power (192 bits, top bit 191 or 190); the value is X * 2^(PowerExp - Lz), that is
    // (High + X0 / 2^64) * 2^(PowerExp - Lz + 64).
    const int Exp = PowerExp - Lz + 64;
    const u128 Upper = u128{W} * PowerHi;
    // For a Double the upper half of the power mostly settles it: the lower half adds less than
    // 2^64 to High, under 2^55 of the 2^64 units of the part below the last bit. Unless the top
    // bit might still change, that part then only needs to keep clear of one half by as much.
    if (Bits <= 53 && ((Upper + (u128{1} << 65)) >> 127) == (Upper >> 127) &&
        RoundProduct<Bits>(Upper, 0, Exp, std::uint64_t{1} << 56, Mantissa, Exponent))
        return true;
    const u128 Low = u128{W} * PowerLo;
    const u128 High = Upper + (Low >> 64);
    // The approximation of the power is within about 2^-60 of a unit of the result.
    return RoundProduct<Bits>(High, static_cast<std::uint64_t>(Low), Exp, 1024, Mantissa, Exponent);
}

// A short text of UTF-16 code units built on the stack; every writer fits in it.
struct TShortText {
    static constexpr int Capacity = 96;
    char16_t Data[Capacity];
    int Length = 0;

    void Append(char16_t C) { Data[Length++] = C; }
    void Append(QChar C) { Data[Length++] = C.unicode(); }
    void AppendDigit(int D) { Data[Length++] = static_cast<char16_t>(u'0' + D); }
    // Appends the last Count decimal digits of V, with leading zeros.
    void AppendDigits(std::uint64_t V, int Count);
    char16_t Last() const { return Data[Length - 1]; }
};

// Fixed notation of a finite magnitude Digits with Decimals (0..18) decimals and at most
// Significant significant digits, halves away from zero on the expansion's digits. Appends the
// integer digits, and the separator and the decimals when Decimals > 0. Returns false, appending
// nothing, when the rounded magnitude reaches 10^Significant (exponent notation is due).
bool AppendFixed(TShortText& Out, const TDecimal18& Value, int Decimals, int Significant,
                 QChar DecimalSeparator);
// The same for a zero magnitude.
void AppendFixedZero(TShortText& Out, int Decimals, QChar DecimalSeparator);

// Exponent notation of a finite magnitude with Digits (2..18) significant digits: first digit,
// separator, the others, "E", the exponent's sign and digits. Zero is "0.00...E+0". Returns the
// index of the "E" in Out.
int AppendScientific(TShortText& Out, const TDecimal18* Value, int Digits, QChar DecimalSeparator);

} // namespace QorConversion
