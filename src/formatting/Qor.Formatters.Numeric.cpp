/*
 * Integer, float, currency and percent formatters turn numbers into text and back by passing their
 * own flags and the record from CurrentFormatSettings to the conversion routines. Their setters
 * change a field and call NotifyChange only when the value differs. The float, currency and
 * percent formatters extend the integer one, so their UsingDefaults and Reset run the integer
 * versions first. Each section owns a formatter, forwards its published properties to it, mostly
 * through SetThrough, and reports through Changed. An integer section also installs a provider
 * that fills the record its integer formatter works with.
 */
#include "Qor.Formatters.Numeric.h"

#include "Qor.Formatters.Conversion.h"
#include "Qor.Math.Constants.h"
#include "Qor.Math.Routines.h"

#include <cmath>

namespace {
// The limits of the notation choice are compared in double precision.
constexpr double DoubleTolerance = QorMath::TFloatTraits<double>::RelativeTolerance;

// The provider an integer section installs on its integer formatter. A type of its own, so that
// the section can tell it from handlers set by others.
struct TSectionProvider {
    // The section whose OnCustomFormatting is consulted; the section's constructor sets it to this
    // and its destructor removes the provider again.
    TQorIntegerSection* Section;
    // Fills Record for the formatter, either from the section's own handler or, failing that, with
    // a copy of the process-wide FormatSettings.
    void operator()(TObject* Sender, TFormatSettings& Record) const
    {
        const TQorFormatSettingsEvent& Handler = Section->OnCustomFormatting();
        // Non-null only when the handler holds a TSectionProvider; std::function::target gives
        // nullptr for any other callable type.
        const TSectionProvider* Self = Handler.target<TSectionProvider>();
        // A handler that is this very provider for this section is passed over, because calling it
        // would re-enter this operator without end. Such a handler and an empty one both fall back
        // to FormatSettings.
        if (Handler && !(Self != nullptr && Self->Section == Section))
            Handler(Sender, Record);
        else
            Record = FormatSettings;
    }
};
template <typename T> bool OutsideSciRange(T Value, double SciMin, double SciMax)
{
    // The magnitude is taken in Extended so one comparison serves double and Extended values; the
    // sign plays no part, so -2e6 counts like 2e6.
    const Extended Magnitude = std::fabs(static_cast<Extended>(Value));
    using Traits = QorMath::TFloatTraits<T>;
    // The tolerance follows T, so a double value is compared at double precision even though
    // Magnitude is Extended.
    const Extended Eps = Traits::RelativeTolerance;
    return Magnitude >= Traits::ZeroTolerance &&
           (DefinitelyGreater(Magnitude, SciMax, Eps) || DefinitelyLess(Magnitude, SciMin, Eps));
}

// ExtendedToStr and DoubleToStr: exponent notation outside the range, else grouped or fixed.
template <typename T> QString StyledText(T Value, std::uint8_t Decimals, const TFormatSettings& S,
                                         const TQorFloatTextStyle& Style)
{
    // Exponent notation is checked first. A value outside the range therefore ignores
    // ShowThousands, LakhFormatting and BracketsForNegative, none of which FloatToSciText takes.
    if (Style.SciRange && OutsideSciRange(Value, Style.SciMin, Style.SciMax))
        return FloatToSciText(Value, Decimals, S, Style.BlankWhenZero, Style.ShowPlusSign,
                              Style.TrimTrailingZeroes);
    // Inside the range, or with SciRange off, the text is grouped when ShowThousands is on and
    // fixed otherwise.
    if (Style.ShowThousands)
        return FloatToGroupedText(Value, Decimals, S, Style.BlankWhenZero, Style.LakhFormatting,
                                  Style.BracketsForNegative, Style.ShowPlusSign,
                                  Style.TrimTrailingZeroes);
    return FloatToFixedText(Value, Decimals, S, Style.BlankWhenZero, Style.BracketsForNegative,
                            Style.ShowPlusSign, Style.TrimTrailingZeroes);
}
} // namespace

// TQorIntegerFormatter

void TQorIntegerFormatter::SetShowThousands(bool Value)
{
    if (FShowThousands == Value)
        return;
    FShowThousands = Value;
    // LakhFormatting never stays on without ShowThousands; SetLakhFormatting keeps the pair in
    // step from the other side. Both changes go out in one NotifyChange.
    if (!Value)
        FLakhFormatting = false;
    NotifyChange();
}

void TQorIntegerFormatter::SetLakhFormatting(bool Value)
{
    if (FLakhFormatting == Value)
        return;
    FLakhFormatting = Value;
    // Turning lakh grouping on forces ShowThousands on; turning it off leaves ShowThousands as it
    // is.
    if (Value)
        FShowThousands = true;
    NotifyChange();
}

// Grouped text when ShowThousands is on, using lakh grouping if that flag is set too; plain digits
// otherwise. BlankWhenZero and ShowPlusSign apply in both cases.
QString TQorIntegerFormatter::IntToStr(std::int32_t Value)
{
    // The record is fetched once, so every separator in one text comes from the same settings.
    const TFormatSettings& S = CurrentFormatSettings();
    return FShowThousands
               ? IntToGroupedText(Value, S, BlankWhenZero(), FLakhFormatting, FShowPlusSign)
               : IntToText(Value, S, BlankWhenZero(), FShowPlusSign);
}

QString TQorIntegerFormatter::Int64ToStr(std::int64_t Value)
{
    const TFormatSettings& S = CurrentFormatSettings();
    return FShowThousands
               ? Int64ToGroupedText(Value, S, BlankWhenZero(), FLakhFormatting, FShowPlusSign)
               : Int64ToText(Value, S, BlankWhenZero(), FShowPlusSign);
}

// Padded and zero-padded texts ignore ShowThousands and LakhFormatting. Note the argument order
// here: the plus sign comes before BlankWhenZero, unlike in the grouped writers.
QString TQorIntegerFormatter::IntToPadStr(std::int32_t Value, int Length)
{
    return IntToPaddedText(Value, Length, CurrentFormatSettings(), FShowPlusSign, BlankWhenZero());
}

QString TQorIntegerFormatter::IntToZeroStr(std::int32_t Value, int Length)
{
    return IntToZeroPaddedText(Value, Length, CurrentFormatSettings(), FShowPlusSign,
                               BlankWhenZero());
}

QString TQorIntegerFormatter::Int64ToPadStr(std::int32_t Value, int Length)
{
    return Int64ToPaddedText(Value, Length, CurrentFormatSettings(), FShowPlusSign,
                             BlankWhenZero());
}

QString TQorIntegerFormatter::Int64ToZeroStr(std::int32_t Value, int Length)
{
    return Int64ToZeroPaddedText(Value, Length, CurrentFormatSettings(), FShowPlusSign,
                                 BlankWhenZero());
}

// The readers below parse with the same record as the writers, so text this formatter wrote reads
// back as long as the settings have not changed in between.
bool TQorIntegerFormatter::ConvertStrToInt(const QString& ValueStr, std::int32_t& Value)
{
    return TryTextToInt(ValueStr, Value, CurrentFormatSettings());
}

std::int32_t TQorIntegerFormatter::StrToInt(const QString& ValueStr)
{
    return TextToInt(ValueStr, CurrentFormatSettings());
}

std::int32_t TQorIntegerFormatter::StrToIntDef(const QString& ValueStr, std::int32_t Default)
{
    return TextToIntDef(ValueStr, Default, CurrentFormatSettings());
}

Nullable<std::int32_t> TQorIntegerFormatter::StrToNInt(const QString& ValueStr)
{
    return TextToNInt(ValueStr, CurrentFormatSettings());
}

bool TQorIntegerFormatter::ConvertStrToInt64(const QString& ValueStr, std::int64_t& Value)
{
    return TryTextToInt64(ValueStr, Value, CurrentFormatSettings());
}

std::int64_t TQorIntegerFormatter::StrToInt64(const QString& ValueStr)
{
    return TextToInt64(ValueStr, CurrentFormatSettings());
}

std::int64_t TQorIntegerFormatter::StrToInt64Def(const QString& ValueStr, std::int64_t Default)
{
    return TextToInt64Def(ValueStr, Default, CurrentFormatSettings());
}

Nullable<std::int64_t> TQorIntegerFormatter::StrToNInt64(const QString& ValueStr)
{
    return TextToNInt64(ValueStr, CurrentFormatSettings());
}

// Hex writers take neither a plus sign nor grouping; BlankWhenZero is the only flag of this
// formatter they use.
QString TQorIntegerFormatter::LongWordToHex(std::uint32_t Value)
{
    return LongWordToHexText(Value, CurrentFormatSettings(), BlankWhenZero());
}

QString TQorIntegerFormatter::LongWordToPadHex(std::uint32_t Value, int Length)
{
    return LongWordToPaddedHexText(Value, Length, CurrentFormatSettings(), BlankWhenZero());
}

QString TQorIntegerFormatter::LongWordToZeroHex(std::uint32_t Value, int Length)
{
    return LongWordToZeroPaddedHexText(Value, Length, CurrentFormatSettings(), BlankWhenZero());
}

bool TQorIntegerFormatter::ConvertHexToLongWord(const QString& ValueStr, std::uint32_t& Value)
{
    return TryHexTextToLongWord(ValueStr, Value, CurrentFormatSettings());
}

std::uint32_t TQorIntegerFormatter::HexToLongWord(const QString& ValueStr)
{
    return HexTextToLongWord(ValueStr, CurrentFormatSettings());
}

std::uint32_t TQorIntegerFormatter::HexToLongWordDef(const QString& ValueStr, std::uint32_t Default)
{
    return HexTextToLongWordDef(ValueStr, Default, CurrentFormatSettings());
}

Nullable<std::uint32_t> TQorIntegerFormatter::HexToNLongWord(const QString& ValueStr)
{
    return HexTextToNLongWord(ValueStr, CurrentFormatSettings());
}

// Reports defaults only when the base formatter is at defaults and all three flags are off, which
// is the state Reset leaves.
bool TQorIntegerFormatter::UsingDefaults() const
{
    return TQorBaseDataFormatter::UsingDefaults() && !FShowPlusSign && !FShowThousands &&
           !FLakhFormatting;
}

void TQorIntegerFormatter::Reset()
{
    TQorBaseDataFormatter::Reset();
    // The fields are written directly, not through the setters, so neither the lakh/thousands
    // coupling nor NotifyChange is involved here.
    FShowPlusSign = FShowThousands = FLakhFormatting = false;
}

// TQorFloatFormatter

void TQorFloatFormatter::SetLimit(double& Field, double Value)
{
    // Limits are kept as magnitudes, so -1e6 stores 1e6, matching OutsideSciRange, which compares
    // the absolute value of the number.
    Value = std::fabs(Value);
    // A change within the double relative tolerance counts as no change and sends no NotifyChange.
    if (NearlyEqualDouble(Value, Field, DoubleTolerance))
        return;
    Field = Value;
    NotifyChange();
}

// Uses this formatter's stored limits. The namespace-level version takes the limits as arguments,
// so TQorFloatTextStyle can use its own copies.
template <typename T> bool TQorFloatFormatter::OutsideSciRange(T Value) const
{
    return ::OutsideSciRange(Value, FSciMin, FSciMax);
}

// Snapshots the two separators of Record and every style flag and limit, so the result can format
// later without reading the formatter again.
TQorFloatTextStyle TQorFloatFormatter::Style(const TFormatSettings& Record)
{
    TQorFloatTextStyle Style;
    Style.DecimalSeparator = Record.DecimalSeparator;
    Style.ThousandSeparator = Record.ThousandSeparator;
    Style.SciMin = FSciMin;
    Style.SciMax = FSciMax;
    Style.SciRange = FSciRange;
    Style.ShowThousands = ShowThousands();
    Style.LakhFormatting = LakhFormatting();
    Style.BracketsForNegative = FBracketsForNegative;
    Style.ShowPlusSign = ShowPlusSign();
    Style.TrimTrailingZeroes = FTrimTrailingZeroes;
    Style.BlankWhenZero = BlankWhenZero();
    return Style;
}

// One record serves both the style and the writer, so the separators in the snapshot and in the
// text agree.
template <typename T> QString TQorFloatFormatter::ToStr(T Value, std::uint8_t Decimals)
{
    const TFormatSettings& S = CurrentFormatSettings();
    return StyledText(Value, Decimals, S, Style(S));
}

// Gives a style built from the current settings, for callers that format later with
// TQorFloatTextStyle::Text.
TQorFloatTextStyle TQorFloatFormatter::ExtendedTextStyle()
{
    return Style(CurrentFormatSettings());
}

// Sets only the two separators taken from Record; the flags and limits stay as the struct's
// declaration leaves them.
TQorFloatTextStyle TQorFloatTextStyle::Fixed(const TFormatSettings& Record)
{
    TQorFloatTextStyle Style;
    Style.DecimalSeparator = Record.DecimalSeparator;
    Style.ThousandSeparator = Record.ThousandSeparator;
    return Style;
}

// Formats from the snapshot alone, rebuilding a record from its two separators instead of reading
// any formatter.
QString TQorFloatTextStyle::Text(Extended Value, std::uint8_t Decimals) const
{
    // The float writers read the two separators of a record and nothing else.
    thread_local TFormatSettings Record;
    // The record is per thread and reused. Only these two fields are written on each call, and
    // threads formatting at the same time do not overwrite each other's separators.
    Record.DecimalSeparator = DecimalSeparator;
    Record.ThousandSeparator = ThousandSeparator;
    return StyledText(Value, Decimals, Record, *this);
}

// Chooses only between exponent and fixed text, never grouped. With SciRange on, a value inside
// the range comes out fixed and without brackets. With SciRange off, every value comes out in
// exponent notation.
template <typename T> QString TQorFloatFormatter::ToSciStr(T Value, std::uint8_t Decimals)
{
    const TFormatSettings& S = CurrentFormatSettings();
    if (FSciRange && !OutsideSciRange(Value))
        return FloatToFixedText(Value, Decimals, S, BlankWhenZero(), false, ShowPlusSign(),
                                FTrimTrailingZeroes);
    return FloatToSciText(Value, Decimals, S, BlankWhenZero(), ShowPlusSign(), FTrimTrailingZeroes);
}

QString TQorFloatFormatter::DoubleToStr(double Value)
{
    return ToStr(Value, FDecimalPlaces);
}

QString TQorFloatFormatter::DoubleToStr(double Value, std::uint8_t vDecimalPlaces)
{
    return ToStr(Value, vDecimalPlaces);
}

// The overloads without a decimal count use DecimalPlaces and end in the same writer as those with
// one.
QString TQorFloatFormatter::DoubleToPadStr(double Value, int Length)
{
    return DoubleToPadStr(Value, Length, FDecimalPlaces);
}

QString TQorFloatFormatter::DoubleToPadStr(double Value, int Length, std::uint8_t vDecimalPlaces)
{
    // Padded text ignores ShowThousands and the notation range; brackets, the plus sign, trimming
    // and BlankWhenZero still apply.
    return FloatToPaddedText(Value, Length, vDecimalPlaces, CurrentFormatSettings(),
                             FBracketsForNegative, ShowPlusSign(), FTrimTrailingZeroes,
                             BlankWhenZero());
}

QString TQorFloatFormatter::DoubleToZeroStr(double Value, int Length)
{
    return DoubleToZeroStr(Value, Length, FDecimalPlaces);
}

QString TQorFloatFormatter::DoubleToZeroStr(double Value, int Length, std::uint8_t vDecimalPlaces)
{
    return FloatToZeroPaddedText(Value, Length, vDecimalPlaces, CurrentFormatSettings(),
                                 FBracketsForNegative, ShowPlusSign(), FTrimTrailingZeroes,
                                 BlankWhenZero());
}

QString TQorFloatFormatter::DoubleToSciStr(double Value)
{
    return ToSciStr(Value, FDecimalPlaces);
}

QString TQorFloatFormatter::DoubleToSciStr(double Value, std::uint8_t vDecimalPlaces)
{
    return ToSciStr(Value, vDecimalPlaces);
}

bool TQorFloatFormatter::ConvertStrToDouble(const QString& ValueStr, double& Value)
{
    return TryTextToFloat(ValueStr, Value, CurrentFormatSettings());
}

double TQorFloatFormatter::StrToDouble(const QString& ValueStr)
{
    // A text that does not parse gives 0 here rather than an exception. Use StrToDoubleDef for
    // another fallback, or ConvertStrToDouble to tell a failure from a real 0.
    double Value = 0;
    return TryTextToFloat(ValueStr, Value, CurrentFormatSettings()) ? Value : 0.0;
}

double TQorFloatFormatter::StrToDoubleDef(const QString& ValueStr, double Default)
{
    return TextToFloatDef(ValueStr, Default, CurrentFormatSettings());
}

Nullable<double> TQorFloatFormatter::StrToNDouble(const QString& ValueStr)
{
    return TextToNFloat<double>(ValueStr, CurrentFormatSettings());
}

QString TQorFloatFormatter::ExtendedToStr(Extended Value)
{
    return ToStr(Value, FDecimalPlaces);
}

QString TQorFloatFormatter::ExtendedToStr(Extended Value, std::uint8_t vDecimalPlaces)
{
    return ToStr(Value, vDecimalPlaces);
}

QString TQorFloatFormatter::ExtendedToPadStr(Extended Value, int Length)
{
    return ExtendedToPadStr(Value, Length, FDecimalPlaces);
}

QString TQorFloatFormatter::ExtendedToPadStr(Extended Value, int Length,
                                             std::uint8_t vDecimalPlaces)
{
    return FloatToPaddedText(Value, Length, vDecimalPlaces, CurrentFormatSettings(),
                             FBracketsForNegative, ShowPlusSign(), FTrimTrailingZeroes,
                             BlankWhenZero());
}

QString TQorFloatFormatter::ExtendedToZeroStr(Extended Value, int Length)
{
    return ExtendedToZeroStr(Value, Length, FDecimalPlaces);
}

QString TQorFloatFormatter::ExtendedToZeroStr(Extended Value, int Length,
                                              std::uint8_t vDecimalPlaces)
{
    return FloatToZeroPaddedText(Value, Length, vDecimalPlaces, CurrentFormatSettings(),
                                 FBracketsForNegative, ShowPlusSign(), FTrimTrailingZeroes,
                                 BlankWhenZero());
}

QString TQorFloatFormatter::ExtendedToSciStr(Extended Value)
{
    return ToSciStr(Value, FDecimalPlaces);
}

QString TQorFloatFormatter::ExtendedToSciStr(Extended Value, std::uint8_t vDecimalPlaces)
{
    return ToSciStr(Value, vDecimalPlaces);
}

bool TQorFloatFormatter::ConvertStrToExtended(const QString& ValueStr, Extended& Value)
{
    return TryTextToFloat(ValueStr, Value, CurrentFormatSettings());
}

Extended TQorFloatFormatter::StrToExtended(const QString& ValueStr)
{
    Extended Value = 0;
    // As in StrToDouble, a text that does not parse gives 0.0L.
    return TryTextToFloat(ValueStr, Value, CurrentFormatSettings()) ? Value : 0.0L;
}

Extended TQorFloatFormatter::StrToExtendedDef(const QString& ValueStr, Extended Default)
{
    return TextToFloatDef(ValueStr, Default, CurrentFormatSettings());
}

Nullable<Extended> TQorFloatFormatter::StrToNExtended(const QString& ValueStr)
{
    return TextToNFloat<Extended>(ValueStr, CurrentFormatSettings());
}

// Str1 and Str2 receive the two texts that FloatToUnitTexts returns for Value and Factor, written
// with DecimalPlaces, TrimTrailingZeroes and LeadingZeroes.
void TQorFloatFormatter::DoubleToStrings(double Value, double Factor, QString& Str1, QString& Str2)
{
    // The outputs are emptied first, so if the conversion raises, none of them keeps an earlier
    // text.
    Str1.clear();
    Str2.clear();
    const auto Texts = FloatToUnitTexts(Value, Factor, FDecimalPlaces, CurrentFormatSettings(),
                                        FTrimTrailingZeroes, FLeadingZeroes);
    Str1 = Texts[0];
    Str2 = Texts[1];
}

void TQorFloatFormatter::DoubleToStrings(double Value, double Factor1, double Factor2,
                                         QString& Str1, QString& Str2, QString& Str3)
{
    Str1.clear();
    Str2.clear();
    Str3.clear();
    const auto Texts =
        FloatToUnitTexts(Value, Factor1, Factor2, FDecimalPlaces, CurrentFormatSettings(),
                         FTrimTrailingZeroes, FLeadingZeroes);
    Str1 = Texts[0];
    Str2 = Texts[1];
    Str3 = Texts[2];
}

// The same as the two-text form, with three factors and four outputs taken in order from the
// returned texts.
void TQorFloatFormatter::DoubleToStrings(double Value, double Factor1, double Factor2,
                                         double Factor3, QString& Str1, QString& Str2,
                                         QString& Str3, QString& Str4)
{
    Str1.clear();
    Str2.clear();
    Str3.clear();
    Str4.clear();
    const auto Texts =
        FloatToUnitTexts(Value, Factor1, Factor2, Factor3, FDecimalPlaces, CurrentFormatSettings(),
                         FTrimTrailingZeroes, FLeadingZeroes);
    Str1 = Texts[0];
    Str2 = Texts[1];
    Str3 = Texts[2];
    Str4 = Texts[3];
}

bool TQorFloatFormatter::UsingDefaults() const
{
    // Reports defaults only when the integer defaults hold, DecimalPlaces is 4, all four float
    // flags are off and both limits equal their defaults within tolerance. Reset restores exactly
    // this state.
    return TQorIntegerFormatter::UsingDefaults() && FDecimalPlaces == 4 && !FTrimTrailingZeroes &&
           !FLeadingZeroes && !FSciRange && !FBracketsForNegative &&
           NearlyEqualDouble(FSciMax, DefaultSciMax, DoubleTolerance) &&
           NearlyEqualDouble(FSciMin, DefaultSciMin, DoubleTolerance);
}

void TQorFloatFormatter::Reset()
{
    TQorIntegerFormatter::Reset();
    FDecimalPlaces = 4;
    FTrimTrailingZeroes = FLeadingZeroes = FSciRange = FBracketsForNegative = false;
    FSciMax = DefaultSciMax;
    FSciMin = DefaultSciMin;
}

// TQorCurrencyFormatter

QString TQorCurrencyFormatter::CurrencyToStr(Currency Value)
{
    // With no count given, currency text uses the record's CurrencyDecimals rather than a field of
    // the formatter.
    return CurrencyToStr(Value, CurrentFormatSettings().CurrencyDecimals);
}

QString TQorCurrencyFormatter::CurrencyToStr(Currency Value, std::uint8_t vDecimalPlaces)
{
    const TFormatSettings& S = CurrentFormatSettings();
    // Grouped when ShowThousands is on, using lakh grouping if set; ShowCurrencySymbol is passed
    // to either writer.
    if (ShowThousands())
        return CurrencyToGroupedText(Value, vDecimalPlaces, false, S, LakhFormatting(),
                                     FShowCurrencySymbol, ShowPlusSign(), BlankWhenZero());
    return CurrencyToText(Value, vDecimalPlaces, false, S, FShowCurrencySymbol, ShowPlusSign(),
                          BlankWhenZero());
}

bool TQorCurrencyFormatter::ConvertStrToCurrency(const QString& ValueStr, Currency& Value)
{
    return TryTextToCurrency(ValueStr, Value, CurrentFormatSettings());
}

Currency TQorCurrencyFormatter::StrToCurrency(const QString& ValueStr)
{
    return TextToCurrency(ValueStr, CurrentFormatSettings());
}

Currency TQorCurrencyFormatter::StrToCurrencyDef(const QString& ValueStr, Currency Default)
{
    return TextToCurrencyDef(ValueStr, Default, CurrentFormatSettings());
}

Nullable<Currency> TQorCurrencyFormatter::StrToNCurrency(const QString& ValueStr)
{
    return TextToNCurrency(ValueStr, CurrentFormatSettings());
}

bool TQorCurrencyFormatter::UsingDefaults() const
{
    // A shown currency symbol is the default here, so a formatter with the symbol off is not at
    // defaults.
    return TQorIntegerFormatter::UsingDefaults() && FShowCurrencySymbol;
}

void TQorCurrencyFormatter::Reset()
{
    TQorIntegerFormatter::Reset();
    FShowCurrencySymbol = true;
}

// TQorPercentFormatter

QString TQorPercentFormatter::PercentToStr(double Value)
{
    return PercentToStr(Value, FDecimalPlaces);
}

QString TQorPercentFormatter::PercentToStr(double Value, std::uint8_t vDecimalPlaces)
{
    const TFormatSettings& S = CurrentFormatSettings();
    // Value is a fraction. For example, 0.125 becomes 12.5, and with 2 decimals, a point as
    // separator and the symbol on, the text is "12.50%".
    const double Percent = Value * 100;
    // Percent text never uses brackets or trims zeroes, because both are passed as false;
    // ShowThousands picks grouped or fixed text as elsewhere.
    const QString Number = ShowThousands()
                               ? FloatToGroupedText(Percent, vDecimalPlaces, S, BlankWhenZero(),
                                                    LakhFormatting(), false, ShowPlusSign(), false)
                               : FloatToFixedText(Percent, vDecimalPlaces, S, BlankWhenZero(),
                                                  false, ShowPlusSign(), false);
    // The sign is appended directly, with no space and no placement taken from the settings.
    return FShowPercentSymbol ? Number + u'%' : Number;
}

double TQorPercentFormatter::StrToPercent(const QString& ValueStr)
{
    // The text passes through StripPercent before parsing, and the number is scaled back, so text
    // that parses as 12.5 gives 0.125.
    return TextToFloat<double>(StripPercent(ValueStr), CurrentFormatSettings()) * 0.01;
}

double TQorPercentFormatter::StrToPercentDef(const QString& ValueStr, double Default)
{
    return TextToFloatDef(StripPercent(ValueStr), Default, CurrentFormatSettings()) * 0.01;
}

Nullable<double> TQorPercentFormatter::StrToNPercent(const QString& ValueStr)
{
    const Nullable<double> Value =
        TextToNFloat<double>(StripPercent(ValueStr), CurrentFormatSettings());
    // A null result stays null; only a parsed value is scaled.
    return Value.IsNull() ? Value : Nullable<double>(Value.Value() * 0.01);
}

bool TQorPercentFormatter::UsingDefaults() const
{
    // Percent defaults are the sign shown and 2 decimals, the same values Reset sets.
    return TQorIntegerFormatter::UsingDefaults() && FShowPercentSymbol && FDecimalPlaces == 2;
}

void TQorPercentFormatter::Reset()
{
    TQorIntegerFormatter::Reset();
    FShowPercentSymbol = true;
    FDecimalPlaces = 2;
}

// TQorIntegerSection

TQorIntegerSection::TQorIntegerSection()
{
    // Installs the provider, so the integer formatter gets its record through this section's
    // OnCustomFormatting handler or, without one, from the regional FormatSettings.
    FIntegerFormatter.SetOnCustomFormatting(TSectionProvider{this});
}

TQorIntegerSection::~TQorIntegerSection()
{
    // Removes the provider, which holds this pointer, so the formatter keeps no callable pointing
    // at a section being destroyed.
    FIntegerFormatter.SetOnCustomFormatting(nullptr);
}

void TQorIntegerSection::SetBlankWhenZero(bool Value)
{
    // BlankWhenZero belongs to the base formatter, so the base class is named for the member
    // pointers; the value goes to whatever Formatter() returns.
    SetThrough<TQorBaseDataFormatter>(Formatter(), &TQorBaseDataFormatter::BlankWhenZero,
                                      &TQorBaseDataFormatter::SetBlankWhenZero, Value);
}

void TQorIntegerSection::SetShowPlusSign(bool Value)
{
    SetThrough(Formatter(), &TQorIntegerFormatter::ShowPlusSign,
               &TQorIntegerFormatter::SetShowPlusSign, Value);
}

void TQorIntegerSection::SetShowThousands(bool Value)
{
    SetThrough(Formatter(), &TQorIntegerFormatter::ShowThousands,
               &TQorIntegerFormatter::SetShowThousands, Value);
}

void TQorIntegerSection::SetLakhFormatting(bool Value)
{
    SetThrough(Formatter(), &TQorIntegerFormatter::LakhFormatting,
               &TQorIntegerFormatter::SetLakhFormatting, Value);
}

// Compares before setting, so an equal record sends no Changed. SetFormatSettings also turns
// UseRegional off on the settings object.
void TQorIntegerSection::SetCustomSettings(const TFormatSettings& Value)
{
    TQorFormatSettings* Settings = Formatter().CustomSettings();
    if (Settings->FormatSettings() == Value)
        return;
    Settings->SetFormatSettings(Value);
    Changed();
}

// Resets the base section state first, then the formatter's fields, then reports once.
void TQorIntegerSection::Reset()
{
    TQorBaseSection::Reset();
    FIntegerFormatter.Reset();
    Changed();
}

// TQorFloatSection

void TQorFloatSection::SetDecimalPlaces(std::uint8_t Value)
{
    SetThrough(FFloatFormatter, &TQorFloatFormatter::DecimalPlaces,
               &TQorFloatFormatter::SetDecimalPlaces, Value);
}

void TQorFloatSection::SetTrimTrailingZeroes(bool Value)
{
    SetThrough(FFloatFormatter, &TQorFloatFormatter::TrimTrailingZeroes,
               &TQorFloatFormatter::SetTrimTrailingZeroes, Value);
}

void TQorFloatSection::SetLeadingZeroes(bool Value)
{
    SetThrough(FFloatFormatter, &TQorFloatFormatter::LeadingZeroes,
               &TQorFloatFormatter::SetLeadingZeroes, Value);
}

void TQorFloatSection::SetBracketsForNegative(bool Value)
{
    SetThrough(FFloatFormatter, &TQorFloatFormatter::BracketsForNegative,
               &TQorFloatFormatter::SetBracketsForNegative, Value);
}

void TQorFloatSection::SetSciRange(bool Value)
{
    SetThrough(FFloatFormatter, &TQorFloatFormatter::SciRange, &TQorFloatFormatter::SetSciRange,
               Value);
}

void TQorFloatSection::SetSciMax(double Value)
{
    // The formatter stores the magnitude, so the absolute value is compared. Setting -1e6 when 1e6
    // is stored changes nothing and sends no Changed.
    if (NearlyEqualDouble(std::fabs(Value), FFloatFormatter.SciMax(), DoubleTolerance))
        return;
    FFloatFormatter.SetSciMax(Value);
    Changed();
}

void TQorFloatSection::SetSciMin(double Value)
{
    if (NearlyEqualDouble(std::fabs(Value), FFloatFormatter.SciMin(), DoubleTolerance))
        return;
    FFloatFormatter.SetSciMin(Value);
    Changed();
}

void TQorFloatSection::Reset()
{
    // The integer section's reset runs first, which also resets the integer formatter that section
    // owns.
    TQorIntegerSection::Reset();
    FFloatFormatter.Reset();
    Changed();
}

// TQorCurrencySection

void TQorCurrencySection::SetShowCurrencySymbol(bool Value)
{
    SetThrough(FCurrencyFormatter, &TQorCurrencyFormatter::ShowCurrencySymbol,
               &TQorCurrencyFormatter::SetShowCurrencySymbol, Value);
}

void TQorCurrencySection::Reset()
{
    TQorIntegerSection::Reset();
    FCurrencyFormatter.Reset();
    Changed();
}

// TQorPercentSection

void TQorPercentSection::SetShowPercentSymbol(bool Value)
{
    SetThrough(FPercentFormatter, &TQorPercentFormatter::ShowPercentSymbol,
               &TQorPercentFormatter::SetShowPercentSymbol, Value);
}

// This sets DecimalPlaces on FPercentFormatter, an object separate from the float section's
// FFloatFormatter.
void TQorPercentSection::SetDecimalPlaces(std::uint8_t Value)
{
    SetThrough(FPercentFormatter, &TQorPercentFormatter::DecimalPlaces,
               &TQorPercentFormatter::SetDecimalPlaces, Value);
}

void TQorPercentSection::Reset()
{
    TQorIntegerSection::Reset();
    FPercentFormatter.Reset();
    Changed();
}
