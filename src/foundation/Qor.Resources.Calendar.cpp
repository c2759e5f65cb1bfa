/*
 * Serves the calendar texts of every language from one static row array through a single shared
 * table. A lookup takes the requested language's row, falls back to the English row when that is
 * empty, then hands the text to any installed OnGetName handler.
 */
#include "Qor.Resources.Calendar.h"

namespace {
// Rows by language; a language without a row for an identifier falls back to English.
constexpr TQorTextRow<TQorResCalendar> TableRows[] = {
#include "texts/calendar.cs.inc"
#include "texts/calendar.da.inc"
#include "texts/calendar.de.inc"
#include "texts/calendar.en.inc"
#include "texts/calendar.en_US.inc"
#include "texts/calendar.es.inc"
#include "texts/calendar.fi.inc"
#include "texts/calendar.fr.inc"
#include "texts/calendar.nb.inc"
#include "texts/calendar.pl.inc"
#include "texts/calendar.pt_BR.inc"
#include "texts/calendar.ru.inc"
#include "texts/calendar.sv.inc"
#include "texts/calendar.zh_CN.inc"
};
} // namespace

TQorCalendarStrings::TQorCalendarStrings() : TQorTextTable(Rows())
{
}

std::span<const TQorTextRow<TQorResCalendar>> TQorCalendarStrings::Rows()
{
    return TableRows;
}

TQorCalendarStrings& SharedCalendarStrings()
{
    // Filled from every row on the first call, which C++ runs once; later calls reuse the same
    // hash.
    static TQorCalendarStrings Instance;
    return Instance;
}

QString GetCalendarText(TQorLanguage Language, TQorResCalendar Id)
{
    return SharedCalendarStrings().GetName(Language, Id);
}

QString GetCalendarText(TQorResCalendar Id)
{
    return SharedCalendarStrings().GetName(Id);
}
