// Tolerant comparison, rounding to decimals and tolerant floor and ceiling.
#include "MathTestSupport.h"
#include "Qor.Math.Routines.h"

#include <cstdint>
#include <limits>

namespace {

// The tolerance for rows at the 1E-17 scale: with it, 1 and 1 + 1E-18 count as nearly equal, while
// 1 and 1 + 1E-16 differ and 1 is definitely less.
constexpr Extended Eps = 1E-17L;
// The largest Extended added to itself cannot be represented, so MaxExtended against -MaxExtended
// makes the difference the comparisons form overflow; the error rows expect EOverflow from that.
constexpr Extended MaxExtended = std::numeric_limits<Extended>::max();

// One line of the comparison table: the three flags are the answers expected for A against B under
// Eps.
struct TComparisonCase {
    const char* Name;
    Extended A, B, Eps;
    bool Equal;   // NearlyEqual
    bool Greater; // DefinitelyGreater
    bool Less;    // DefinitelyLess
};

QOR_ROW_PRINTS_ITS_NAME(TComparisonCase)

// Against an exact zero the other value must be below 1E-17 whatever Eps is; the tolerance for
// "definitely" is then a tenth of the other value.
const TComparisonCase ComparisonRows[] = {
    {"BothZero", 0, 0, 0, true, false, false},
    {"ZeroAndTinyWhateverEps", 0, 1E-18L, 1E10L, true, false, true},
    {"ZeroAndSmallWhateverEps", 0, 1E-16L, 1E10L, false, false, true},
    {"ZeroBelowTheLimit", 0.99E-17L, 0, 0, true, true, false},
    {"ZeroAboveTheLimit", 1.01E-17L, 0, 1, false, true, false},
    {"NegativeTinyAndZero", -1E-18L, 0, Eps, true, false, true},
    {"OneAndOnePlusTiny", 1, 1 + 1E-18L, Eps, true, false, false},
    {"OneAndOnePlusSmall", 1, 1 + 1E-16L, Eps, false, false, true},
    {"WithinTheRelativeTolerance", 100, 102.5L, 0.03L, true, false, false},
    // The tolerance is relative to the smaller magnitude: 3.4 here, not 3.519.
    {"RelativeToTheSmallerMagnitude", 100, 103.5L, 0.034L, false, false, true},
    {"BeyondTheRelativeTolerance", 103.5L, 100, 0.03L, false, true, false},
    {"NegativeEpsCountsAsItsMagnitude", 100, 102.5L, -0.03L, true, false, false},
    {"OppositeSignsWithALargeEps", -1, 1, 10, true, false, false},
    {"ZeroAgainstANegativeValue", 0, -0.3L, Eps, false, true, false},
};

class Comparison : public testing::TestWithParam<TComparisonCase> {};

// NearlyEqual is checked in both orders, since its answer must not depend on which argument comes
// first. For RelativeToTheSmallerMagnitude the tolerance is 100 * 0.034 = 3.4, below the
// difference 3.5, so the pair is unequal and A is definitely less.
TEST_P(Comparison, EqualGreaterAndLess)
{
    const TComparisonCase& Row = GetParam();
    EXPECT_EQ(NearlyEqual(Row.A, Row.B, Row.Eps), Row.Equal);
    EXPECT_EQ(NearlyEqual(Row.B, Row.A, Row.Eps), Row.Equal) << "not symmetric";
    // Equal and Greater can both hold against a zero: in ZeroBelowTheLimit, 0.99E-17 is within the
    // fixed 1E-17 limit, yet it exceeds its own tolerance of a tenth of itself, 0.099E-17, so it
    // is definitely greater.
    EXPECT_EQ(DefinitelyGreater(Row.A, Row.B, Row.Eps), Row.Greater);
    // In OppositeSignsWithALargeEps the tolerance is 1 * 10 = 10, well above the difference 2, so
    // -1 is neither unequal to 1 nor definitely less than it.
    EXPECT_EQ(DefinitelyLess(Row.A, Row.B, Row.Eps), Row.Less);
}

// ValuesIn turns each entry of ComparisonRows into its own instance of EqualGreaterAndLess.
INSTANTIATE_TEST_SUITE_P(Table, Comparison, testing::ValuesIn(ComparisonRows), RowName());

// The double version is checked only for equality. Its limit against zero is 1E-13 rather than
// 1E-17, again whatever Eps is, as the rows passing 1E10 show.
struct TDoubleComparisonCase {
    const char* Name;
    double A, B, Eps;
    bool Equal;
};

QOR_ROW_PRINTS_ITS_NAME(TDoubleComparisonCase)

const TDoubleComparisonCase DoubleComparisonRows[] = {
    {"BothZero", 0, 0, 0, true},
    {"ZeroBelowTheLimit", 0, 0.99E-13, 1E10, true},
    {"ZeroAboveTheLimit", 0, 1.01E-13, 1E10, false},
    {"WithinTheTolerance", 1, 1 + 1E-14, 1E-13, true},
    {"BeyondTheTolerance", 1, 1 + 1E-12, 1E-13, false},
    {"WithinTheRelativeTolerance", -100, -102.5, 0.03, true},
    {"RelativeToTheSmallerMagnitude", -100, -103.5, 0.034, false},
};

class DoubleComparison : public testing::TestWithParam<TDoubleComparisonCase> {};

TEST_P(DoubleComparison, Equal)
{
    const TDoubleComparisonCase& Row = GetParam();
    // Negative rows use the relative tolerance by magnitude: -100 against -102.5 with 0.03 gives
    // 3, enough to cover 2.5, while -103.5 with 0.034 gives 3.4, short of 3.5.
    EXPECT_EQ(NearlyEqualDouble(Row.A, Row.B, Row.Eps), Row.Equal);
    EXPECT_EQ(NearlyEqualDouble(Row.B, Row.A, Row.Eps), Row.Equal) << "not symmetric";
}

INSTANTIATE_TEST_SUITE_P(Table, DoubleComparison, testing::ValuesIn(DoubleComparisonRows),
                         RowName());

const TValueCase ValueRows[] = {
    // ToleranceFor: |Eps| for two zeros, a tenth of the other value against one zero.
    {"ToleranceFor_BothZero", [] { return ToleranceFor(0, 0, -2.5L); }, 2.5L},
    {"ToleranceFor_ZeroFirst", [] { return ToleranceFor(0, -4, Eps); }, 0.4L, 1E-18L},
    {"ToleranceFor_ZeroSecond", [] { return ToleranceFor(30, 0, Eps); }, 3, 1E-18L},
    {"ToleranceFor_SmallerMagnitude", [] { return ToleranceFor(-2, 500, -0.001L); }, 0.002L,
     1E-18L},
    {"ToleranceForDouble_ZeroFirst", [] { return ToleranceForDouble(0, 4, 1E-13); }, 0.4, 1E-16L},
    {"ToleranceForDouble_SmallerMagnitude", [] { return ToleranceForDouble(8, -2, 0.5); }, 1},

    // RoundToPlaces: half away from zero. 2.225 * 100 and 1.045 * 100 fall just short of the
    // half in Extended; the rounding half's excess still lifts them.
    {"RoundToPlaces_2_225_to_2", [] { return RoundToPlaces(2.225L, 2); }, 2.23L},
    {"RoundToPlaces_1_045_to_2", [] { return RoundToPlaces(1.045L, 2); }, 1.05L},
    {"RoundToPlaces_m0_0315_to_3", [] { return RoundToPlaces(-0.0315L, 3); }, -0.032L},
    {"RoundToPlaces_2_345_to_2", [] { return RoundToPlaces(2.345L, 2); }, 2.35L},
    {"RoundToPlaces_m2_345_to_2", [] { return RoundToPlaces(-2.345L, 2); }, -2.35L},
    {"RoundToPlaces_2_675_to_2", [] { return RoundToPlaces(2.675L, 2); }, 2.68L},
    {"RoundToPlaces_m2_5_to_0", [] { return RoundToPlaces(-2.5L, 0); }, -3},
    {"RoundToPlaces_2_5_to_0", [] { return RoundToPlaces(2.5L, 0); }, 3},
    {"RoundToPlaces_2_4999_to_0", [] { return RoundToPlaces(2.4999L, 0); }, 2},
    {"RoundToPlaces_1234_to_m2", [] { return RoundToPlaces(1234, -2); }, 1200},
    {"RoundToPlaces_1250_to_m2", [] { return RoundToPlaces(1250, -2); }, 1300},
    {"RoundToPlaces_m0_004_to_2", [] { return RoundToPlaces(-0.004L, 2); }, -0.0L},
    {"RoundToPlaces_Huge_to_2", [] { return RoundToPlaces(1E30L, 2); }, 1E30L, 1E-18L},
    {"RoundToPlaces_BelowZeroTolerance", [] { return RoundToPlaces(1E-3300L, 2); }, 0},

    // TolerantFloor and TolerantCeiling: exact near 0, tolerant near other integers.
    {"TolerantFloor_m2_5", [] { return Extended(TolerantFloor(-2.5L)); }, -3},
    {"TolerantFloor_m0_3", [] { return Extended(TolerantFloor(-0.3L)); }, -1},
    {"TolerantFloor_2_5", [] { return Extended(TolerantFloor(2.5L)); }, 2},
    {"TolerantFloor_0", [] { return Extended(TolerantFloor(0)); }, 0},
    {"TolerantFloor_m1em30", [] { return Extended(TolerantFloor(-1E-30L)); }, -1},
    {"TolerantFloor_1em30", [] { return Extended(TolerantFloor(1E-30L)); }, 0},
    {"TolerantFloor_WithinToleranceBelow3",
     [] { return Extended(TolerantFloor(2.999999999999999999L)); }, 3},
    {"TolerantFloor_BeyondToleranceBelow3",
     [] { return Extended(TolerantFloor(2.9999999999999999L)); }, 2},
    {"TolerantFloor_m3", [] { return Extended(TolerantFloor(-3)); }, -3},
    // From 1E17 on the tolerance exceeds 1: an integral value must still be its own floor.
    {"TolerantFloor_2e17", [] { return Extended(TolerantFloor(2E17L)); }, 2E17L},
    {"TolerantFloor_9_2e18", [] { return Extended(TolerantFloor(9.2E18L)); }, 9.2E18L},
    {"TolerantFloor_LowestInt64", [] { return Extended(TolerantFloor(-9223372036854775808.0L)); },
     -9223372036854775808.0L},
    {"TolerantCeiling_2_5", [] { return Extended(TolerantCeiling(2.5L)); }, 3},
    {"TolerantCeiling_0_3", [] { return Extended(TolerantCeiling(0.3L)); }, 1},
    {"TolerantCeiling_m0_3", [] { return Extended(TolerantCeiling(-0.3L)); }, 0},
    {"TolerantCeiling_m2_5", [] { return Extended(TolerantCeiling(-2.5L)); }, -2},
    {"TolerantCeiling_1em30", [] { return Extended(TolerantCeiling(1E-30L)); }, 1},
    {"TolerantCeiling_WithinToleranceAbove3",
     [] { return Extended(TolerantCeiling(3.000000000000000001L)); }, 3},
    {"TolerantCeiling_BeyondToleranceAbove3",
     [] { return Extended(TolerantCeiling(3.0000000000000001L)); }, 4},
    {"TolerantCeiling_m2e17", [] { return Extended(TolerantCeiling(-2E17L)); }, -2E17L},
    {"TolerantCeiling_m9_2e18", [] { return Extended(TolerantCeiling(-9.2E18L)); }, -9.2E18L},
};

// Each call must raise exactly the listed exception type with its message. The floor and ceiling
// rows bound the integer result: 9.2E18 and -2^63 still map to themselves, but 2^63 and 1E19 raise
// EInvalidOp. ToleranceFor(1E4000, 1E4000, 1E1000) forms a product near 1E5000, past the Extended
// maximum near 1.19E4932.
const TErrorCase ErrorRows[] = {
    {"ToleranceFor_ProductOverflows", [] { ToleranceFor(1E4000L, 1E4000L, 1E1000L); }, Overflow},
    {"NearlyEqual_DifferenceOverflows", [] { NearlyEqual(MaxExtended, -MaxExtended, Eps); },
     Overflow},
    {"DefinitelyGreater_DifferenceOverflows",
     [] { DefinitelyGreater(MaxExtended, -MaxExtended, Eps); }, Overflow},
    {"RoundToPlaces_PowerOverflows", [] { RoundToPlaces(1, 5000); }, Overflow},
    {"RoundToPlaces_ScaledValueOverflows", [] { RoundToPlaces(1E4000L, 1000); }, Overflow},
    // 10 to the 2^31 overflows like 10 to the 2^31 - 1; the magnitude of -2^31 must not wrap.
    {"RoundToPlaces_LowestPlaces",
     [] { RoundToPlaces(1, std::numeric_limits<std::int32_t>::min()); }, Overflow},
    {"TolerantFloor_1e19", [] { TolerantFloor(1E19L); }, InvalidOp},
    {"TolerantCeiling_m1e19", [] { TolerantCeiling(-1E19L); }, InvalidOp},
    {"TolerantCeiling_2pow63", [] { TolerantCeiling(9223372036854775808.0L); }, InvalidOp},
    {"TolerantFloor_Infinity", [] { TolerantFloor(std::numeric_limits<Extended>::infinity()); },
     InvalidOp},
};

// Declares TolerantErrors over ErrorRows and TolerantValues over ValueRows.
QOR_MATH_CASES(Tolerant, ErrorRows, ValueRows);

} // namespace
