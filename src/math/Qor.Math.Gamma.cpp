// Log gamma, reciprocal gamma and gamma, in Extended.
//
// The C library's tgammal and lgammal keep the whole significand of Extended; the asymptotic
// series with five printed coefficients, rounded to double, was good to about 2E-14 only (gamma
// of 15 came out as 87178291199.9983) and its reflection lost the zeros of log gamma (log gamma
// of 2 was 4.85E-16).
#include "Qor.Math.Checked.h"
#include "Qor.Math.Constants.h"
#include "Qor.Math.Routines.h"

#include <cmath>

using namespace QorMath;

namespace {

// Zero and the negative integers (within the tolerance) are poles of gamma.
bool IsPole(Extended X)
{
    if (std::fabs(X) < ZeroTolerance)
        return true;
    return X < 0 && NearlyEqual(std::trunc(X), X, RelativeTolerance);
}

// ln |gamma(X)| and the sign of gamma(X).
Extended LogAbsGamma(Extended X, int& Sign)
{
    Sign = 1;
    return CheckedCall([&Sign](Extended V) { return lgammal_r(V, &Sign); }, X);
}

// Up to here gamma and its reciprocal both lie inside the Extended range (1754! is about
// 2E4930), so tgammal serves for both.
constexpr Extended DirectGammaLimit = 1750;

} // namespace

Extended LogGamma(Extended X)
{
    if (IsPole(X))
        RaiseMathError(emtNotDefinedForValue);
    int Sign = 1;
    const Extended R = LogAbsGamma(X, Sign);
    // The logarithm of a negative gamma is that of a negative number.
    if (Sign < 0)
        throw EInvalidOp();
    return R;
}

Extended ReciprocalGamma(Extended X)
{
    if (IsPole(X))
        return 0;
    if (std::fabs(X) < DirectGammaLimit)
        return CheckedDiv<Extended>(1, CheckedCall([](Extended V) { return std::tgamma(V); }, X));
    // Beyond, 1/gamma underflows quietly for positive X and leaves the range for negative X.
    int Sign = 1;
    const Extended L = LogAbsGamma(X, Sign);
    return Sign * CheckedExp(-L);
}

Extended GammaFunction(Extended X)
{
    if (IsPole(X))
        RaiseMathError(emtNotDefinedForValue);
    return CheckedCall([](Extended V) { return std::tgamma(V); }, X);
}
