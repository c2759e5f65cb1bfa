// Poles, signs and range limits of gamma, log gamma and reciprocal gamma (their values are
// checked against mpmath in ReferenceTest.cpp).
#include "MathTestSupport.h"
#include "Qor.Math.Routines.h"

namespace {

const char16_t* const NotDefined = u"Not Defined for that Value";

const TValueCase ValueRows[] = {
    {"GammaFunction_5", [] { return GammaFunction(5); }, 24},
    {"GammaFunction_15", [] { return GammaFunction(15); }, 87178291200},
    {"GammaFunction_0_5", [] { return GammaFunction(0.5L); }, 1.772453850905516027298167483341L,
     1E-18L},
    {"GammaFunction_m0_5", [] { return GammaFunction(-0.5L); }, -3.544907701811032054596334966682L,
     1E-18L},
    {"LogGamma_2", [] { return LogGamma(2); }, 0},
    {"LogGamma_1", [] { return LogGamma(1); }, 0},
    // Just outside the tolerance of a pole gamma is large but defined.
    {"GammaFunction_m2_NotWithinTolerance", [] { return GammaFunction(-2 + 1E-12L); }, 5E11L,
     1E-3L},
    {"GammaFunction_m2_00000000000001", [] { return GammaFunction(-2.00000000000001); },
     -48952169862722.3212165281L, 1E-17L},
    {"GammaFunction_m1em14", [] { return GammaFunction(-1E-14L); }, -100000000000000.577333734L,
     1E-17L},
    {"GammaFunction_1em260", [] { return GammaFunction(1E-260); }, 1.000000000000000038557419E+260L,
     1E-17L},
    // The double range is no limit in Extended.
    {"GammaFunction_171_7", [] { return GammaFunction(171.7); }, 2.652239289842641730311354E+308L,
     1E-17L},
    {"GammaFunction_m171_5", [] { return GammaFunction(-171.5); }, 1.931626543171199600472393E-310L,
     1E-17L},
    {"LogGamma_1e306", [] { return LogGamma(1E306); }, 7.035910384561779914397902E+308L, 1E-17L},
    {"ReciprocalGamma_m200_5", [] { return ReciprocalGamma(-200.5); },
     -3.556859518868041314000603E+375L, 1E-17L},
    // 1/gamma vanishes at the poles of gamma.
    {"ReciprocalGamma_0", [] { return Extended(ReciprocalGamma(0)); }, 0},
    {"ReciprocalGamma_m2", [] { return Extended(ReciprocalGamma(-2)); }, 0},
    {"ReciprocalGamma_m170", [] { return Extended(ReciprocalGamma(-170)); }, 0},
    {"ReciprocalGamma_m1e300", [] { return Extended(ReciprocalGamma(-1E300)); }, 0},
    // Beyond the double range of gamma, 1/gamma underflows quietly.
    {"ReciprocalGamma_2000", [] { return Extended(ReciprocalGamma(2000)); }, 0},
};

const TErrorCase ErrorRows[] = {
    {"GammaFunction_0", [] { GammaFunction(0); }, MathError(NotDefined)},
    {"GammaFunction_BelowZeroTolerance", [] { GammaFunction(1E-3300L); }, MathError(NotDefined)},
    {"GammaFunction_m2", [] { GammaFunction(-2); }, MathError(NotDefined)},
    {"GammaFunction_m2_WithinTolerance", [] { GammaFunction(-2 - 1E-18L); }, MathError(NotDefined)},
    {"GammaFunction_m1e300", [] { GammaFunction(-1E300); }, MathError(NotDefined)},
    // Tiny negative values count as the pole at 0 (their integer part is 0).
    {"GammaFunction_m1em18", [] { GammaFunction(-1E-18L); }, MathError(NotDefined)},
    {"GammaFunction_1756", [] { GammaFunction(1756); }, Overflow},
    {"LogGamma_0", [] { LogGamma(0); }, MathError(NotDefined)},
    {"LogGamma_m3", [] { LogGamma(-3); }, MathError(NotDefined)},
    // Where gamma is negative its logarithm is an invalid operation.
    {"LogGamma_m0_5", [] { LogGamma(-0.5); }, InvalidOp},
    {"LogGamma_m2_5", [] { LogGamma(-2.5); }, InvalidOp},
    {"LogGamma_1e4930", [] { LogGamma(1E4930L); }, Overflow},
    {"ReciprocalGamma_m1800_5", [] { ReciprocalGamma(-1800.5L); }, Overflow},
};

QOR_MATH_CASES(Gamma, ErrorRows, ValueRows);

} // namespace
