/*
 * Setting a locale name on either holder applies that locale's record through SetFormatSettings,
 * and only the object stores the name. Resetting the section reloads the regional values and then
 * reports the change.
 */
#include "Qor.Formatters.FormatSettings.h"

void TQorFormatSettings::SetLocaleName(const QString& Value)
{
    if (Value == FLocaleName)
        return;
    if (Value.isEmpty()) {
        SetUseRegional(true);
        return;
    }
    SetUseRegional(false);
    FLocaleName = Value;
    SetFormatSettings(LocaleFormatSettings(Value));
}

void TQorFormatSettingsSection::SetLocaleName(const QString& Value)
{
    SetFormatSettings(LocaleFormatSettings(Value));
}

void TQorFormatSettingsSection::Reset()
{
    TQorBaseSection::Reset();
    LoadDefaults();
    TQorBaseSection::Changed();
}
