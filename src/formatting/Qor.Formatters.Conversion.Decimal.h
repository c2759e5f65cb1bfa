// The writing primitives behind the conversion routines: the 18-digit decimal expansion of a
// binary floating-point value, and fixed and exponent notation built from it. Internal to the
// formatting layer.
#pragma once

#include <Qor.Platform.Types.h>

#include <QChar>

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
// within about 2^-60 of a unit of a halfway point, exact ties included) or the power is beyond
// +-4900; the caller then reads the text exactly.
template <int Bits>
bool NearestBinary(std::uint64_t Digits, int Power, std::uint64_t& Mantissa, int& Exponent);
extern template bool NearestBinary<53>(std::uint64_t, int, std::uint64_t&, int&);
extern template bool NearestBinary<64>(std::uint64_t, int, std::uint64_t&, int&);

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
