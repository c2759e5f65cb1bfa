// Checked tangent, inverse trigonometry, grads and the hyperbolic functions' edges (their values
// are checked against mpmath in ReferenceTest.cpp).
#include "MathTestSupport.h"
#include "Qor.Math.Constants.h"
#include "Qor.Math.Routines.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace {

using QorMath::Pi;
using QorMath::PiOver2;

// Routines that return double are checked against pi rounded to double, so the expected value
// carries the same rounding as the result; the Extended routines are checked against Pi and
// PiOver2 instead. For example, ArcTangent2(5, 0) is expected to give PiDouble / 2, and
// ArcCosineChecked(0) to give PiOver2.
constexpr double PiDouble = std::numbers::pi;
// The error rows expect MathError to carry these exact texts, so any change in the routines'
// wording has to be repeated here.
const char16_t* const DivideByZero = u"Division by Zero";
const char16_t* const InvalidValue = u"Invalid Value";
const char16_t* const NotDefined = u"Not Defined for that Value";

// The double-precision results are compared within a few units in the last place of a double.
constexpr Extended DoubleTol = 4E-16L;

// Each row names a case, calls one routine in a lambda and gives the expected result, with a
// tolerance as a fourth field where the result is not exact. ArcTangent2 takes Y before X, as the
// quadrant rows show: (1, -1) lies in the second quadrant and gives 3 pi / 4, and (0, -3) lies on
// the negative X axis and gives pi. The grads rows follow from 400 grads to a turn: 200 grads is
// pi, and 1 radian is 200 / pi, about 63.662 grads.
const TValueCase ValueRows[] = {
    {"TangentChecked_0", [] { return TangentChecked(0); }, 0},
    {"TangentChecked_1", [] { return TangentChecked(1); }, 1.557407724654902230506974807458L,
     1E-18L},
    {"TangentChecked_m1", [] { return TangentChecked(-1); }, -1.557407724654902230506974807458L,
     1E-18L},
    {"TangentChecked_PiOver4", [] { return TangentChecked(Pi / 4); }, 1, 1E-18L},
    // Close to the pole but outside the tolerance (the difference keeps about 9 digits).
    {"TangentChecked_NearThePole", [] { return TangentChecked(PiOver2 - 1E-10L); }, 1E10L, 1E-8L},
    // X * 1E-17 underflows to 0: the cosine is compared with the zero tolerance instead.
    {"TangentChecked_Denormal", [] { return TangentChecked(1E-4940L); }, 1E-4940L, 1E-3L},

    {"ArcTangent2_1_1", [] { return Extended(ArcTangent2(1, 1)); }, PiDouble / 4, DoubleTol},
    {"ArcTangent2_1_m1", [] { return Extended(ArcTangent2(1, -1)); }, 3 * PiDouble / 4, DoubleTol},
    {"ArcTangent2_m1_m1", [] { return Extended(ArcTangent2(-1, -1)); }, -3 * PiDouble / 4,
     DoubleTol},
    {"ArcTangent2_m1_1", [] { return Extended(ArcTangent2(-1, 1)); }, -PiDouble / 4, DoubleTol},
    {"ArcTangent2_Sqrt3_1", [] { return Extended(ArcTangent2(std::sqrt(3.0), 1)); }, PiDouble / 3,
     DoubleTol},
    {"ArcTangent2_0_0", [] { return Extended(ArcTangent2(0, 0)); }, 0},
    {"ArcTangent2_5_0", [] { return Extended(ArcTangent2(5, 0)); }, PiDouble / 2},
    {"ArcTangent2_m5_0", [] { return Extended(ArcTangent2(-5, 0)); }, -PiDouble / 2},
    {"ArcTangent2_0_3", [] { return Extended(ArcTangent2(0, 3)); }, 0},
    {"ArcTangent2_0_m3", [] { return Extended(ArcTangent2(0, -3)); }, PiDouble},
    {"ArcTangent2_1_1em300", [] { return Extended(ArcTangent2(1, 1E-300)); }, PiDouble / 2,
     DoubleTol},
    // A coordinate below the tolerance counts as zero: the angle is pi, never -pi.
    {"ArcTangent2_m1em320_m1", [] { return Extended(ArcTangent2(-1E-320, -1)); }, PiDouble},
    {"ArcTangent2_m1em300_m1", [] { return Extended(ArcTangent2(-1E-300, -1)); }, -PiDouble},

    {"ArcSineChecked_1", [] { return ArcSineChecked(1); }, PiOver2},
    {"ArcSineChecked_m1", [] { return ArcSineChecked(-1); }, -PiOver2},
    {"ArcSineChecked_NearlyOne", [] { return ArcSineChecked(1 - 1E-18L); }, PiOver2},
    {"ArcSineChecked_0", [] { return ArcSineChecked(0); }, 0},
    {"ArcSineChecked_0_5", [] { return ArcSineChecked(0.5L); }, PiDouble / 6, DoubleTol},
    {"ArcSineChecked_m0_5", [] { return ArcSineChecked(-0.5L); }, -PiDouble / 6, DoubleTol},
    {"ArcSineChecked_0_9", [] { return ArcSineChecked(0.9L); }, 1.119769514998634186686677055845L,
     DoubleTol},
    {"ArcCosineChecked_m1", [] { return ArcCosineChecked(-1); }, Pi},
    {"ArcCosineChecked_1", [] { return ArcCosineChecked(1); }, 0},
    {"ArcCosineChecked_0", [] { return ArcCosineChecked(0); }, PiOver2},
    {"ArcCosineChecked_0_5", [] { return ArcCosineChecked(0.5L); }, PiDouble / 3, DoubleTol},
    {"ArcCosineChecked_m0_5", [] { return ArcCosineChecked(-0.5L); }, 2 * PiDouble / 3, DoubleTol},

    {"GradsToRadians_200", [] { return Extended(GradsToRadians(200)); }, PiDouble},
    {"GradsToRadians_m100", [] { return Extended(GradsToRadians(-100)); }, -PiDouble / 2},
    {"RadiansToGrads_Pi", [] { return Extended(RadiansToGrads(PiDouble)); }, 200, DoubleTol},
    {"RadiansToGrads_1", [] { return Extended(RadiansToGrads(1)); },
     63.66197723675813430755350534900574L, DoubleTol},

    // tanh is bounded: the formula reaches exactly +-1 well before e to the X leaves the range.
    {"HypTangent_40", [] { return HypTangent(40); }, 1},
    {"HypTangent_m63_9", [] { return HypTangent(-63.9L); }, -1},
    {"HypTangent_20000", [] { return HypTangent(20000); }, 1},
    {"HypTangent_m20000", [] { return HypTangent(-20000); }, -1},
    {"HypSine_0", [] { return HypSine(0); }, 0},
    {"AreaHypCosine_1", [] { return AreaHypCosine(1); }, 0},
    {"AreaHypTangent_0", [] { return AreaHypTangent(0); }, 0},
};

// Each row expects either a MathError with one of the texts above or a floating-point exception
// such as InvalidOp, Overflow or ZeroDivide. Tangent's poles are checked at 3 pi / 2 as well as at
// plus and minus pi / 2, and infinity raises InvalidOp. RadiansToGrads(1E308) overflows because
// 1E308 times about 63.66 is near 6.4E309, beyond the double maximum of about 1.8E308. The area
// functions are checked at the edges of their domains: AreaHypCosine below 1, and AreaHypTangent
// at plus and minus 1 and beyond.
const TErrorCase ErrorRows[] = {
    {"TangentChecked_PiOver2", [] { TangentChecked(PiOver2); }, MathError(DivideByZero)},
    {"TangentChecked_mPiOver2", [] { TangentChecked(-PiOver2); }, MathError(DivideByZero)},
    {"TangentChecked_3PiOver2", [] { TangentChecked(3 * PiOver2); }, MathError(DivideByZero)},
    {"TangentChecked_Infinity", [] { TangentChecked(std::numeric_limits<Extended>::infinity()); },
     InvalidOp},

    {"ArcSineChecked_1_0000001", [] { ArcSineChecked(1.0000001L); }, MathError(InvalidValue)},
    {"ArcSineChecked_m1_0000001", [] { ArcSineChecked(-1.0000001L); }, MathError(InvalidValue)},
    // One unit above 1 is already outside, whatever the tolerance.
    {"ArcSineChecked_JustAboveOne", [] { ArcSineChecked(1 + std::ldexp(1.0L, -63)); },
     MathError(InvalidValue)},
    {"ArcCosineChecked_1_5", [] { ArcCosineChecked(1.5L); }, MathError(InvalidValue)},
    {"ArcCosineChecked_m2", [] { ArcCosineChecked(-2); }, MathError(InvalidValue)},

    {"RadiansToGrads_1e308", [] { RadiansToGrads(1E308); }, Overflow},

    // e to the X overflows; for negative X it underflows to 0, or to a denormal whose reciprocal
    // overflows.
    {"HypSine_20000", [] { HypSine(20000); }, Overflow},
    {"HypSine_m20000", [] { HypSine(-20000); }, ZeroDivide},
    {"HypSine_m11357", [] { HypSine(-11357); }, Overflow},
    {"HypCosine_11357", [] { HypCosine(11357); }, Overflow},
    {"HypCosine_m20000", [] { HypCosine(-20000); }, ZeroDivide},
    {"AreaHypSine_1e2467", [] { AreaHypSine(1E2467L); }, Overflow},
    {"AreaHypSine_m1e2467", [] { AreaHypSine(-1E2467L); }, Overflow},
    {"AreaHypCosine_0_5", [] { AreaHypCosine(0.5L); }, MathError(NotDefined)},
    {"AreaHypCosine_JustBelowOne", [] { AreaHypCosine(1 - 1E-18L); }, MathError(NotDefined)},
    {"AreaHypCosine_1e2467", [] { AreaHypCosine(1E2467L); }, Overflow},
    {"AreaHypTangent_1", [] { AreaHypTangent(1); }, MathError(NotDefined)},
    {"AreaHypTangent_m1", [] { AreaHypTangent(-1); }, MathError(NotDefined)},
    {"AreaHypTangent_1_5", [] { AreaHypTangent(1.5L); }, MathError(NotDefined)},
};

QOR_MATH_CASES(Trigonometry, ErrorRows, ValueRows);

} // namespace
