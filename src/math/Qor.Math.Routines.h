// Numeric primitives of the calculation engine: tolerant comparison, rounding to decimals, tolerant
// floor and ceiling, powers, logarithms, checked trigonometry, hyperbolic functions and gamma.
//
// Exact comparisons with zero are replaced by comparisons with a tiny zero tolerance (5E-3240 in
// Extended, 5E-250 in double) and equality of two values is tested with a relative tolerance
// (1E-17 in Extended, 1E-13 in double); see Qor.Math.Constants.h. Routines with "Double" in their
// name, and those whose arguments are double, compute in double precision and return double; a
// caller holding an Extended beyond the double range rounds it with QorMath::RoundToDouble first,
// so that the rounding reports the overflow.
//
// Errors:
// - Domain errors raise EMathError with a text of the math table (TQorResMath) in DefaultLanguage;
//   each routine names its own below with the English text.
// - Faults of the floating-point operations inside raise EInvalidOp "Invalid floating point
//   operation", EZeroDivide "Floating point division by zero" and EOverflow "Floating point
//   overflow" (all derived from EMathError). Underflow gives 0 or a denormal silently.
//
// The routines hold no state; they read only the math text table when they raise an error.
#pragma once

#include "Qor.Export.h"
#include "Qor.Platform.Types.h"

#include <cstdint>

// ---- Tolerant comparison ----

// The tolerance of a comparison of A and B: |Eps| when both are exactly 0; 0.1 * |B| when only A
// is 0 (0.1 * |A| when only B is); otherwise min(|A|, |B|) * |Eps|.
//   ToleranceFor(0, 4, 1E-17) == 0.4
// Raises EOverflow if the product overflows (possible only for |Eps| > 1).
QOR_EXPORT Extended ToleranceFor(Extended A, Extended B, Extended Eps);
QOR_EXPORT double ToleranceForDouble(double A, double B, double Eps);

// True when A and B are equal within ToleranceFor(A, B, Eps). Against an exact 0 the other value
// must be below 1E-17 in magnitude whatever Eps is (1E-13 for NearlyEqualDouble).
//   NearlyEqual(0, 1E-18, 1) is true, NearlyEqual(0, 1E-16, 1) false.
// Raises EOverflow if A - B overflows.
QOR_EXPORT bool NearlyEqual(Extended A, Extended B, Extended Eps);
QOR_EXPORT bool NearlyEqualDouble(double A, double B, double Eps);

// A - B > ToleranceFor(A, B, Eps), and A - B < -ToleranceFor(A, B, Eps).
// Raise EOverflow if A - B overflows.
QOR_EXPORT bool DefinitelyGreater(Extended A, Extended B, Extended Eps);
QOR_EXPORT bool DefinitelyLess(Extended A, Extended B, Extended Eps);

// ---- Rounding ----

// X rounded half away from zero to Places decimals; a negative Places rounds to tens, hundreds...
// Magnitudes below 5E-3240 give 0.
//   RoundToPlaces(2.345, 2) == 2.35, RoundToPlaces(-2.5, 0) == -3, RoundToPlaces(1234, -2) == 1200
// Raises EOverflow when 10 to the |Places| (|Places| above 4932) or X scaled by it overflows.
QOR_EXPORT Extended RoundToPlaces(Extended X, std::int32_t Places);

// Floor and ceiling that treat a value within the relative tolerance 1E-17 of an integer as that
// integer; near 0 they are exact.
//   TolerantFloor(2.999999999999999999) == 3, TolerantFloor(-1E-30) == -1,
//   TolerantCeiling(0.3) == 1, TolerantFloor(2E17) == 2E17
// Raise EInvalidOp when the result does not fit a 64-bit integer (TolerantFloor(1E19)).
QOR_EXPORT std::int64_t TolerantFloor(Extended X);
QOR_EXPORT std::int64_t TolerantCeiling(Extended X);

// ---- Powers ----

// X to the integer power N by repeated squaring carried in twice the precision of Extended, with
// an exponent of its own: the result is within an ulp of the exact power of X, and exact where
// that is representable; a result below the normal range is the denormal or 0 it rounds to.
// N = 0 gives 1 (also for X = 0); X within 1E-17 of 1 gives 1, of -1 gives -1 or 1 by the
// parity of N.
//   RaiseToInteger(2, -2) == 0.25, RaiseToInteger(-1, 7) == -1, RaiseToInteger(3, 40) exact
// Raises EMathError "Cannot Raise 0 to a Negative Power" for |X| < 5E-3240 and N < 0; EOverflow
// when the result is beyond the Extended range (RaiseToInteger(0.1, -5000)).
QOR_EXPORT Extended RaiseToInteger(Extended X, std::int32_t N);

// The same with double tolerances, every intermediate product stored in double precision: a
// product beyond the double range is an overflow even where the final value would fit.
//   RaiseToIntegerDouble(2, 1024) and RaiseToIntegerDouble(2, -1074) raise EOverflow
//   (the reciprocal is formed from 2 to the 1074).
// Raises EMathError "Cannot Raise 0 to a Negative Power" for |X| < 5E-250 and N < 0.
QOR_EXPORT double RaiseToIntegerDouble(double X, std::int32_t N);

// Base to the power Exponent. An Exponent below 5E-3240 in magnitude gives 1 (also for a 0
// Base); an Exponent within 1E-17 of a 32-bit integer goes to RaiseToInteger, so negative bases
// take integer powers; otherwise the C library's powl for a positive Base.
//   RaiseToPower(-8, 3) == -512, RaiseToPower(0, 2) == 0
// Raises EMathError "Cannot Raise 0 to a Negative Power" for a zero Base and a negative Exponent,
// EMathError "Invalid XtoY" for a negative Base and a non-integer Exponent (RaiseToPower(-8, 1/3)),
// EOverflow when the result overflows.
QOR_EXPORT Extended RaiseToPower(Extended Base, Extended Exponent);

// The same with the double tolerances and RaiseToIntegerDouble; a non-integer power is
// e to the (Exponent * ln Base) formed in Extended and rounded to double, an overflow of the
// rounding is EOverflow. Kept for callers that want double precision; the engine computes
// powers in Extended.
QOR_EXPORT double RaiseToPowerDouble(double Base, double Exponent);

// 2 to the power X in Extended. An integral X in the 32-bit range goes to RaiseToInteger (exact);
// any other X is the C library's exp2l.
//   TwoRaisedTo(1023.5) ~ 1.27E308, TwoRaisedTo(1024) ~ 1.8E308, TwoRaisedTo(16384) raises
//   EOverflow
QOR_EXPORT Extended TwoRaisedTo(Extended X);

// ---- Logarithms ----

// ln X / ln 2 and ln X / ln 10. The engine passes Tolerance = 5E-3240.
//   LogBase10(1000, 5E-3240) ~ 3
// Raise EMathError "Value must be > 0" when X < |Tolerance|.
QOR_EXPORT Extended LogBase2(Extended X, Extended Tolerance);
QOR_EXPORT Extended LogBase10(Extended X, Extended Tolerance);

// ---- Trigonometry (radians) ----

// Tangent of X, refusing points where the cosine vanishes: |cos X| < |X * 1E-17| (below 5E-3240
// when X * 1E-17 is 0).
//   TangentChecked(QorMath::PiOver2) raises
// Raises EMathError "Division by Zero" there.
QOR_EXPORT Extended TangentChecked(Extended X);

// The angle of the point (X, Y) in (-pi, pi]. A coordinate counts as zero when it is below the
// tolerance ToleranceForDouble(X, Y, 1E-13) in magnitude (5E-250 when that is exactly 0).
//   ArcTangent2(-1, -1) ~ -3pi/4; ArcTangent2(-1E-320, -1) == pi, not -pi: Y counts as zero
QOR_EXPORT double ArcTangent2(double Y, double X);

// Arc sine and arc cosine in radians. Values within the tolerance of 1 and -1 give the exact
// end points: ArcSineChecked(1) == QorMath::PiOver2, ArcCosineChecked(-1) == QorMath::Pi.
// Other values are the C library's asinl and acosl, to the last digit of Extended.
// Raise EMathError "Invalid Value" when |X| > 1.
QOR_EXPORT Extended ArcSineChecked(Extended X);
QOR_EXPORT Extended ArcCosineChecked(Extended X);

// Angle conversions, 400 grads to the full circle, formed in Extended and rounded to double.
// Raise EOverflow when the result is beyond the double range.
QOR_EXPORT double GradsToRadians(double X);
QOR_EXPORT double RadiansToGrads(double X);

// ---- Hyperbolic functions ----

// sinh, cosh and tanh by the C library's long double functions (expm1l inside, so small X keep
// every digit: HypSine(1E-10) is 1E-10 to all digits). Beyond about 11357 in magnitude sinh and
// cosh leave the range: EOverflow. HypTangent is exactly 1 or -1 from |X| >= 64.
//   HypSine(1) ~ 1.1752, HypTangent(20000) == 1
QOR_EXPORT Extended HypSine(Extended X);
QOR_EXPORT Extended HypCosine(Extended X);
QOR_EXPORT Extended HypTangent(Extended X);

// asinh, acosh and atanh by the C library's long double functions (log1pl inside, so
// AreaHypSine(1E-20) is 1E-20; large X do not overflow).
// AreaHypCosine raises EMathError "Not Defined for that Value" for X < 1, AreaHypTangent for
// |X| >= 1.
QOR_EXPORT Extended AreaHypSine(Extended X);
QOR_EXPORT Extended AreaHypCosine(Extended X);
QOR_EXPORT Extended AreaHypTangent(Extended X);

// ---- Gamma ----
// In Extended, by the C library's tgammal and lgammal (within a few ulps of Extended).

// ln of the gamma function.
//   LogGamma(0.5) ~ 0.57236494292470008707, LogGamma(2) == 0
// Raises EMathError "Not Defined for that Value" for |X| < 5E-3240 and for negative integers
// (within 1E-17); EInvalidOp for negative X where gamma is negative (LogGamma(-0.5)); EOverflow
// beyond the Extended range.
QOR_EXPORT Extended LogGamma(Extended X);

// 1 / gamma(X): 0 at the poles of gamma. Underflows quietly to 0 for large X; raises EOverflow
// for X below about -1755, where gamma is below the Extended range.
QOR_EXPORT Extended ReciprocalGamma(Extended X);

// The gamma function.
//   GammaFunction(5) == 24, GammaFunction(15) == 87178291200, GammaFunction(-0.5) ~ -3.5449
// Raises EMathError "Not Defined for that Value" at the poles (|X| < 5E-3240, negative integers
// within 1E-17); EOverflow for X above about 1755.5. Below about -1755 it underflows to 0.
QOR_EXPORT Extended GammaFunction(Extended X);
