// Dates and times as texts of a TFormatSettings record: a date in the short date format and a
// time in the long time format, and both read back. The settings storage writes and reads dates
// and times with these; the date formatting of the library does more.
//
// The formats are those of the record, which takes them from Qt: d dd (day), ddd dddd (day
// names), M MM (month), MMM MMMM (month names), yy yyyy (year), H HH (hour), h hh (hour, to 12
// when an AM/PM mark is present), m mm (minutes), s ss (seconds), z zzz (milliseconds), AP A
// (the AM/PM texts), ap a (the same in lower case); t (time zone) is left out, as a stored time
// has none. "/" stands for the date separator and ":" for the time separator of the record;
// text in single quotes is copied.
#pragma once

#include "Qor.Export.h"
#include "Qor.Platform.FormatSettings.h"

#include <QString>

// A moment as a number of days since 30 December 1899, the fraction being the time of day.
using TDateTime = double;

// The date part of Value in FS.ShortDateFormat. Raises Exception "Invalid Date" (egtInvalidDate)
// for a value outside the years 1 to 9999 or not a number.
QOR_EXPORT QString DateToText(TDateTime Value, const TFormatSettings& FS);
// Day, month and year in the order of FS.ShortDateFormat, as numbers or month names between any
// separators: with "MM/dd/yyyy", "12/31/2020" and "Dec 31, 2020" are both 31 December 2020; day
// names are passed over. A
// year of one or two digits falls in the hundred years that FS.TwoDigitYearCenturyWindow
// selects. The result has no time part.
QOR_EXPORT bool TryTextToDate(const QString& Text, TDateTime& Value, const TFormatSettings& FS);

// The time of day of Value in FS.LongTimeFormat, to the millisecond. Raises Exception
// "Invalid Time" (egtInvalidTime) for a value that is not a number.
QOR_EXPORT QString TimeToText(TDateTime Value, const TFormatSettings& FS);
// Hours, minutes, seconds and milliseconds, the later ones optional, between any separators,
// with an optional AM or PM text (FS's or "AM"/"PM"): "14:05", "2:05:30 PM". The result is the
// fraction of a day.
QOR_EXPORT bool TryTextToTime(const QString& Text, TDateTime& Value, const TFormatSettings& FS);
