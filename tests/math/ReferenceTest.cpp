// Hyperbolic and gamma functions against values computed independently with mpmath
// (make_reference_values.py writes ReferenceValues.inc).
#include "MathTestSupport.h"
#include "Qor.Math.Routines.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <string_view>

namespace {

struct TReferenceRow {
    const char* Name;
    const char* Function;
    Extended Argument;
    Extended Exact;
};

const TReferenceRow ReferenceRows[] = {
#include "ReferenceValues.inc"
};

QOR_ROW_PRINTS_ITS_NAME(TReferenceRow)

Extended Evaluate(std::string_view Function, Extended X)
{
    if (Function == "HypSine")
        return HypSine(X);
    if (Function == "HypCosine")
        return HypCosine(X);
    if (Function == "HypTangent")
        return HypTangent(X);
    if (Function == "AreaHypSine")
        return AreaHypSine(X);
    if (Function == "AreaHypCosine")
        return AreaHypCosine(X);
    if (Function == "AreaHypTangent")
        return AreaHypTangent(X);
    // The gamma rows hold double arguments.
    if (Function == "LogGamma")
        return LogGamma(static_cast<double>(X));
    if (Function == "GammaFunction")
        return GammaFunction(static_cast<double>(X));
    if (Function == "ReciprocalGamma")
        return ReciprocalGamma(static_cast<double>(X));
    ADD_FAILURE() << "no function " << Function;
    return 0;
}

// The error each routine's algorithm allows.
Extended AllowedError(std::string_view Function, Extended Exact)
{
    const Extended Magnitude = std::fabs(Exact);
    // ln(1 + x) for small x loses a few digits in Extended; the others are within a few units.
    if (Function == "AreaHypSine" || Function == "AreaHypTangent")
        return 2E-16L * Magnitude;
    if (Function.starts_with("Hyp") || Function == "AreaHypCosine")
        return 1E-17L * Magnitude;
    // The fitted asymptotic series is good to about 2E-14 absolutely (worst between 13 and 20);
    // the result is then rounded to double.
    const Extended SeriesError = 3E-14L;
    const Extended Rounding = 1.2E-16L;
    if (Function == "LogGamma")
        return SeriesError + Rounding * Magnitude;
    // e to the log gamma turns the absolute error of log gamma into a relative one.
    const Extended Relative = (SeriesError + Rounding * std::fabs(std::log(Magnitude))) * Magnitude;
    // Near its zeros 1/gamma keeps the series' absolute error of about 6E-17.
    if (Function == "ReciprocalGamma")
        return std::max(Relative, 1E-16L);
    return Relative;
}

class Reference : public testing::TestWithParam<TReferenceRow> {};

TEST_P(Reference, MatchesTheIndependentValue)
{
    const TReferenceRow& Row = GetParam();
    Extended Actual = 0;
    ASSERT_NO_THROW(Actual = Evaluate(Row.Function, Row.Argument));
    EXPECT_LE(std::fabs(Actual - Row.Exact), AllowedError(Row.Function, Row.Exact))
        << std::setprecision(21) << Row.Function << "(" << Row.Argument << ") = " << Actual
        << ", exact " << Row.Exact;
}

INSTANTIATE_TEST_SUITE_P(Mpmath, Reference, testing::ValuesIn(ReferenceRows), RowName());

} // namespace
