// Poles, signs and range limits of gamma, log gamma and reciprocal gamma (their values are
// checked against mpmath in ReferenceTest.cpp).
#include "MathTestSupport.h"
#include "Qor.Math.Routines.h"

namespace {

const char16_t* const NotDefined = u"Not Defined for that Value";

const TValueCase ValueRows[] = {
    {"GammaFunction_5", [] { return Extended(GammaFunction(5)); }, 24, 1E-14L},
    {"GammaFunction_0_5", [] { return Extended(GammaFunction(0.5)); }, 1.7724538509055159L, 1E-14L},
    {"GammaFunction_m0_5", [] { return Extended(GammaFunction(-0.5)); }, -3.5449077018110318L,
     1E-14L},
    // Just outside the tolerance of a pole gamma is large but defined.
    {"GammaFunction_m2_NotWithinTolerance", [] { return Extended(GammaFunction(-2 + 1E-12)); },
     5E11L, 1E-3L},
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
    {"GammaFunction_BelowZeroTolerance", [] { GammaFunction(1E-260); }, MathError(NotDefined)},
    {"GammaFunction_m2", [] { GammaFunction(-2); }, MathError(NotDefined)},
    {"GammaFunction_m2_WithinTolerance", [] { GammaFunction(-2.00000000000001); },
     MathError(NotDefined)},
    {"GammaFunction_m1e300", [] { GammaFunction(-1E300); }, MathError(NotDefined)},
    // Tiny negative values count as the pole at 0 (their integer part is 0).
    {"GammaFunction_m1em14", [] { GammaFunction(-1E-14); }, MathError(NotDefined)},
    {"GammaFunction_171_7", [] { GammaFunction(171.7); }, Overflow},
    // The recurrence downwards leaves the double range on the way.
    {"GammaFunction_m171_5", [] { GammaFunction(-171.5); }, Overflow},
    {"LogGamma_0", [] { LogGamma(0); }, MathError(NotDefined)},
    {"LogGamma_m3", [] { LogGamma(-3); }, MathError(NotDefined)},
    // Where gamma is negative its logarithm is an invalid operation.
    {"LogGamma_m0_5", [] { LogGamma(-0.5); }, InvalidOp},
    {"LogGamma_m2_5", [] { LogGamma(-2.5); }, InvalidOp},
    {"LogGamma_1e306", [] { LogGamma(1E306); }, Overflow},
    {"ReciprocalGamma_m200_5", [] { ReciprocalGamma(-200.5); }, Overflow},
};

QOR_MATH_CASES(Gamma, ErrorRows, ValueRows);

} // namespace
