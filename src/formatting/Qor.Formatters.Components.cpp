/*
 * Wires a formatter to its seven owned sections and routes their change callbacks. The constructor
 * gives the five data sections a provider that fills their settings from the FormatSettings
 * section, and binds each section's OnChange to a virtual handler. Each handler goes through
 * BeginHandling, which stays silent while loading or inside an update bracket and otherwise calls
 * NotifyChange; EndHandling then raises the section's own event and OnChange. The destructor
 * unhooks every callback before freeing each section.
 */
#include "Qor.Formatters.Components.h"

TQorFormatter::TQorFormatter(TComponent* AOwner)
    : TQorBaseComponent(AOwner), FFormatSettings(std::make_unique<TQorFormatSettingsSection>()),
      FNullSettings(std::make_unique<TQorNullSection>()),
      FIntegerSettings(std::make_unique<TQorIntegerSection>()),
      FFloatSettings(std::make_unique<TQorFloatSection>()),
      FCurrencySettings(std::make_unique<TQorCurrencySection>()),
      FPercentSettings(std::make_unique<TQorPercentSection>()),
      FDateSettings(std::make_unique<TQorDateSection>())
{
    // Captures this, so it may run only while the formatter lives; the destructor removes it from
    // each section before resetting that section.
    const auto Provider = [this](TObject* Sender, TFormatSettings& Record) {
        ProvideSettings(Sender, Record);
    };
    // The null section gets no provider, and FormatSettingsChange also leaves it out when it
    // pushes the record.
    FIntegerSettings->SetOnCustomFormatting(Provider);
    FFloatSettings->SetOnCustomFormatting(Provider);
    FCurrencySettings->SetOnCustomFormatting(Provider);
    FPercentSettings->SetOnCustomFormatting(Provider);
    FDateSettings->SetOnCustomFormatting(Provider);

    // Each lambda calls a virtual handler, so a subclass override is the one that runs when the
    // section changes.
    FFormatSettings->SetOnChange([this](TObject* S) { FormatSettingsChange(S); });
    FNullSettings->SetOnChange([this](TObject* S) { NullSettingsChange(S); });
    FIntegerSettings->SetOnChange([this](TObject* S) { IntegerSettingsChange(S); });
    FFloatSettings->SetOnChange([this](TObject* S) { FloatSettingsChange(S); });
    FCurrencySettings->SetOnChange([this](TObject* S) { CurrencySettingsChange(S); });
    FPercentSettings->SetOnChange([this](TObject* S) { PercentSettingsChange(S); });
    FDateSettings->SetOnChange([this](TObject* S) { DateSettingsChange(S); });
}

TQorFormatter::~TQorFormatter()
{
    // No event may escape while the sections go.
    FOnChange = nullptr;
    const auto Release = [](auto& Section) {
        // Cleared before reset so that anything the section raises while being destroyed reaches
        // no handler of this formatter.
        Section->SetOnChange(nullptr);
        Section->SetOnCustomFormatting(nullptr);
        Section.reset();
    };
    Release(FDateSettings);
    Release(FPercentSettings);
    Release(FCurrencySettings);
    Release(FFloatSettings);
    Release(FIntegerSettings);
    FNullSettings->SetOnChange(nullptr);
    FNullSettings.reset();
    // The FormatSettings section goes last, after the data sections whose provider reads its
    // record.
    FFormatSettings->SetOnChange(nullptr);
    FFormatSettings.reset();
}

void TQorFormatter::EndUpdate()
{
    // One call ends any number of BeginUpdate calls, and it notifies even when no section changed.
    FInUpdate = false;
    NotifyChange();
}

void TQorFormatter::Loaded()
{
    TQorBaseComponent::Loaded();
    NotifyChange();
}

void TQorFormatter::ProvideSettings(TObject*, TFormatSettings& Record) const
{
    Record = FFormatSettings->Record(); // no copy on the way
}

bool TQorFormatter::BeginHandling()
{
    if (InState(csLoading) || FInUpdate)
        return false;
    // Registrants hear of the change before any event handler runs.
    NotifyChange();
    return true;
}

void TQorFormatter::EndHandling(const TNotifyEvent& SectionEvent)
{
    if (SectionEvent)
        SectionEvent(this);
    if (FOnChange)
        FOnChange(this);
}

void TQorFormatter::FormatSettingsChange(TObject*)
{
    if (!BeginHandling())
        return;
    const TFormatSettings Record = FormatSettingsRecord();
    FIntegerSettings->SetCustomSettings(Record);
    FFloatSettings->SetCustomSettings(Record);
    FCurrencySettings->SetCustomSettings(Record);
    FPercentSettings->SetCustomSettings(Record);
    FDateSettings->SetCustomSettings(Record);
    EndHandling(FOnFormatSettingsChange);
}

void TQorFormatter::NullSettingsChange(TObject*)
{
    if (BeginHandling())
        EndHandling(FOnNullSettingsChange);
}

void TQorFormatter::IntegerSettingsChange(TObject*)
{
    if (BeginHandling())
        EndHandling(FOnIntegerSettingsChange);
}

void TQorFormatter::FloatSettingsChange(TObject*)
{
    if (BeginHandling())
        EndHandling(FOnFloatSettingsChange);
}

void TQorFormatter::CurrencySettingsChange(TObject*)
{
    if (BeginHandling())
        EndHandling(FOnCurrencySettingsChange);
}

void TQorFormatter::PercentSettingsChange(TObject*)
{
    if (BeginHandling())
        EndHandling(FOnPercentSettingsChange);
}

void TQorFormatter::DateSettingsChange(TObject*)
{
    if (BeginHandling())
        EndHandling(FOnDateSettingsChange);
}
