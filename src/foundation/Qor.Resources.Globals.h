// The global text table: general words (colour, <empty>, OK...) and messages shared by the units.
#pragma once

#include "Qor.Export.h"
#include "Qor.Resources.Tables.h"

#include <cstdint>

enum TQorResGlobal : std::uint8_t {
    egtColor,
    egtColors,
    egtEmpty,
    egtField,
    egtFieldIsNull,
    egtPointerMustBeNil,
    egtReason,
    egtTAB,
    egtAbort,
    egtCancel,
    egtFalse,
    egtNo,
    egtOff,
    egtOK,
    egtOn,
    egtTrue,
    egtYes,
    egtError,
    egtFileNotFound,
    egtFolderNotFound,
    egtInfo,
    egtNA,
    egtUnaccept,
    egtUnknownError,
    egtWarning,
    egtDays,
    egtHours,
    egtInvalidDate,
    egtInvalidDateTime,
    egtInvalidDOW,
    egtInvalidMonth,
    egtInvalidTime,
    egtInvalidWeek,
    egtMidnight,
    egtMins,
    egtMonths,
    egtMSecs,
    egtNoon,
    egtNow,
    egtSecs,
    egtToday,
    egtTomorrow,
    egtWeeks,
    egtYears,
    egtYesterday,
    egtGST,
    egtGSTStr,
    egtLST,
    egtLSTStr,
    egtPlanet,
    egtPlanets,
    egtStar,
    egtStars,
    egtUT,
    egtUTStr,
    egtAquarius,
    egtAries,
    egtCancer,
    egtCapricorn,
    egtGemini,
    egtLeo,
    egtLibra,
    egtPisces,
    egtSagittarius,
    egtScorpio,
    egtTaurus,
    egtVirgo,
    egtEarth,
    egtJupiter,
    egtMars,
    egtMercury,
    egtMoon,
    egtNeptune,
    egtPluto,
    egtSaturn,
    egtSun,
    egtUranus,
    egtVenus,
    egtCustomFormat,
};

class QOR_EXPORT TQorGlobalStrings : public TQorTextTable<TQorResGlobal> {
public:
    TQorGlobalStrings();

    // Every row of the table, for the table's own construction and for checks of its data.
    static std::span<const TQorTextRow<TQorResGlobal>> Rows();
};

using TQorGlobalEvent = TQorGlobalStrings::TGetNameEvent;

// Lookups through the shared instance, created on first use and freed at program end.
QOR_EXPORT QString GetGlobalText(TQorLanguage Language, TQorResGlobal Id);
QOR_EXPORT QString GetGlobalText(TQorResGlobal Id);
// The shared instance itself (for installing an OnGetName handler).
QOR_EXPORT TQorGlobalStrings& SharedGlobalStrings();
