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

struct TExpPair {
    Extended A;
    Extended Inverse;
};

// e to the X and its reciprocal, each checked: the first overflows for large X, the second
// divides by zero or overflows once e to the X has underflowed.
TExpPair ExpAndInverse(Extended X)
{
    const Extended A = CheckedExp(X);
    return {A, CheckedDiv<Extended>(1, A)};
}

// From here on the formula is exactly +-1, and e to the X would leave the range further out.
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

Extended ArcSineChecked(Extended X)
{
    if (std::fabs(X) > 1)
        RaiseMathError(emtInvalidValue);
    const Extended Eps = X * RelativeTolerance;
    if (BelowTolerance(X, Eps, ZeroTolerance))
        return 0;
    if (NearlyEqual(X, 1, Eps))
        return PiOver2;
    if (NearlyEqual(X, -1, Eps))
        return -PiOver2;
    return ArcTangent2(RoundToDouble(X), RoundToDouble(CheckedSqrt(1 - X * X)));
}

Extended ArcCosineChecked(Extended X)
{
    if (std::fabs(X) > 1)
        RaiseMathError(emtInvalidValue);
    const Extended Eps = X * RelativeTolerance;
    if (BelowTolerance(X, Eps, ZeroTolerance))
        return PiOver2;
    if (NearlyEqual(X, 1, Eps))
        return 0;
    if (NearlyEqual(X, -1, Eps))
        return Pi;
    return ArcTangent2(RoundToDouble(CheckedSqrt(1 - X * X)), RoundToDouble(X));
}

double GradsToRadians(double X)
{
    return RoundToDouble(static_cast<Extended>(X) * PiOver200);
}

double RadiansToGrads(double X)
{
    return RoundToDouble(static_cast<Extended>(X) * TwoHundredOverPi);
}

Extended HypSine(Extended X)
{
    const TExpPair E = ExpAndInverse(X);
    return (E.A - E.Inverse) * 0.5L;
}

Extended HypCosine(Extended X)
{
    const TExpPair E = ExpAndInverse(X);
    return (E.A + E.Inverse) * 0.5L;
}

Extended HypTangent(Extended X)
{
    // tanh is bounded: e to the X overflowing or underflowing is no reason for an error.
    if (std::fabs(X) >= HypTangentSaturation)
        return X > 0 ? 1 : -1;
    const TExpPair E = ExpAndInverse(X);
    return (E.A - E.Inverse) / (E.A + E.Inverse);
}

Extended AreaHypSine(Extended X)
{
    // asinh is odd. Taken directly, X + sqrt(X^2 + 1) cancels for negative X and reaches ln 0
    // from about -4.3E9 on.
    if (X < 0)
        return -AreaHypSine(-X);
    return CheckedLn(X + CheckedSqrt(CheckedMul(X, X) + 1));
}

Extended AreaHypCosine(Extended X)
{
    if (X < 1)
        RaiseMathError(emtNotDefinedForValue);
    return CheckedLn(X + CheckedSqrt(CheckedMul(X, X) - 1));
}

Extended AreaHypTangent(Extended X)
{
    if (std::fabs(X) >= 1)
        RaiseMathError(emtNotDefinedForValue);
    return 0.5L * CheckedLn((1 + X) / (1 - X));
}
