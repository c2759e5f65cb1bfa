// TQorFormatter: the component that owns one format settings section and one section per kind
// of data, makes all its formatters format with the record of its FormatSettings section, and
// tells the components registered with it of every change.
//
// A change of a section runs that section's handler: registrants are notified, a format
// settings change is handed on to the data sections, then the section's own event and OnChange
// are raised. While loading or inside BeginUpdate/EndUpdate the handlers are silent; Loaded and
// EndUpdate make up for the notification only.
#pragma once

#include "Qor.Classes.h"
#include "Qor.Export.h"
#include "Qor.Formatters.Date.h"
#include "Qor.Formatters.Numeric.h"

#include <memory>

// Each public conversion call is forwarded to one section, and each section change comes back
// through a protected virtual handler, so a subclass can change the reaction to one kind of change
// without touching the forwarders.
class QOR_EXPORT TQorFormatter : public TQorBaseComponent {
public:
    explicit TQorFormatter(TComponent* AOwner);
    ~TQorFormatter() override;

    // Non-owning pointer to a section the formatter owns; it stays valid until the destructor
    // resets the section, so callers must not delete it or keep it longer.
    TQorFormatSettingsSection* FormatSettings() const { return FFormatSettings.get(); }
    TQorNullSection* NullSettings() const { return FNullSettings.get(); }
    TQorIntegerSection* IntegerSettings() const { return FIntegerSettings.get(); }
    TQorFloatSection* FloatSettings() const { return FFloatSettings.get(); }
    TQorCurrencySection* CurrencySettings() const { return FCurrencySettings.get(); }
    TQorPercentSection* PercentSettings() const { return FPercentSettings.get(); }
    TQorDateSection* DateSettings() const { return FDateSettings.get(); }

    // Returns a copy of the FormatSettings section's settings; FormatSettingsChange reads it once
    // and hands the same value to the five data sections.
    TFormatSettings FormatSettingsRecord() const { return FFormatSettings->FormatSettings(); }
    // Each formatter getter asks its section on every call, so it returns whatever that section
    // holds at the time; the null formatter comes from a section this formatter never gives the
    // shared record.
    TQorNullFormatter* NullFormatter() const { return FNullSettings->NullFormatter(); }
    TQorIntegerFormatter* IntegerFormatter() const { return FIntegerSettings->IntegerFormatter(); }
    TQorFloatFormatter* FloatFormatter() const { return FFloatSettings->FloatFormatter(); }
    TQorCurrencyFormatter* CurrencyFormatter() const
    {
        return FCurrencySettings->CurrencyFormatter();
    }
    TQorPercentFormatter* PercentFormatter() const { return FPercentSettings->PercentFormatter(); }
    TQorDateFormatter* DateFormatter() const { return FDateSettings->DateFormatter(); }

    // Opens the update bracket; a second call changes nothing (no nesting count).
    void BeginUpdate() { FInUpdate = true; }
    // Closes the bracket and notifies the registrants once; raises no event.
    void EndUpdate();
    // The inherited step, then one notification of the registrants.
    void Loaded() override;

    // Each getter returns a reference to the stored event, and each setter moves a new one in; an
    // empty event is skipped when its handler would raise it.
    const TNotifyEvent& OnFormatSettingsChange() const { return FOnFormatSettingsChange; }
    void SetOnFormatSettingsChange(TNotifyEvent V) { FOnFormatSettingsChange = std::move(V); }
    const TNotifyEvent& OnNullSettingsChange() const { return FOnNullSettingsChange; }
    void SetOnNullSettingsChange(TNotifyEvent V) { FOnNullSettingsChange = std::move(V); }
    const TNotifyEvent& OnIntegerSettingsChange() const { return FOnIntegerSettingsChange; }
    void SetOnIntegerSettingsChange(TNotifyEvent V) { FOnIntegerSettingsChange = std::move(V); }
    const TNotifyEvent& OnFloatSettingsChange() const { return FOnFloatSettingsChange; }
    void SetOnFloatSettingsChange(TNotifyEvent V) { FOnFloatSettingsChange = std::move(V); }
    const TNotifyEvent& OnCurrencySettingsChange() const { return FOnCurrencySettingsChange; }
    void SetOnCurrencySettingsChange(TNotifyEvent V) { FOnCurrencySettingsChange = std::move(V); }
    const TNotifyEvent& OnPercentSettingsChange() const { return FOnPercentSettingsChange; }
    void SetOnPercentSettingsChange(TNotifyEvent V) { FOnPercentSettingsChange = std::move(V); }
    const TNotifyEvent& OnDateSettingsChange() const { return FOnDateSettingsChange; }
    void SetOnDateSettingsChange(TNotifyEvent V) { FOnDateSettingsChange = std::move(V); }
    // Raised after the section's own event for every handled change of any of the seven sections;
    // nothing raises it while loading or inside an update bracket.
    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent V) { FOnChange = std::move(V); }

    // Forwarded to IntegerSettings.
    QString IntToStr(std::int32_t V) { return FIntegerSettings->IntToStr(V); }
    // Like IntToStr, every integer call is passed unchanged to the integer section at call time;
    // nothing is cached here.
    QString Int64ToStr(std::int64_t V) { return FIntegerSettings->Int64ToStr(V); }
    std::int32_t StrToInt(const QString& S) { return FIntegerSettings->StrToInt(S); }
    std::int64_t StrToInt64(const QString& S) { return FIntegerSettings->StrToInt64(S); }
    std::int32_t StrToIntDef(const QString& S, std::int32_t D)
    {
        return FIntegerSettings->StrToIntDef(S, D);
    }
    std::int64_t StrToInt64Def(const QString& S, std::int64_t D)
    {
        return FIntegerSettings->StrToInt64Def(S, D);
    }
    // The Convert forms return the section's bool and pass V by reference straight through.
    bool ConvertStrToInt(const QString& S, std::int32_t& V)
    {
        return FIntegerSettings->ConvertStrToInt(S, V);
    }
    bool ConvertStrToInt64(const QString& S, std::int64_t& V)
    {
        return FIntegerSettings->ConvertStrToInt64(S, V);
    }
    // Nullable results come straight from the section; this class adds no check of S.
    Nullable<std::int32_t> StrToNInt(const QString& S) { return FIntegerSettings->StrToNInt(S); }
    Nullable<std::int64_t> StrToNInt64(const QString& S)
    {
        return FIntegerSettings->StrToNInt64(S);
    }
    // The hex conversions also go to the integer section, with L passed through untouched.
    std::uint32_t HexToLongWord(const QString& S) { return FIntegerSettings->HexToLongWord(S); }
    std::uint32_t HexToLongWordDef(const QString& S, std::uint32_t D)
    {
        return FIntegerSettings->HexToLongWordDef(S, D);
    }
    bool ConvertHexToLongWord(const QString& S, std::uint32_t& V)
    {
        return FIntegerSettings->ConvertHexToLongWord(S, V);
    }
    QString LongWordToHex(std::uint32_t V) { return FIntegerSettings->LongWordToHex(V); }
    QString LongWordToPadHex(std::uint32_t V, int L)
    {
        return FIntegerSettings->LongWordToPadHex(V, L);
    }
    QString LongWordToZeroHex(std::uint32_t V, int L)
    {
        return FIntegerSettings->LongWordToZeroHex(V, L);
    }
    Nullable<std::uint32_t> HexToNLongWord(const QString& S)
    {
        return FIntegerSettings->HexToNLongWord(S);
    }

    // Forwarded to FloatSettings.
    QString DoubleToStr(double V) { return FFloatSettings->DoubleToStr(V); }
    // The overloads with D pass it on unchanged; the one-argument forms call the section's
    // one-argument overload.
    QString DoubleToStr(double V, std::uint8_t D) { return FFloatSettings->DoubleToStr(V, D); }
    QString DoubleToSciStr(double V) { return FFloatSettings->DoubleToSciStr(V); }
    QString DoubleToSciStr(double V, std::uint8_t D)
    {
        return FFloatSettings->DoubleToSciStr(V, D);
    }
    double StrToDouble(const QString& S) { return FFloatSettings->StrToDouble(S); }
    double StrToDoubleDef(const QString& S, double D)
    {
        return FFloatSettings->StrToDoubleDef(S, D);
    }
    bool ConvertStrToDouble(const QString& S, double& V)
    {
        return FFloatSettings->ConvertStrToDouble(S, V);
    }
    Nullable<double> StrToNDouble(const QString& S) { return FFloatSettings->StrToNDouble(S); }
    // The Extended overloads mirror the double ones one for one and reach the same float section.
    QString ExtendedToStr(Extended V) { return FFloatSettings->ExtendedToStr(V); }
    QString ExtendedToStr(Extended V, std::uint8_t D)
    {
        return FFloatSettings->ExtendedToStr(V, D);
    }
    QString ExtendedToSciStr(Extended V) { return FFloatSettings->ExtendedToSciStr(V); }
    QString ExtendedToSciStr(Extended V, std::uint8_t D)
    {
        return FFloatSettings->ExtendedToSciStr(V, D);
    }
    Extended StrToExtended(const QString& S) { return FFloatSettings->StrToExtended(S); }
    Extended StrToExtendedDef(const QString& S, Extended D)
    {
        return FFloatSettings->StrToExtendedDef(S, D);
    }
    bool ConvertStrToExtended(const QString& S, Extended& V)
    {
        return FFloatSettings->ConvertStrToExtended(S, V);
    }
    Nullable<Extended> StrToNExtended(const QString& S)
    {
        return FFloatSettings->StrToNExtended(S);
    }

    // Forwarded to CurrencySettings.
    QString CurrencyToStr(Currency V) { return FCurrencySettings->CurrencyToStr(V); }
    // As with the float calls, D is handed to the currency section as given.
    QString CurrencyToStr(Currency V, std::uint8_t D)
    {
        return FCurrencySettings->CurrencyToStr(V, D);
    }
    Currency StrToCurrency(const QString& S) { return FCurrencySettings->StrToCurrency(S); }
    Currency StrToCurrencyDef(const QString& S, Currency D)
    {
        return FCurrencySettings->StrToCurrencyDef(S, D);
    }
    Nullable<Currency> StrToNCurrency(const QString& S)
    {
        return FCurrencySettings->StrToNCurrency(S);
    }

    // Forwarded to PercentSettings.
    QString PercentToStr(double V) { return FPercentSettings->PercentToStr(V); }
    // Percent calls go to the percent section, which, like every data section, has the
    // FormatSettings section's record as its provider.
    QString PercentToStr(double V, std::uint8_t D) { return FPercentSettings->PercentToStr(V, D); }
    double StrToPercent(const QString& S) { return FPercentSettings->StrToPercent(S); }
    double StrToPercentDef(const QString& S, double D)
    {
        return FPercentSettings->StrToPercentDef(S, D);
    }
    Nullable<double> StrToNPercent(const QString& S) { return FPercentSettings->StrToNPercent(S); }

protected:
    // The change handlers of the sections.
    virtual void FormatSettingsChange(TObject* Sender);
    // The constructor binds each section's OnChange to one of these through a lambda, so an
    // override runs on each change; an override that does not call the base version also skips
    // NotifyChange and both events.
    virtual void NullSettingsChange(TObject* Sender);
    virtual void IntegerSettingsChange(TObject* Sender);
    virtual void FloatSettingsChange(TObject* Sender);
    virtual void CurrencySettingsChange(TObject* Sender);
    virtual void PercentSettingsChange(TObject* Sender);
    virtual void DateSettingsChange(TObject* Sender);

private:
    // Steps common to every handler; false while silent.
    bool BeginHandling();
    // Raises SectionEvent with this formatter as sender, then OnChange; every caller invokes it
    // only after BeginHandling returned true.
    void EndHandling(const TNotifyEvent& SectionEvent);
    // Bound as the custom formatting provider of the five data sections; assigns the
    // FormatSettings section's record to the Record they pass in and ignores Sender.
    void ProvideSettings(TObject* Sender, TFormatSettings& Record) const;

    // Flag, not a counter: BeginUpdate sets it, EndUpdate clears it, and while it is set every
    // section handler returns at once.
    bool FInUpdate = false;
    // Declared in the order the constructor's list creates them; the destructor resets them one by
    // one in reverse before the members themselves are destroyed.
    std::unique_ptr<TQorFormatSettingsSection> FFormatSettings;
    std::unique_ptr<TQorNullSection> FNullSettings;
    std::unique_ptr<TQorIntegerSection> FIntegerSettings;
    std::unique_ptr<TQorFloatSection> FFloatSettings;
    std::unique_ptr<TQorCurrencySection> FCurrencySettings;
    std::unique_ptr<TQorPercentSection> FPercentSettings;
    std::unique_ptr<TQorDateSection> FDateSettings;
    // One event per section, raised by that section's handler after NotifyChange.
    TNotifyEvent FOnFormatSettingsChange;
    TNotifyEvent FOnNullSettingsChange;
    TNotifyEvent FOnIntegerSettingsChange;
    TNotifyEvent FOnFloatSettingsChange;
    TNotifyEvent FOnCurrencySettingsChange;
    TNotifyEvent FOnPercentSettingsChange;
    TNotifyEvent FOnDateSettingsChange;
    TNotifyEvent FOnChange;
};
