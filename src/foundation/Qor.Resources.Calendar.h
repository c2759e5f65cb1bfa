// The calendar text table: captions and hints of a calendar dialog, lunar month names and holiday
// names, for the date formatting.
#pragma once

#include "Qor.Export.h"
#include "Qor.Resources.Tables.h"

#include <cstdint>

// Month names run in month order, so a month's text is its first month's identifier plus the month
// number minus one. The Hebrew months count from Tishrei, with Adar I and Adar II as in a leap
// year. The "Cal" infix keeps the dialog words apart from the calculator table's identifiers.
enum TQorResCalendar : std::uint8_t {
    // Dialog captions and hints
    ectCalCancel,
    ectCalCancelHint,
    ectCalOK,
    ectCalOKHint,
    ectCalToday,
    ectCalTodayHint,
    ectCalClear,
    ectCalClearHint,
    ectCalPrevMonth,
    ectCalPrevMonthHint,
    ectCalNextMonth,
    ectCalNextMonthHint,
    ectCalPrevYear,
    ectCalPrevYearHint,
    ectCalNextYear,
    ectCalNextYearHint,
    ectCalWeek,
    ectCalWeekAbbrev,
    ectCalWeekHint,
    ectCalSelectDate,
    ectCalHoliday,
    ectCalGregorian,
    ectCalHebrew,
    ectCalIslamic,
    // Hebrew months
    ectHebTishrei,
    ectHebCheshvan,
    ectHebKislev,
    ectHebTevet,
    ectHebShevat,
    ectHebAdarI,
    ectHebAdarII,
    ectHebNisan,
    ectHebIyar,
    ectHebSivan,
    ectHebTammuz,
    ectHebAv,
    ectHebElul,
    ectHebTishreiAbbrev,
    ectHebCheshvanAbbrev,
    ectHebKislevAbbrev,
    ectHebTevetAbbrev,
    ectHebShevatAbbrev,
    ectHebAdarIAbbrev,
    ectHebAdarIIAbbrev,
    ectHebNisanAbbrev,
    ectHebIyarAbbrev,
    ectHebSivanAbbrev,
    ectHebTammuzAbbrev,
    ectHebAvAbbrev,
    ectHebElulAbbrev,
    // Islamic (Hijri) months
    ectIslMuharram,
    ectIslSafar,
    ectIslRabiI,
    ectIslRabiII,
    ectIslJumadaI,
    ectIslJumadaII,
    ectIslRajab,
    ectIslShaban,
    ectIslRamadan,
    ectIslShawwal,
    ectIslDhuAlQidah,
    ectIslDhuAlHijjah,
    ectIslMuharramAbbrev,
    ectIslSafarAbbrev,
    ectIslRabiIAbbrev,
    ectIslRabiIIAbbrev,
    ectIslJumadaIAbbrev,
    ectIslJumadaIIAbbrev,
    ectIslRajabAbbrev,
    ectIslShabanAbbrev,
    ectIslRamadanAbbrev,
    ectIslShawwalAbbrev,
    ectIslDhuAlQidahAbbrev,
    ectIslDhuAlHijjahAbbrev,
    // Jewish and Islamic holidays, alphabetical
    ectAshura,
    ectDayOfArafah,
    ectEidAlAdha,
    ectEidAlFitr,
    ectHanukkah,
    ectIslamicNewYear,
    ectIsraMiraj,
    ectLagBaOmer,
    ectLaylatAlQadr,
    ectMawlid,
    ectMidShaban,
    ectPassover,
    ectPurim,
    ectRamadanStart,
    ectRoshHashanah,
    ectShavuot,
    ectSheminiAtzeret,
    ectSimchatTorah,
    ectSukkot,
    ectTishaBAv,
    ectTuBiShvat,
    ectYomKippur,
};

class QOR_EXPORT TQorCalendarStrings : public TQorTextTable<TQorResCalendar> {
public:
    TQorCalendarStrings();

    // Every row of the table, for the table's own construction and for checks of its data.
    static std::span<const TQorTextRow<TQorResCalendar>> Rows();
};

using TQorCalendarEvent = TQorCalendarStrings::TGetNameEvent;

// Lookups through the shared instance, created on first use and freed at program end.
QOR_EXPORT QString GetCalendarText(TQorLanguage Language, TQorResCalendar Id);
QOR_EXPORT QString GetCalendarText(TQorResCalendar Id);
// The shared instance itself (for installing an OnGetName handler).
QOR_EXPORT TQorCalendarStrings& SharedCalendarStrings();
