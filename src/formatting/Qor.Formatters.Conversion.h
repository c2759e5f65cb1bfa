// Conversion between numbers and display text: fixed and exponent notation, thousands and lakh
// grouping, padded forms, currency layouts, and the readers that take such texts back.
//
// The routines keep no state. Each takes the options as plain flags and a TFormatSettings record
// for the separators and currency texts; the forms without a settings argument read the
// process-wide FormatSettings. Nothing here depends on the C library's locale.
//
// Writers never raise: an error inside gives an empty text (FloatToUnitTexts is the exception, see
// there). Readers never raise: a text that cannot be read gives false, and the companions turn
// that into 0, the caller's default, a clamped value or null.
//
// Floating-point values are written from an 18-significant-digit decimal expansion of their binary
// value (ties at the 18th digit to even); fixed notation then keeps at most 15 (Double) or 18
// (Extended) significant digits and rounds halves away from zero, on those 18 digits:
//   FloatToFixedText(2.675, 2, ...)  == "2.67"   (2.675 is 2.67499999999999982236...)
//   FloatToFixedText(0.125, 2, ...)  == "0.13"
#pragma once

#include "Qor.Export.h"
#include "Qor.Math.Constants.h"
#include "Qor.Nullable.h"
#include "Qor.Platform.FormatSettings.h"
#include "Qor.Platform.Types.h"

#include <QChar>
#include <QString>

#include <array>
#include <concepts>
#include <cstdint>

// ---- Limits ----------------------------------------------------------------------------------

// The floating-point types of the writers and readers: Double and Extended.
template <typename T>
concept ConversionFloat = std::same_as<T, double> || std::same_as<T, Extended>;

// The zero thresholds and digit counts are the numeric routines' own (QorMath::TFloatTraits).
// A Double whose magnitude is below this (5e-250) counts as zero.
inline constexpr double DoubleZeroThreshold = QorMath::TFloatTraits<double>::ZeroTolerance;
// An Extended whose magnitude is below this (5e-3240) counts as zero.
inline constexpr Extended ExtendedZeroThreshold = QorMath::TFloatTraits<Extended>::ZeroTolerance;
// Most significant digits written in fixed notation (15 and 18).
inline constexpr int DoubleSignificantDigits = QorMath::TFloatTraits<double>::SignificantDigits;
inline constexpr int ExtendedSignificantDigits = QorMath::TFloatTraits<Extended>::SignificantDigits;
// More requested decimals than this give this many in fixed notation (zero excepted).
inline constexpr int MaxFixedDecimals = 18;
// Exponent notation writes Decimals + 1 significant digits, held to this range.
inline constexpr int MinExponentDigits = 2;
inline constexpr int MaxExponentDigits = 18;
// A Currency amount below this in magnitude (a Scaled value of 0) counts as zero.
inline constexpr double CurrencyZeroThreshold = 0.0001;
// FloatToUnitTexts refuses a factor below this: one that counts as zero.
inline constexpr double MinUnitFactor = DoubleZeroThreshold;

// ---- Text routines ---------------------------------------------------------------------------
// To trim is to remove every character with a code from 0 to 32 at both ends.

// S without any occurrence of C.
QOR_EXPORT QString StripChar(const QString& S, QChar C);
// S without the settings' ThousandSeparator, then trimmed.
QOR_EXPORT QString StripGroupSeparators(const QString& S, const TFormatSettings& FS);
// S without any "%".
QOR_EXPORT QString StripPercent(const QString& S);
// Trims; removes every "(" and ")"; trims; removes the "-" characters at the start, then those at
// the end; trims. Negative is true when a bracket or a "-" was removed:
//   "(1234)", "-1234", "1234-", "--1234" all give "1234" and true; " 5 " gives "5" and false.
QOR_EXPORT QString TakeNegativeMarkers(const QString& S, bool& Negative);
// Whether C occurs in S.
QOR_EXPORT bool CharInText(QChar C, const QString& S);

// ---- Grouping --------------------------------------------------------------------------------

// Digits is a string of digits without sign or separator. Puts ThousandSeparator before every
// group of three from the right; with Lakh the last three digits form a group and the others
// groups of two: "1234567" gives "1,234,567", with Lakh "12,34,567"; "123" stays "123".
QOR_EXPORT QString GroupDigits(const QString& Digits, const TFormatSettings& FS, bool Lakh);
QOR_EXPORT QString GroupDigits(const QString& Digits, bool Lakh);

// Groups the integer part of a number text as it is typed; sign, fraction and exponent pass
// untouched and separators already present are replaced: "-1234567.891" gives "-1,234,567.891",
// with Lakh "-12,34,567.891"; "12345E1000" gives "12,345E1000". An empty or blank text gives an
// empty text.
QOR_EXPORT QString GroupNumberText(const QString& Text, const TFormatSettings& FS, bool Lakh);
QOR_EXPORT QString GroupNumberText(const QString& Text, bool Lakh);

// ---- Integers --------------------------------------------------------------------------------
// BlankWhenZero blanks a 0; ShowPlusSign puts "+" before a value above zero. A Length below zero
// counts as 0.

// Decimal digits, "-" for a negative value, no grouping.
QOR_EXPORT QString IntToText(std::int32_t Value, const TFormatSettings& FS, bool BlankWhenZero,
                             bool ShowPlusSign);
QOR_EXPORT QString IntToText(std::int32_t Value, bool BlankWhenZero, bool ShowPlusSign);
// The magnitude grouped by GroupDigits: -1234567 gives "-1,234,567".
QOR_EXPORT QString IntToGroupedText(std::int32_t Value, const TFormatSettings& FS,
                                    bool BlankWhenZero, bool Lakh, bool ShowPlusSign);
// IntToText right-aligned in Length with spaces, or cut to its first Length characters:
// 42 with Length 5 gives "   42", 123456 with Length 3 gives "123". A blanked 0 gives Length
// spaces.
QOR_EXPORT QString IntToPaddedText(std::int32_t Value, std::int32_t Length,
                                   const TFormatSettings& FS, bool ShowPlusSign,
                                   bool BlankWhenZero);
// Zeros between sign and digits up to Length (the sign counts): -5 with Length 4 gives "-005",
// 7 with ShowPlusSign and Length 3 gives "+07". A longer text keeps its first Length digits after
// the sign. A "blanked" 0 gives Length zeros.
QOR_EXPORT QString IntToZeroPaddedText(std::int32_t Value, std::int32_t Length,
                                       const TFormatSettings& FS, bool ShowPlusSign,
                                       bool BlankWhenZero);
QOR_EXPORT QString IntToZeroPaddedText(std::int32_t Value, std::int32_t Length, bool ShowPlusSign,
                                       bool BlankWhenZero);

QOR_EXPORT QString Int64ToText(std::int64_t Value, const TFormatSettings& FS, bool BlankWhenZero,
                               bool ShowPlusSign);
QOR_EXPORT QString Int64ToText(std::int64_t Value, bool BlankWhenZero, bool ShowPlusSign);
QOR_EXPORT QString Int64ToGroupedText(std::int64_t Value, const TFormatSettings& FS,
                                      bool BlankWhenZero, bool Lakh, bool ShowPlusSign);
QOR_EXPORT QString Int64ToPaddedText(std::int64_t Value, std::int32_t Length,
                                     const TFormatSettings& FS, bool ShowPlusSign,
                                     bool BlankWhenZero);
QOR_EXPORT QString Int64ToZeroPaddedText(std::int64_t Value, std::int32_t Length,
                                         const TFormatSettings& FS, bool ShowPlusSign,
                                         bool BlankWhenZero);
QOR_EXPORT QString Int64ToZeroPaddedText(std::int64_t Value, std::int32_t Length, bool ShowPlusSign,
                                         bool BlankWhenZero);

// Upper-case hexadecimal digits, no prefix, no leading zeros: 255 gives "FF".
QOR_EXPORT QString LongWordToHexText(std::uint32_t Value, const TFormatSettings& FS,
                                     bool BlankWhenZero);
// Right-aligned in Length with spaces (cut to Length when longer).
QOR_EXPORT QString LongWordToPaddedHexText(std::uint32_t Value, std::int32_t Length,
                                           const TFormatSettings& FS, bool BlankWhenZero);
// Zeros in front up to Length: 255 with Length 4 gives "00FF". A blanked 0 gives Length spaces.
QOR_EXPORT QString LongWordToZeroPaddedHexText(std::uint32_t Value, std::int32_t Length,
                                               const TFormatSettings& FS, bool BlankWhenZero);

// ---- Floating point --------------------------------------------------------------------------
// Decimals is the number of digits after the decimal separator; fixed notation writes at most
// MaxFixedDecimals of them for a value that is not zero. A value below the zero threshold of its
// type is zero: it is blanked by BlankWhenZero, written "0.00..." with Decimals zeros (or "0"
// when trimmed) and never signed. Otherwise the sign comes from the value itself, so -0.001 with
// 2 decimals gives "-0.00". Infinity and NaN are written "INF" and "NAN". Each writer is given
// for Double and Extended (ConversionFloat).

// Fixed notation: 1234567.891 with 2 decimals gives "1234567.89"; -1234.5 with
// BracketsForNegative gives "(1234.50)"; 2.5 with 4 decimals and TrimTrailingZeroes gives "2.5".
// A magnitude that reaches 10^15 (Double) or 10^18 (Extended) after rounding is written by
// FloatToSciText with the same options, without brackets: 1e15 with 4 decimals gives
// "1.0000E+15".
template <ConversionFloat T>
QOR_EXPORT QString FloatToFixedText(T Value, std::uint8_t Decimals, const TFormatSettings& FS,
                                    bool BlankWhenZero, bool BracketsForNegative, bool ShowPlusSign,
                                    bool TrimTrailingZeroes);
template <ConversionFloat T>
QOR_EXPORT QString FloatToFixedText(T Value, std::uint8_t Decimals, bool BlankWhenZero,
                                    bool BracketsForNegative, bool ShowPlusSign,
                                    bool TrimTrailingZeroes);

// FloatToFixedText with the integer part grouped by GroupDigits: 1234567.891 with 2 decimals
// gives "1,234,567.89", with Lakh "12,34,567.89". Exponent notation is not grouped.
template <ConversionFloat T>
QOR_EXPORT QString FloatToGroupedText(T Value, std::uint8_t Decimals, const TFormatSettings& FS,
                                      bool BlankWhenZero, bool Lakh, bool BracketsForNegative,
                                      bool ShowPlusSign, bool TrimTrailingZeroes);

// FloatToFixedText right-aligned in Length with spaces, or cut to its first Length characters.
// Length <= 0 gives an empty text; a blanked zero gives Length spaces.
template <ConversionFloat T>
QOR_EXPORT QString FloatToPaddedText(T Value, std::int32_t Length, std::uint8_t Decimals,
                                     const TFormatSettings& FS, bool BracketsForNegative,
                                     bool ShowPlusSign, bool TrimTrailingZeroes,
                                     bool BlankWhenZero);

// FloatToFixedText with zeros between its first "-", "+" or "(" and the rest up to Length:
// -1.5 with 2 decimals, brackets and Length 8 gives "(001.50)". Length <= 0 gives an empty text;
// a blanked zero gives Length spaces, an unblanked one "000.00"-like text of Length characters.
template <ConversionFloat T>
QOR_EXPORT QString FloatToZeroPaddedText(T Value, std::int32_t Length, std::uint8_t Decimals,
                                         const TFormatSettings& FS, bool BracketsForNegative,
                                         bool ShowPlusSign, bool TrimTrailingZeroes,
                                         bool BlankWhenZero);
QOR_EXPORT QString FloatToZeroPaddedText(double Value, std::int32_t Length, std::uint8_t Decimals,
                                         bool BracketsForNegative, bool ShowPlusSign,
                                         bool TrimTrailingZeroes, bool BlankWhenZero);

// Exponent notation with Decimals + 1 significant digits (2 to 18): 1234.5 with 4 decimals gives
// "1.2345E+3", with 0 decimals "1.2E+3" (never trimmed); 1e-7 with 4 decimals "1.0000E-7";
// zero "0.0000E+0". TrimTrailingZeroes trims the part before "E": "1.2300E-7" gives "1.23E-7".
// Negative values get "-", never brackets.
template <ConversionFloat T>
QOR_EXPORT QString FloatToSciText(T Value, std::uint8_t Decimals, const TFormatSettings& FS,
                                  bool BlankWhenZero, bool ShowPlusSign, bool TrimTrailingZeroes);

// Splits |Value| into whole units and smaller units, Factor sub-units to the unit of the level
// above: with Factor 60, 2.5 gives "2" and "30"; 1.99999 with 0 decimals gives "2" and "0" (the
// rounded sub-unit reached a whole unit). Only the last text has Decimals; LeadingZeroes pads the
// lower texts with PadIntegerPart to the width of their factor (2.5, Factor 12: "2", "06"). A
// negative value gets "-" before the first text only.
// Raises EMathError "Value must be > 0" (emtValueGZero) for a factor below MinUnitFactor or NaN.
QOR_EXPORT std::array<QString, 2> FloatToUnitTexts(double Value, double Factor,
                                                   std::uint8_t Decimals, const TFormatSettings& FS,
                                                   bool TrimTrailingZeroes, bool LeadingZeroes);
QOR_EXPORT std::array<QString, 3> FloatToUnitTexts(double Value, double Factor1, double Factor2,
                                                   std::uint8_t Decimals, const TFormatSettings& FS,
                                                   bool TrimTrailingZeroes, bool LeadingZeroes);
QOR_EXPORT std::array<QString, 4> FloatToUnitTexts(double Value, double Factor1, double Factor2,
                                                   double Factor3, std::uint8_t Decimals,
                                                   const TFormatSettings& FS,
                                                   bool TrimTrailingZeroes, bool LeadingZeroes);

// Zeros in front of Text until the part before DecimalSeparator (all of it when there is none)
// has at least Width characters: "5.25" with Width 2 gives "05.25".
QOR_EXPORT QString PadIntegerPart(const QString& Text, std::int32_t Width,
                                  const TFormatSettings& FS);

// ---- Currency --------------------------------------------------------------------------------

// Lays out a number text without sign by NegCurrFormat (Negative) or CurrencyFormat (otherwise);
// S is CurrencyString when ShowCurrencySymbol is on, else empty. ShowPlusSign puts "+" before the
// whole text of a value that is not negative: "+$5.00".
QOR_EXPORT QString PlaceCurrencySymbol(const QString& NumberText, bool Negative,
                                       const TFormatSettings& FS, bool ShowCurrencySymbol,
                                       bool ShowPlusSign);
// The amount with Decimals (or the settings' CurrencyDecimals when UseSettingsDecimals), 15
// significant digits, laid out by PlaceCurrencySymbol. With "$", formats 0 and 2 decimals:
// 1234.5 gives "$1234.50", -1234.5 "($1234.50)", 0 with ShowPlusSign "+$0.00". A blanked 0 gives
// an empty text, without symbol.
QOR_EXPORT QString CurrencyToText(Currency Value, std::uint8_t Decimals, bool UseSettingsDecimals,
                                  const TFormatSettings& FS, bool ShowCurrencySymbol,
                                  bool ShowPlusSign, bool BlankWhenZero);
// CurrencyToText with the integer part grouped: "$1,234.50".
QOR_EXPORT QString CurrencyToGroupedText(Currency Value, std::uint8_t Decimals,
                                         bool UseSettingsDecimals, const TFormatSettings& FS,
                                         bool Lakh, bool ShowCurrencySymbol, bool ShowPlusSign,
                                         bool BlankWhenZero);

// ---- Readers ---------------------------------------------------------------------------------
// Four forms each: Try... (success and the value through an out argument), a plain form (the
// value, or 0 / the clamped value on failure), ...Def (the caller's default on failure) and a
// ...N... form (null on failure). None raises.

// Integer: group separators stripped and the text trimmed; then an optional sign and decimal
// digits, or hexadecimal digits after "$", "x", "X", "0x" or "0X". Fails on any other character,
// with Value the number read before it ("12abc": false, 12); out of range gives the nearest
// limit and false ("2147483648": false, 2147483647). "$1F" gives 31.
QOR_EXPORT bool TryTextToInt(const QString& S, std::int32_t& Value, const TFormatSettings& FS);
QOR_EXPORT bool TryTextToInt(const QString& S, std::int32_t& Value);
QOR_EXPORT std::int32_t TextToInt(const QString& S, const TFormatSettings& FS);
QOR_EXPORT std::int32_t TextToInt(const QString& S);
QOR_EXPORT std::int32_t TextToIntDef(const QString& S, std::int32_t Default,
                                     const TFormatSettings& FS);
QOR_EXPORT Nullable<std::int32_t> TextToNInt(const QString& S, const TFormatSettings& FS);

// The same over the Int64 range; a number beyond it fails with the digits read before.
QOR_EXPORT bool TryTextToInt64(const QString& S, std::int64_t& Value, const TFormatSettings& FS);
QOR_EXPORT std::int64_t TextToInt64(const QString& S, const TFormatSettings& FS);
QOR_EXPORT std::int64_t TextToInt64Def(const QString& S, std::int64_t Default,
                                       const TFormatSettings& FS);
QOR_EXPORT Nullable<std::int64_t> TextToNInt64(const QString& S, const TFormatSettings& FS);

// Hexadecimal digits with an optional "$" or lower-case "0x" in front: "ff", "0xff", "$FF" give
// 255; "0XFF" fails. Above 4294967295 gives 4294967295 and false.
QOR_EXPORT bool TryHexTextToLongWord(const QString& S, std::uint32_t& Value,
                                     const TFormatSettings& FS);
QOR_EXPORT std::uint32_t HexTextToLongWord(const QString& S, const TFormatSettings& FS);
QOR_EXPORT std::uint32_t HexTextToLongWordDef(const QString& S, std::uint32_t Default,
                                              const TFormatSettings& FS);
QOR_EXPORT Nullable<std::uint32_t> HexTextToNLongWord(const QString& S, const TFormatSettings& FS);

// Floating point: "%" and group separators are removed; brackets, a leading or trailing "-" make
// the value negative; "e", "E", the decimal separator, "-" and "+" at the end are dropped; the
// rest must be an optional sign, digits with at most one DecimalSeparator and an optional
// exponent. The value is the nearest Double or Extended to the digits.
//   "1,234.50" 1234.5   " (1,234.50) " -1234.5   "12%" 12   "5e" 5   "1.5E+" 1.5
//   "", "-", "abc", "$12", "1-2" fail.
// A magnitude beyond the type's range fails; one below its smallest value gives 0 (or the nearest
// subnormal value).
QOR_EXPORT bool TryTextToFloat(const QString& S, double& Value, const TFormatSettings& FS);
QOR_EXPORT bool TryTextToFloat(const QString& S, Extended& Value, const TFormatSettings& FS);
QOR_EXPORT bool TryTextToFloat(const QString& S, double& Value);
QOR_EXPORT bool TryTextToFloat(const QString& S, Extended& Value);
// Whether S is a number of the floating-point reader's syntax whose magnitude lies beyond the
// Extended range, so that TryTextToFloat fails on it as on a text that is no number: true for
// "1E5000" and "(1E99999)", false for "1E-5000" (which reads as 0), "abc" and "12".
QOR_EXPORT bool IsFloatTextOutOfRange(const QString& S, const TFormatSettings& FS);

// The value, 0 on failure: TextToFloat(S, FS) is Extended, TextToFloat<double>(S, FS) Double.
template <ConversionFloat T = Extended>
QOR_EXPORT T TextToFloat(const QString& S, const TFormatSettings& FS);
QOR_EXPORT Extended TextToFloat(const QString& S);
QOR_EXPORT double TextToFloatDef(const QString& S, double Default, const TFormatSettings& FS);
QOR_EXPORT Extended TextToFloatDef(const QString& S, Extended Default, const TFormatSettings& FS);
QOR_EXPORT double TextToFloatDef(const QString& S, double Default);
QOR_EXPORT Extended TextToFloatDef(const QString& S, Extended Default);
template <ConversionFloat T = Extended>
QOR_EXPORT Nullable<T> TextToNFloat(const QString& S, const TFormatSettings& FS);

// Currency: as the floating-point reader, with every CurrencyString (any case) removed and only
// the decimal separator, "-" and "+" dropped at the end. The amount is rounded to four decimals,
// halves to even; beyond the Currency range fails. With "$": "($1,234.50)" gives -1234.5.
QOR_EXPORT bool TryTextToCurrency(const QString& S, Currency& Value, const TFormatSettings& FS);
QOR_EXPORT Currency TextToCurrency(const QString& S, const TFormatSettings& FS);
QOR_EXPORT Currency TextToCurrencyDef(const QString& S, Currency Default,
                                      const TFormatSettings& FS);
QOR_EXPORT Nullable<Currency> TextToNCurrency(const QString& S, const TFormatSettings& FS);
