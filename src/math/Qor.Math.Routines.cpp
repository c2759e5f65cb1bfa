// Tolerant comparison, rounding, tolerant floor and ceiling, powers and logarithms.
#include "Qor.Math.Routines.h"

#include "Qor.Math.Checked.h"
#include "Qor.Math.Constants.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>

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

// An Extended result in T: rounded to a Double, which reports leaving its range as an overflow.
template <typename T> T InPrecision(Extended X)
{
    if constexpr (std::is_same_v<T, double>)
        return RoundToDouble(X);
    else
        return X;
}

// A product in T, checked. A Double product is formed in Extended: only its rounding can overflow.
template <typename T> T ProductOf(T A, T B)
{
    if constexpr (std::is_same_v<T, double>)
        return RoundToDouble(static_cast<Extended>(A) * B);
    else
        return CheckedMul(A, B);
}

// Whether Base counts as zero, so that its power is 0; zero to a negative power is an error.
template <typename T> bool IsZeroBase(T Base, bool NegativeExponent)
{
    if (!(std::fabs(Base) < TFloatTraits<T>::ZeroTolerance))
        return false;
    if (NegativeExponent)
        RaiseMathError(emtZeroToNegPower);
    return true;
}

template <typename T> T IntegerPowerOf(T X, std::int32_t N)
{
    using Traits = TFloatTraits<T>;
    if (N == 0)
        return 1;
    if (IsZeroBase(X, N < 0))
        return 0;
    if (NearlyEqualIn(X, 1, Traits::RelativeTolerance))
        return 1;
    if (NearlyEqualIn(X, -1, Traits::RelativeTolerance))
        return N % 2 != 0 ? -1 : 1;
    const T Result = PowerBySquaring(X, N, ProductOf<T>);
    return N < 0 ? InPrecision<T>(CheckedDiv<Extended>(1, Result)) : Result;
}

template <typename T> T PowerOf(T Base, T Exponent)
{
    using Traits = TFloatTraits<T>;
    if (std::fabs(Exponent) < Traits::ZeroTolerance)
        return 1;
    if (IsZeroBase(Base, Exponent < 0))
        return 0;
    if (NearlyEqualIn(Base, 1, Traits::RelativeTolerance))
        return 1;
    if (IsIntegerExponent(Exponent, Traits::RelativeTolerance))
        return IntegerPowerOf(Base, static_cast<std::int32_t>(std::nearbyint(Exponent)));
    // Computed in Extended for both types.
    if (Base > 0)
        return InPrecision<T>(
            CheckedExp(CheckedMul<Extended>(Exponent, CheckedLn(static_cast<Extended>(Base)))));
    RaiseMathError(emtInvalidXtoY);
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
    return IntegerPowerOf(X, N);
}

double RaiseToIntegerDouble(double X, std::int32_t N)
{
    return IntegerPowerOf(X, N);
}

Extended RaiseToPower(Extended Base, Extended Exponent)
{
    return PowerOf(Base, Exponent);
}

double RaiseToPowerDouble(double Base, double Exponent)
{
    return PowerOf(Base, Exponent);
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
