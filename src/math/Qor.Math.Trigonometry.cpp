// Checked tangent, inverse trigonometry, grads, hyperbolic functions and their inverses.
#include "Qor.Math.Checked.h"
#include "Qor.Math.Constants.h"
#include "Qor.Math.Routines.h"

#include <cmath>

using namespace QorMath;

namespace {

// Whether Value counts as zero against a tolerance that may itself have underflowed to 0.
template <typename T> bool BelowTolerance(T Value, T Tolerance, T Floor)
{
    return Tolerance == 0 ? std::fabs(Value) < Floor : std::fabs(Value) < std::fabs(Tolerance);
}

// From here on tanh is exactly +-1 in Extended.
constexpr Extended HypTangentSaturation = 64;

} // namespace

Extended TangentChecked(Extended X)
{
    const Extended S = CheckedSin(X);
    const Extended C = CheckedCos(X);
    if (BelowTolerance(C, X * RelativeTolerance, ZeroTolerance))
        RaiseMathError(emtDivideByZero);
    return CheckedDiv(S, C);
}

double ArcTangent2(double Y, double X)
{
    constexpr double HalfPi = static_cast<double>(PiOver2);
    const double Tolerance = ToleranceForDouble(X, Y, RelativeToleranceDouble);
    const bool XIsZero = BelowTolerance(X, Tolerance, ZeroToleranceDouble);
    const bool YIsZero = BelowTolerance(Y, Tolerance, ZeroToleranceDouble);
    if (XIsZero) {
        if (YIsZero)
            return 0;
        return Y > 0 ? HalfPi : -HalfPi;
    }
    if (YIsZero)
        return X > 0 ? 0 : static_cast<double>(Pi);
    const double A = RoundToDouble(std::atan(std::fabs(static_cast<Extended>(Y) / X)));
    if (X > 0)
        return Y > 0 ? A : -A;
    return Y > 0 ? RoundToDouble(Pi - A) : RoundToDouble(A - Pi);
}

// The C library's asinl and acosl keep the whole significand; the atan2 of a rounded
// sqrt(1 - X^2) in double precision kept about 16 digits. Only the exact end points give the
// constants: a value just inside them has an arc sine visibly off pi/2 (1 - 1E-18 is
// 1.4E-9 away), which no tolerance may round off.
Extended ArcSineChecked(Extended X)
{
    if (std::fabs(X) > 1)
        RaiseMathError(emtInvalidValue);
    if (X == 1)
        return PiOver2;
    if (X == -1)
        return -PiOver2;
    return CheckedCall([](Extended V) { return std::asin(V); }, X);
}

Extended ArcCosineChecked(Extended X)
{
    if (std::fabs(X) > 1)
        RaiseMathError(emtInvalidValue);
    if (X == 0)
        return PiOver2;
    if (X == -1)
        return Pi;
    return CheckedCall([](Extended V) { return std::acos(V); }, X);
}

double GradsToRadians(double X)
{
    return RoundToDouble(static_cast<Extended>(X) * PiOver200);
}

double RadiansToGrads(double X)
{
    return RoundToDouble(static_cast<Extended>(X) * TwoHundredOverPi);
}

// The C library's long double hyperbolic functions build on expm1l and log1pl, so that small
// arguments keep every digit (sinh 1E-10 is not 1.0000000003E-10, asinh 1E-20 not 0); the
// cancelling formulas from e to the X lost them. A result beyond the range is an overflow.

Extended HypSine(Extended X)
{
    return CheckedCall([](Extended V) { return std::sinh(V); }, X);
}

Extended HypCosine(Extended X)
{
    return CheckedCall([](Extended V) { return std::cosh(V); }, X);
}

Extended HypTangent(Extended X)
{
    // Bounded: exactly 1 or -1 in Extended well before the saturation point.
    if (std::fabs(X) >= HypTangentSaturation)
        return X > 0 ? 1 : -1;
    return CheckedCall([](Extended V) { return std::tanh(V); }, X);
}

Extended AreaHypSine(Extended X)
{
    return CheckedCall([](Extended V) { return std::asinh(V); }, X);
}

Extended AreaHypCosine(Extended X)
{
    if (X < 1)
        RaiseMathError(emtNotDefinedForValue);
    return CheckedCall([](Extended V) { return std::acosh(V); }, X);
}

Extended AreaHypTangent(Extended X)
{
    if (std::fabs(X) >= 1)
        RaiseMathError(emtNotDefinedForValue);
    return CheckedCall([](Extended V) { return std::atanh(V); }, X);
}
