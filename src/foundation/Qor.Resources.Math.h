// The math message table: the error messages of the numeric routines.
#pragma once

#include "Qor.Export.h"
#include "Qor.Resources.Tables.h"

#include <cstdint>

enum TQorResMath : std::uint8_t {
    emtAngleTooLarge,
    emtAtLeastFour,
    emtAtLeastOne,
    emtAtLeastThree,
    emtAtLeastTwo,
    emtBaseInvalid,
    emtBaseRange,
    emtBinomDistInvalid,
    emtBinomInvalid,
    emtBinomOverflowed,
    emtCannot,
    emtCDivideByZero,
    emtDecimalPlaces,
    emtDF,
    emtDivideByZero,
    emtDoesNotConverge,
    emtExpDistInvalid,
    emtFactOverflow,
    emtHyperGeometricInvalid,
    emtInvalidAngle,
    emtInvalidEquation,
    emtInvalidValue,
    emtInvalidXtoY,
    emtIPAddrComp,
    emtLowerBound,
    emtMedianNotFound,
    emtNotDefinedForOne,
    emtNotDefinedForValue,
    emtPermInvalid,
    emtPermOverflowed,
    emtPoissonInvalid,
    emtPowerInt64,
    emtQuartilesNotFound,
    emtSameValue,
    emtSqRootNeg,
    emtSSError,
    emtStdDev,
    emtUpperBound,
    emtValue01,
    emtValue01Inc,
    emtValue2,
    emtValueGEZero,
    emtValueGZero,
    emtValueLEOne,
    emtValueLEZero,
    emtValueLZero,
    emtValueNotZero,
    emtZeroToNegPower,
    emtDenomNotZero,
    emtAngleNotLEPi,
    emtInvalidSides,
    emtLengthNotNeg,
    emtInvalidCol,
    emtInvalidRow,
    emtMagZero,
    emtMatrixIsEmpty,
    emtMatrixMult,
    emtMatrixNeg,
    emtMatrixNotPos,
    emtMatrixRect,
    emtMatrixSqr,
    emtMatrixZero,
    emtNoInvert,
    emtSameDimensions,
    emtVectorG1,
    emtVectorG2,
    emtVectorG3,
    emtVectorIsEmpty,
    emtVectorNeg,
    emtVectorNotPos,
    emtVectorZero,
    emtEast,
    emtEastAbbr,
    emtInvalidLatitude,
    emtInvalidLongitude,
    emtLatitude,
    emtLongitude,
    emtNorth,
    emtNorthAbbr,
    emtSouth,
    emtSouthAbbr,
    emtWest,
    emtWestAbbr,
    emtInvalidMean,
    emtInvalidShape,
    emtInvalidStdDev,
    emtShapeTooSmall,
    emtVectorEmpty,
    emtVectorTooSmall,
};

class QOR_EXPORT TQorMathStrings : public TQorTextTable<TQorResMath> {
public:
    TQorMathStrings();

    // Every row of the table, for the table's own construction and for checks of its data.
    static std::span<const TQorTextRow<TQorResMath>> Rows();
};

using TQorMathEvent = TQorMathStrings::TGetNameEvent;

// Lookups through the shared instance, created on first use and freed at program end.
QOR_EXPORT QString GetMathText(TQorLanguage Language, TQorResMath Id);
QOR_EXPORT QString GetMathText(TQorResMath Id);
// The shared instance itself (for installing an OnGetName handler).
QOR_EXPORT TQorMathStrings& SharedMathStrings();
