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

// The error each routine allows: all are computed in Extended to within a few units of its last
// place (an ulp is about 1.1E-19 of the value at most).
Extended AllowedError(std::string_view /*Function*/, Extended Exact)
{
    return 1E-18L * std::fabs(Exact);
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
