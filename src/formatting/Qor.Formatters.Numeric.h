// The integer, float, currency and percent formatters and their sections.
//
// Formatters format with their options and the record of CurrentFormatSettings; sections publish
// a formatter's options and report changes through OnChange. The float, currency and percent
// sections derive from the integer section: their inherited option properties address their own
// formatter, while the inherited integer operations use the integer formatter they also own,
// always with default options.
#pragma once

#include "Qor.Export.h"
#include "Qor.Formatters.h"
#include "Qor.Nullable.h"
#include "Qor.Platform.Types.h"

#include <cstdint>

class QOR_EXPORT TQorIntegerFormatter : public TQorBaseDataFormatter {
public:
    TQorIntegerFormatter() { TQorIntegerFormatter::Reset(); }

    virtual bool ShowPlusSign() const { return FShowPlusSign; }
    virtual void SetShowPlusSign(bool Value) { SetOption(FShowPlusSign, Value); }
    // Off also turns LakhFormatting off; one notification either way.
    virtual bool ShowThousands() const { return FShowThousands; }
    virtual void SetShowThousands(bool Value);
    // On also turns ShowThousands on; one notification either way.
    virtual bool LakhFormatting() const { return FLakhFormatting; }
    virtual void SetLakhFormatting(bool Value);

    // Grouped with ShowThousands (in lakh with LakhFormatting), else plain.
    //   IntToStr(1234567) == "12,34,567" with ShowThousands and LakhFormatting
    QString IntToStr(std::int32_t Value);
    QString Int64ToStr(std::int64_t Value);
    // The padded forms never group.  IntToPadStr(1234567, 10) == "   1234567"
    QString IntToPadStr(std::int32_t Value, int Length);
    QString IntToZeroStr(std::int32_t Value, int Length);
    // The value is a 32-bit integer, widened.
    QString Int64ToPadStr(std::int32_t Value, int Length);
    QString Int64ToZeroStr(std::int32_t Value, int Length);

    bool ConvertStrToInt(const QString& ValueStr, std::int32_t& Value);
    std::int32_t StrToInt(const QString& ValueStr);
    std::int32_t StrToIntDef(const QString& ValueStr, std::int32_t Default);
    Nullable<std::int32_t> StrToNInt(const QString& ValueStr);
    bool ConvertStrToInt64(const QString& ValueStr, std::int64_t& Value);
    std::int64_t StrToInt64(const QString& ValueStr);
    std::int64_t StrToInt64Def(const QString& ValueStr, std::int64_t Default);
    Nullable<std::int64_t> StrToNInt64(const QString& ValueStr);

    // Hexadecimal forms ignore ShowPlusSign.
    QString LongWordToHex(std::uint32_t Value);
    QString LongWordToPadHex(std::uint32_t Value, int Length);
    QString LongWordToZeroHex(std::uint32_t Value, int Length);
    bool ConvertHexToLongWord(const QString& ValueStr, std::uint32_t& Value);
    std::uint32_t HexToLongWord(const QString& ValueStr);
    std::uint32_t HexToLongWordDef(const QString& ValueStr, std::uint32_t Default);
    Nullable<std::uint32_t> HexToNLongWord(const QString& ValueStr);

    bool UsingDefaults() const override;
    void Reset() override;

private:
    bool FShowPlusSign = false;
    bool FLakhFormatting = false;
    bool FShowThousands = false;
};

// How a float formatter writes a value at one moment: its options and the separators of the
// record it fetched then (the writers read nothing else of the record). A text made from it later
// reads exactly as the formatter's text did at that moment, whatever has changed since.
struct QOR_EXPORT TQorFloatTextStyle {
    QChar DecimalSeparator = u'.';
    QChar ThousandSeparator = u',';
    double SciMin = 1e-7;
    double SciMax = 1e9;
    bool SciRange = false;
    bool ShowThousands = false;
    bool LakhFormatting = false;
    bool BracketsForNegative = false;
    bool ShowPlusSign = false;
    bool TrimTrailingZeroes = false;
    bool BlankWhenZero = false;

    // Fixed notation with the separators of Record and every option off: what FloatToFixedText
    // with the process-wide record and no options writes when Record is that record.
    static TQorFloatTextStyle Fixed(const TFormatSettings& Record);
    // The text of ExtendedToStr(Value, Decimals) in this style.
    QString Text(Extended Value, std::uint8_t Decimals) const;
};

class QOR_EXPORT TQorFloatFormatter : public TQorIntegerFormatter {
public:
    static constexpr double DefaultSciMax = 1e9;
    static constexpr double DefaultSciMin = 1e-7;

    TQorFloatFormatter() { TQorFloatFormatter::Reset(); }

    virtual std::uint8_t DecimalPlaces() const { return FDecimalPlaces; }
    virtual void SetDecimalPlaces(std::uint8_t Value) { SetOption(FDecimalPlaces, Value); }
    virtual bool TrimTrailingZeroes() const { return FTrimTrailingZeroes; }
    virtual void SetTrimTrailingZeroes(bool Value) { SetOption(FTrimTrailingZeroes, Value); }
    virtual bool LeadingZeroes() const { return FLeadingZeroes; }
    virtual void SetLeadingZeroes(bool Value) { SetOption(FLeadingZeroes, Value); }
    virtual bool SciRange() const { return FSciRange; }
    virtual void SetSciRange(bool Value) { SetOption(FSciRange, Value); }
    // Stores the magnitude (-5 reads 5), and only when it differs from the stored value beyond
    // the relative tolerance 1e-13.
    virtual double SciMax() const { return FSciMax; }
    virtual void SetSciMax(double Value) { SetLimit(FSciMax, Value); }
    virtual double SciMin() const { return FSciMin; }
    virtual void SetSciMin(double Value) { SetLimit(FSciMin, Value); }
    virtual bool BracketsForNegative() const { return FBracketsForNegative; }
    virtual void SetBracketsForNegative(bool Value) { SetOption(FBracketsForNegative, Value); }

    // Exponent notation when SciRange is on and the magnitude exceeds SciMax or lies below
    // SciMin; else grouped with ShowThousands, else fixed. With the defaults, SciRange on and
    // 4 decimals: 1e9 gives "1000000000.0000", 2e9 "2.0000E+9", 5e-8 "5.0000E-8".
    QString DoubleToStr(double Value);
    QString DoubleToStr(double Value, std::uint8_t vDecimalPlaces);
    QString DoubleToPadStr(double Value, int Length);
    QString DoubleToPadStr(double Value, int Length, std::uint8_t vDecimalPlaces);
    QString DoubleToZeroStr(double Value, int Length);
    QString DoubleToZeroStr(double Value, int Length, std::uint8_t vDecimalPlaces);
    // Always exponent notation with SciRange off; with it on, fixed (never bracketed) inside the
    // range.  DoubleToSciStr(1234.5) == "1.2345E+3" with SciRange off, "1234.5000" with it on.
    QString DoubleToSciStr(double Value);
    QString DoubleToSciStr(double Value, std::uint8_t vDecimalPlaces);
    bool ConvertStrToDouble(const QString& ValueStr, double& Value);
    double StrToDouble(const QString& ValueStr);
    double StrToDoubleDef(const QString& ValueStr, double Default);
    Nullable<double> StrToNDouble(const QString& ValueStr);

    QString ExtendedToStr(Extended Value);
    QString ExtendedToStr(Extended Value, std::uint8_t vDecimalPlaces);
    // The style ExtendedToStr writes in now; fetches the settings record once, as ExtendedToStr
    // does, so a handler of OnCustomFormatting is asked as often either way.
    TQorFloatTextStyle ExtendedTextStyle();
    QString ExtendedToPadStr(Extended Value, int Length);
    QString ExtendedToPadStr(Extended Value, int Length, std::uint8_t vDecimalPlaces);
    QString ExtendedToZeroStr(Extended Value, int Length);
    QString ExtendedToZeroStr(Extended Value, int Length, std::uint8_t vDecimalPlaces);
    QString ExtendedToSciStr(Extended Value);
    QString ExtendedToSciStr(Extended Value, std::uint8_t vDecimalPlaces);
    bool ConvertStrToExtended(const QString& ValueStr, Extended& Value);
    Extended StrToExtended(const QString& ValueStr);
    Extended StrToExtendedDef(const QString& ValueStr, Extended Default);
    Nullable<Extended> StrToNExtended(const QString& ValueStr);

    // Whole units and sub-units: with Factor 60, 2.5 gives "2" and "30". The out texts are
    // emptied first. Raises EMathError "Value must be > 0" for a factor below 5e-250.
    void DoubleToStrings(double Value, double Factor, QString& Str1, QString& Str2);
    void DoubleToStrings(double Value, double Factor1, double Factor2, QString& Str1, QString& Str2,
                         QString& Str3);
    void DoubleToStrings(double Value, double Factor1, double Factor2, double Factor3,
                         QString& Str1, QString& Str2, QString& Str3, QString& Str4);

    bool UsingDefaults() const override;
    void Reset() override;

private:
    template <typename T> QString ToStr(T Value, std::uint8_t Decimals);
    TQorFloatTextStyle Style(const TFormatSettings& Record);
    template <typename T> QString ToSciStr(T Value, std::uint8_t Decimals);
    template <typename T> bool OutsideSciRange(T Value) const;
    void SetLimit(double& Field, double Value);

    std::uint8_t FDecimalPlaces = 4;
    bool FTrimTrailingZeroes = false;
    bool FLeadingZeroes = false;
    bool FSciRange = false;
    double FSciMin = DefaultSciMin;
    double FSciMax = DefaultSciMax;
    bool FBracketsForNegative = false;
};

class QOR_EXPORT TQorCurrencyFormatter : public TQorIntegerFormatter {
public:
    TQorCurrencyFormatter() { TQorCurrencyFormatter::Reset(); }

    virtual bool ShowCurrencySymbol() const { return FShowCurrencySymbol; }
    virtual void SetShowCurrencySymbol(bool Value) { SetOption(FShowCurrencySymbol, Value); }

    // Decimals from the settings record's CurrencyDecimals, not from any option.
    QString CurrencyToStr(Currency Value);
    QString CurrencyToStr(Currency Value, std::uint8_t vDecimalPlaces);
    bool ConvertStrToCurrency(const QString& ValueStr, Currency& Value);
    Currency StrToCurrency(const QString& ValueStr);
    Currency StrToCurrencyDef(const QString& ValueStr, Currency Default);
    Nullable<Currency> StrToNCurrency(const QString& ValueStr);

    bool UsingDefaults() const override;
    void Reset() override;

private:
    bool FShowCurrencySymbol = true;
};

class QOR_EXPORT TQorPercentFormatter : public TQorIntegerFormatter {
public:
    TQorPercentFormatter() { TQorPercentFormatter::Reset(); }

    virtual bool ShowPercentSymbol() const { return FShowPercentSymbol; }
    virtual void SetShowPercentSymbol(bool Value) { SetOption(FShowPercentSymbol, Value); }
    virtual std::uint8_t DecimalPlaces() const { return FDecimalPlaces; }
    virtual void SetDecimalPlaces(std::uint8_t Value) { SetOption(FDecimalPlaces, Value); }

    // Value × 100, never trimmed or bracketed, "%" appended when shown (also to a blank zero).
    //   PercentToStr(0.1234) == "12.34%";  PercentToStr(0) with BlankWhenZero == "%"
    QString PercentToStr(double Value);
    QString PercentToStr(double Value, std::uint8_t vDecimalPlaces);
    // The percent sign is dropped and the number read times 0.01: "12.5%" reads 0.125, and a
    // text that cannot be read gives Default × 0.01.
    double StrToPercent(const QString& ValueStr);
    double StrToPercentDef(const QString& ValueStr, double Default);
    Nullable<double> StrToNPercent(const QString& ValueStr);

    bool UsingDefaults() const override;
    void Reset() override;

private:
    bool FShowPercentSymbol = true;
    std::uint8_t FDecimalPlaces = 2;
};

// Sections

class QOR_EXPORT TQorIntegerSection : public TQorBaseSection {
public:
    TQorIntegerSection();
    ~TQorIntegerSection() override;

    TQorIntegerFormatter* IntegerFormatter() { return &FIntegerFormatter; }

    // These address the section's own formatter (the float formatter in a float section).
    bool BlankWhenZero() const { return Formatter().BlankWhenZero(); }
    void SetBlankWhenZero(bool Value);
    bool ShowPlusSign() const { return Formatter().ShowPlusSign(); }
    void SetShowPlusSign(bool Value);
    bool ShowThousands() const { return Formatter().ShowThousands(); }
    void SetShowThousands(bool Value);
    bool LakhFormatting() const { return Formatter().LakhFormatting(); }
    void SetLakhFormatting(bool Value);
    // The record of the formatter's settings object; a differing record is handed to that
    // object's record setter (which turns its UseRegional off).
    TFormatSettings CustomSettings() const
    {
        return Formatter().CustomSettings()->FormatSettings();
    }
    void SetCustomSettings(const TFormatSettings& Value);
    // The handler of the section's formatter itself.
    const TQorFormatSettingsEvent& OnCustomFormatting() const
    {
        return Formatter().OnCustomFormatting();
    }
    void SetOnCustomFormatting(TQorFormatSettingsEvent Value)
    {
        Formatter().SetOnCustomFormatting(std::move(Value));
    }

    // Integer operations, always with the integer formatter.
    QString IntToStr(std::int32_t Value) { return FIntegerFormatter.IntToStr(Value); }
    QString Int64ToStr(std::int64_t Value) { return FIntegerFormatter.Int64ToStr(Value); }
    QString IntToPadStr(std::int32_t V, int L) { return FIntegerFormatter.IntToPadStr(V, L); }
    QString IntToZeroStr(std::int32_t V, int L) { return FIntegerFormatter.IntToZeroStr(V, L); }
    QString Int64ToPadStr(std::int32_t V, int L) { return FIntegerFormatter.Int64ToPadStr(V, L); }
    QString Int64ToZeroStr(std::int32_t V, int L) { return FIntegerFormatter.Int64ToZeroStr(V, L); }
    bool ConvertStrToInt(const QString& S, std::int32_t& V)
    {
        return FIntegerFormatter.ConvertStrToInt(S, V);
    }
    std::int32_t StrToInt(const QString& S) { return FIntegerFormatter.StrToInt(S); }
    std::int32_t StrToIntDef(const QString& S, std::int32_t D)
    {
        return FIntegerFormatter.StrToIntDef(S, D);
    }
    Nullable<std::int32_t> StrToNInt(const QString& S) { return FIntegerFormatter.StrToNInt(S); }
    bool ConvertStrToInt64(const QString& S, std::int64_t& V)
    {
        return FIntegerFormatter.ConvertStrToInt64(S, V);
    }
    std::int64_t StrToInt64(const QString& S) { return FIntegerFormatter.StrToInt64(S); }
    std::int64_t StrToInt64Def(const QString& S, std::int64_t D)
    {
        return FIntegerFormatter.StrToInt64Def(S, D);
    }
    Nullable<std::int64_t> StrToNInt64(const QString& S)
    {
        return FIntegerFormatter.StrToNInt64(S);
    }
    QString LongWordToHex(std::uint32_t V) { return FIntegerFormatter.LongWordToHex(V); }
    QString LongWordToPadHex(std::uint32_t V, int L)
    {
        return FIntegerFormatter.LongWordToPadHex(V, L);
    }
    QString LongWordToZeroHex(std::uint32_t V, int L)
    {
        return FIntegerFormatter.LongWordToZeroHex(V, L);
    }
    bool ConvertHexToLongWord(const QString& S, std::uint32_t& V)
    {
        return FIntegerFormatter.ConvertHexToLongWord(S, V);
    }
    std::uint32_t HexToLongWord(const QString& S) { return FIntegerFormatter.HexToLongWord(S); }
    std::uint32_t HexToLongWordDef(const QString& S, std::uint32_t D)
    {
        return FIntegerFormatter.HexToLongWordDef(S, D);
    }
    Nullable<std::uint32_t> HexToNLongWord(const QString& S)
    {
        return FIntegerFormatter.HexToNLongWord(S);
    }

    bool GetAllDefaults() const override { return Formatter().UsingDefaults(); }
    // Resets the integer formatter and raises OnChange.
    void Reset() override;

protected:
    // The formatter the option properties address.
    virtual TQorIntegerFormatter& Formatter() { return FIntegerFormatter; }
    const TQorIntegerFormatter& Formatter() const
    {
        return const_cast<TQorIntegerSection*>(this)->Formatter();
    }

    // Compares with Target's value, writes through Write and raises OnChange when they differ.
    template <typename F, typename T>
    void SetThrough(F& Target, T (F::*Read)() const, void (F::*Write)(T), T Value)
    {
        if ((Target.*Read)() == Value)
            return;
        (Target.*Write)(Value);
        Changed();
    }

private:
    TQorIntegerFormatter FIntegerFormatter;
};

class QOR_EXPORT TQorFloatSection : public TQorIntegerSection {
public:
    TQorFloatSection() = default;

    TQorFloatFormatter* FloatFormatter() { return &FFloatFormatter; }

    std::uint8_t DecimalPlaces() const { return FFloatFormatter.DecimalPlaces(); }
    void SetDecimalPlaces(std::uint8_t Value);
    bool TrimTrailingZeroes() const { return FFloatFormatter.TrimTrailingZeroes(); }
    void SetTrimTrailingZeroes(bool Value);
    bool LeadingZeroes() const { return FFloatFormatter.LeadingZeroes(); }
    void SetLeadingZeroes(bool Value);
    bool BracketsForNegative() const { return FFloatFormatter.BracketsForNegative(); }
    void SetBracketsForNegative(bool Value);
    bool SciRange() const { return FFloatFormatter.SciRange(); }
    void SetSciRange(bool Value);
    // Compared with the tolerant equality before anything is written.
    double SciMax() const { return FFloatFormatter.SciMax(); }
    void SetSciMax(double Value);
    double SciMin() const { return FFloatFormatter.SciMin(); }
    void SetSciMin(double Value);

    QString DoubleToStr(double V) { return FFloatFormatter.DoubleToStr(V); }
    QString DoubleToStr(double V, std::uint8_t D) { return FFloatFormatter.DoubleToStr(V, D); }
    QString DoubleToPadStr(double V, int L) { return FFloatFormatter.DoubleToPadStr(V, L); }
    QString DoubleToPadStr(double V, int L, std::uint8_t D)
    {
        return FFloatFormatter.DoubleToPadStr(V, L, D);
    }
    QString DoubleToZeroStr(double V, int L) { return FFloatFormatter.DoubleToZeroStr(V, L); }
    QString DoubleToZeroStr(double V, int L, std::uint8_t D)
    {
        return FFloatFormatter.DoubleToZeroStr(V, L, D);
    }
    QString DoubleToSciStr(double V) { return FFloatFormatter.DoubleToSciStr(V); }
    QString DoubleToSciStr(double V, std::uint8_t D)
    {
        return FFloatFormatter.DoubleToSciStr(V, D);
    }
    bool ConvertStrToDouble(const QString& S, double& V)
    {
        return FFloatFormatter.ConvertStrToDouble(S, V);
    }
    double StrToDouble(const QString& S) { return FFloatFormatter.StrToDouble(S); }
    double StrToDoubleDef(const QString& S, double D)
    {
        return FFloatFormatter.StrToDoubleDef(S, D);
    }
    Nullable<double> StrToNDouble(const QString& S) { return FFloatFormatter.StrToNDouble(S); }
    QString ExtendedToStr(Extended V) { return FFloatFormatter.ExtendedToStr(V); }
    QString ExtendedToStr(Extended V, std::uint8_t D)
    {
        return FFloatFormatter.ExtendedToStr(V, D);
    }
    QString ExtendedToPadStr(Extended V, int L) { return FFloatFormatter.ExtendedToPadStr(V, L); }
    QString ExtendedToPadStr(Extended V, int L, std::uint8_t D)
    {
        return FFloatFormatter.ExtendedToPadStr(V, L, D);
    }
    QString ExtendedToZeroStr(Extended V, int L) { return FFloatFormatter.ExtendedToZeroStr(V, L); }
    QString ExtendedToZeroStr(Extended V, int L, std::uint8_t D)
    {
        return FFloatFormatter.ExtendedToZeroStr(V, L, D);
    }
    QString ExtendedToSciStr(Extended V) { return FFloatFormatter.ExtendedToSciStr(V); }
    QString ExtendedToSciStr(Extended V, std::uint8_t D)
    {
        return FFloatFormatter.ExtendedToSciStr(V, D);
    }
    bool ConvertStrToExtended(const QString& S, Extended& V)
    {
        return FFloatFormatter.ConvertStrToExtended(S, V);
    }
    Extended StrToExtended(const QString& S) { return FFloatFormatter.StrToExtended(S); }
    Extended StrToExtendedDef(const QString& S, Extended D)
    {
        return FFloatFormatter.StrToExtendedDef(S, D);
    }
    Nullable<Extended> StrToNExtended(const QString& S)
    {
        return FFloatFormatter.StrToNExtended(S);
    }

    // The integer section's reset (one OnChange), then the float formatter's (a second one).
    void Reset() override;

protected:
    TQorIntegerFormatter& Formatter() override { return FFloatFormatter; }

private:
    TQorFloatFormatter FFloatFormatter;
};

class QOR_EXPORT TQorCurrencySection : public TQorIntegerSection {
public:
    TQorCurrencySection() = default;

    TQorCurrencyFormatter* CurrencyFormatter() { return &FCurrencyFormatter; }

    bool ShowCurrencySymbol() const { return FCurrencyFormatter.ShowCurrencySymbol(); }
    void SetShowCurrencySymbol(bool Value);

    QString CurrencyToStr(Currency V) { return FCurrencyFormatter.CurrencyToStr(V); }
    QString CurrencyToStr(Currency V, std::uint8_t D)
    {
        return FCurrencyFormatter.CurrencyToStr(V, D);
    }
    bool ConvertStrToCurrency(const QString& S, Currency& V)
    {
        return FCurrencyFormatter.ConvertStrToCurrency(S, V);
    }
    Currency StrToCurrency(const QString& S) { return FCurrencyFormatter.StrToCurrency(S); }
    Currency StrToCurrencyDef(const QString& S, Currency D)
    {
        return FCurrencyFormatter.StrToCurrencyDef(S, D);
    }
    Nullable<Currency> StrToNCurrency(const QString& S)
    {
        return FCurrencyFormatter.StrToNCurrency(S);
    }

    void Reset() override;

protected:
    TQorIntegerFormatter& Formatter() override { return FCurrencyFormatter; }

private:
    TQorCurrencyFormatter FCurrencyFormatter;
};

class QOR_EXPORT TQorPercentSection : public TQorIntegerSection {
public:
    TQorPercentSection() = default;

    TQorPercentFormatter* PercentFormatter() { return &FPercentFormatter; }

    bool ShowPercentSymbol() const { return FPercentFormatter.ShowPercentSymbol(); }
    void SetShowPercentSymbol(bool Value);
    std::uint8_t DecimalPlaces() const { return FPercentFormatter.DecimalPlaces(); }
    void SetDecimalPlaces(std::uint8_t Value);

    QString PercentToStr(double V) { return FPercentFormatter.PercentToStr(V); }
    QString PercentToStr(double V, std::uint8_t D) { return FPercentFormatter.PercentToStr(V, D); }
    double StrToPercent(const QString& S) { return FPercentFormatter.StrToPercent(S); }
    double StrToPercentDef(const QString& S, double D)
    {
        return FPercentFormatter.StrToPercentDef(S, D);
    }
    Nullable<double> StrToNPercent(const QString& S) { return FPercentFormatter.StrToNPercent(S); }

    void Reset() override;

protected:
    TQorIntegerFormatter& Formatter() override { return FPercentFormatter; }

private:
    TQorPercentFormatter FPercentFormatter;
};
