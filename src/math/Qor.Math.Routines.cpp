// Tolerant comparison, rounding, tolerant floor and ceiling, powers and logarithms.
#include "Qor.Math.Routines.h"

#include "Qor.Math.Checked.h"
#include "Qor.Math.Constants.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace QorMath;

namespace {

template <typename T> T ToleranceOf(T A, T B, T Eps)
{
    constexpr T Factor = static_cast<T>(ZeroSideFactor);
    if (A == 0 && B == 0)
        return std::fabs(Eps);
    // Against an exact zero a relative tolerance of the pair would be 0.
    if (A == 0)
        return Factor * std::fabs(B);
    if (B == 0)
        return Factor * std::fabs(A);
    return CheckedMul(std::min(std::fabs(A), std::fabs(B)), std::fabs(Eps));
}

// Against an exact zero the other value must lie below 10^ToleranceExponent of its type.
template <typename T> bool NearlyEqualOf(T A, T B, T Eps, T LnTen)
{
    if (A == 0 && B == 0)
        return true;
    if (A == 0 || B == 0) {
        const T Other = (A == 0) ? B : A;
        return std::log(std::fabs(Other)) / LnTen < TFloatTraits<T>::ToleranceExponent;
    }
    return std::fabs(CheckedSub(A, B)) <= ToleranceOf(A, B, Eps);
}

// The processor's conversion of an out-of-range value is an invalid operation; in C++ it would
// be undefined, so the range is checked first.
std::int64_t TruncateToInt64(Extended X)
{
    constexpr Extended Low = -9223372036854775809.0L; // -2^63 - 1, exclusive
    constexpr Extended High = 9223372036854775808.0L; // 2^63, exclusive
    if (!(X > Low && X < High))
        throw EInvalidOp();
    return static_cast<std::int64_t>(X);
}

// Neither definitely greater nor definitely less: against 0 the tolerance is a tenth of |X|, so
// near 0 this holds only for 0 itself and the floor and ceiling are exact.
bool IsWithinTolerance(Extended Integer, Extended X)
{
    return !DefinitelyGreater(Integer, X, RelativeTolerance) &&
           !DefinitelyLess(Integer, X, RelativeTolerance);
}

// |N| without overflow: -2^31 has no 32-bit opposite.
std::uint32_t Magnitude(std::int32_t N)
{
    return N < 0 ? 0u - static_cast<std::uint32_t>(N) : static_cast<std::uint32_t>(N);
}

// Repeated squaring; Multiply rounds each product to the working precision and checks it.
template <typename T, typename F> T PowerBySquaring(T X, std::int32_t N, F Multiply)
{
    std::uint32_t E = Magnitude(N);
    T Result = 1;
    T Base = X;
    while (E > 0) {
        while (E % 2 == 0) {
            E /= 2;
            Base = Multiply(Base, Base);
        }
        --E;
        Result = Multiply(Result, Base);
    }
    return Result;
}

bool NearlyEqualIn(Extended A, Extended B, Extended Eps)
{
    return NearlyEqual(A, B, Eps);
}

bool NearlyEqualIn(double A, double B, double Eps)
{
    return NearlyEqualDouble(A, B, Eps);
}

// Exponents within the tolerance of an integer in the 32-bit range go to the integer powers.
template <typename T> bool IsIntegerExponent(T Exponent, T Eps)
{
    return NearlyEqualIn(std::trunc(Exponent), Exponent, Eps) && Exponent >= IntegerLow &&
           Exponent <= IntegerHigh;
}

} // namespace

Extended ToleranceFor(Extended A, Extended B, Extended Eps)
{
    return ToleranceOf(A, B, Eps);
}

double ToleranceForDouble(double A, double B, double Eps)
{
    return ToleranceOf(A, B, Eps);
}

bool NearlyEqual(Extended A, Extended B, Extended Eps)
{
    return NearlyEqualOf<Extended>(A, B, Eps, Ln10);
}

bool NearlyEqualDouble(double A, double B, double Eps)
{
    return NearlyEqualOf<double>(A, B, Eps, std::numbers::ln10);
}

bool DefinitelyGreater(Extended A, Extended B, Extended Eps)
{
    return CheckedSub(A, B) > ToleranceFor(A, B, Eps);
}

bool DefinitelyLess(Extended A, Extended B, Extended Eps)
{
    return CheckedSub(A, B) < -ToleranceFor(A, B, Eps);
}

Extended RoundToPlaces(Extended X, std::int32_t Places)
{
    if (std::fabs(X) < ZeroTolerance)
        return 0;
    const Extended Scale = RaiseToInteger(10, Places);
    const Extended Scaled = CheckedMul(X, Scale);
    const Extended Shifted =
        X >= 0 ? CheckedAdd(Scaled, RoundingHalf) : CheckedSub(Scaled, RoundingHalf);
    return CheckedDiv(std::trunc(Shifted), Scale);
}

// The integer X lies within the relative tolerance of, if there is one; otherwise the exact floor
// or ceiling. Shifting X by X * 1E-17 before truncating it gives the same below 1E17, but there
// the shift passes the next integer: the floor of 2E17 would come out as 2E17 + 1.
std::int64_t TolerantFloor(Extended X)
{
    const Extended Nearest = std::nearbyint(X);
    if (IsWithinTolerance(Nearest, X))
        return TruncateToInt64(Nearest);
    return TruncateToInt64(std::floor(X));
}

std::int64_t TolerantCeiling(Extended X)
{
    const Extended Nearest = std::nearbyint(X);
    if (IsWithinTolerance(Nearest, X))
        return TruncateToInt64(Nearest);
    return TruncateToInt64(std::ceil(X));
}

Extended RaiseToInteger(Extended X, std::int32_t N)
{
    if (N == 0)
        return 1;
    if (std::fabs(X) < ZeroTolerance) {
        if (N < 0)
            RaiseMathError(emtZeroToNegPower);
        return 0;
    }
    if (NearlyEqual(X, 1, RelativeTolerance))
        return 1;
    if (NearlyEqual(X, -1, RelativeTolerance))
        return N % 2 != 0 ? -1 : 1;
    const Extended Result = PowerBySquaring(X, N, CheckedMul<Extended>);
    return N < 0 ? CheckedDiv<Extended>(1, Result) : Result;
}

double RaiseToIntegerDouble(double X, std::int32_t N)
{
    if (N == 0)
        return 1;
    if (std::fabs(X) < ZeroToleranceDouble) {
        if (N < 0)
            RaiseMathError(emtZeroToNegPower);
        return 0;
    }
    if (NearlyEqualDouble(X, 1, RelativeToleranceDouble))
        return 1;
    if (NearlyEqualDouble(X, -1, RelativeToleranceDouble))
        return N % 2 != 0 ? -1 : 1;
    // The product is formed in Extended and stored in double: leaving the double range there is
    // an overflow.
    const auto Multiply = [](double A, double B) {
        return RoundToDouble(static_cast<Extended>(A) * B);
    };
    const double Result = PowerBySquaring(X, N, Multiply);
    return N < 0 ? RoundToDouble(CheckedDiv<Extended>(1, Result)) : Result;
}

Extended RaiseToPower(Extended Base, Extended Exponent)
{
    if (std::fabs(Exponent) < ZeroTolerance)
        return 1;
    if (std::fabs(Base) < ZeroTolerance) {
        if (Exponent < 0)
            RaiseMathError(emtZeroToNegPower);
        return 0;
    }
    if (NearlyEqual(Base, 1, RelativeTolerance))
        return 1;
    if (IsIntegerExponent(Exponent, RelativeTolerance))
        return RaiseToInteger(Base, static_cast<std::int32_t>(std::nearbyint(Exponent)));
    if (Base > 0)
        return CheckedExp(CheckedMul(Exponent, CheckedLn(Base)));
    RaiseMathError(emtInvalidXtoY);
}

double RaiseToPowerDouble(double Base, double Exponent)
{
    if (std::fabs(Exponent) < ZeroToleranceDouble)
        return 1;
    if (std::fabs(Base) < ZeroToleranceDouble) {
        if (Exponent < 0)
            RaiseMathError(emtZeroToNegPower);
        return 0;
    }
    if (NearlyEqualDouble(Base, 1, RelativeToleranceDouble))
        return 1;
    if (IsIntegerExponent(Exponent, RelativeToleranceDouble))
        return RaiseToIntegerDouble(Base, static_cast<std::int32_t>(std::nearbyint(Exponent)));
    if (Base > 0)
        return RoundToDouble(
            CheckedExp(CheckedMul<Extended>(Exponent, CheckedLn(static_cast<Extended>(Base)))));
    RaiseMathError(emtInvalidXtoY);
}

Extended TwoRaisedTo(Extended X)
{
    if (std::fabs(X) < ZeroTolerance)
        return 1;
    if (IsIntegerExponent(X, RelativeTolerance))
        return RaiseToIntegerDouble(2, static_cast<std::int32_t>(std::nearbyint(X)));
    return CheckedExp(CheckedMul(X, Ln2));
}

Extended LogBase2(Extended X, Extended Tolerance)
{
    if (X < std::fabs(Tolerance))
        RaiseMathError(emtValueGZero);
    return CheckedLn(X) / Ln2;
}

Extended LogBase10(Extended X, Extended Tolerance)
{
    if (X < std::fabs(Tolerance))
        RaiseMathError(emtValueGZero);
    return CheckedLn(X) / Ln10;
}
