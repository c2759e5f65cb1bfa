// The calendar text table: captions and hints of a calendar dialog, lunar month names and holiday
// names, for the date formatting.
#pragma once

#include "Qor.Resources.Tables.h"

#include <cstdint>

enum TQorResCalendar : std::uint8_t {
    ectCalCancel,
    ectYomKippur,
};

class TQorCalendarStrings : public TQorTextTable<TQorResCalendar> {
public:
    TQorCalendarStrings();

    // Every row of the table, for the table's own construction and for checks of its data.
    static std::span<const TQorTextRow<TQorResCalendar>> Rows();
};

using TQorCalendarEvent = TQorCalendarStrings::TGetNameEvent;

// Lookups through the shared instance, created on first use and freed at program end.
QString GetCalendarText(TQorLanguage Language, TQorResCalendar Id);
QString GetCalendarText(TQorResCalendar Id);
// The shared instance itself (for installing an OnGetName handler).
TQorCalendarStrings& SharedCalendarStrings();
