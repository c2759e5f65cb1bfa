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

// A positive value Hi + Lo times 2 to the Exponent, Hi in [0.5, 1) and |Lo| below an ulp of
// Hi: twice the precision of Extended, and an exponent that no power of an Extended leaves.
struct TWideValue {
    Extended Hi;
    Extended Lo;
    std::int64_t Exponent;
};

// A * B = P + E exactly (Dekker), the factors split in halves of 32 bits (Veltkamp). The
// factors lie in [0.25, 2], so neither the split nor the product can leave the range.
void ExactProduct(Extended A, Extended B, Extended& P, Extended& E)
{
    constexpr Extended Splitter = 4294967297.0L; // 2^32 + 1
    const auto Split = [](Extended V, Extended& High, Extended& Low) {
        const Extended T = Splitter * V;
        High = T - (T - V);
        Low = V - High;
    };
    Extended AH = 0, AL = 0, BH = 0, BL = 0;
    Split(A, AH, AL);
    Split(B, BH, BL);
    P = A * B;
    E = ((AH * BH - P) + AH * BL + AL * BH) + AL * BL;
}

TWideValue Normalized(Extended Hi, Extended Lo, std::int64_t Exponent)
{
    const Extended Sum = Hi + Lo;
    const Extended Rest = Lo - (Sum - Hi);
    int Shift = 0;
    const Extended Fraction = std::frexp(Sum, &Shift);
    return {Fraction, std::ldexp(Rest, -Shift), Exponent + Shift};
}

TWideValue WideProduct(const TWideValue& A, const TWideValue& B)
{
    Extended P = 0, E = 0;
    ExactProduct(A.Hi, B.Hi, P, E);
    E += A.Hi * B.Lo + A.Lo * B.Hi;
    return Normalized(P, E, A.Exponent + B.Exponent);
}

// 1 / A, to twice the precision of Extended.
TWideValue WideReciprocal(const TWideValue& A)
{
    const Extended Q = 1 / A.Hi;
    Extended P = 0, E = 0;
    ExactProduct(A.Hi, Q, P, E);
    const Extended Remainder = ((1 - P) - E) - A.Lo * Q;
    return Normalized(Q, Remainder / A.Hi, -A.Exponent);
}

// |X| to the power N (N > 0 or < 0) by repeated squaring on wide values: the result is the
// Extended nearest the exact power of X (within an ulp), exact where that is representable;
// beyond the range it is an overflow, below the normal range a denormal or 0.
Extended WidePower(Extended X, std::int32_t N)
{
    int Shift = 0;
    const Extended Fraction = std::frexp(std::fabs(X), &Shift);
    TWideValue Base{Fraction, 0, Shift};
    TWideValue Result{0.5L, 0, 1};
    std::uint32_t E = Magnitude(N);
    while (E > 0) {
        if (E % 2 != 0)
            Result = WideProduct(Result, Base);
        E /= 2;
        if (E > 0)
            Base = WideProduct(Base, Base);
    }
    if (N < 0)
        Result = WideReciprocal(Result);
    // Past these the result is surely out of range (or 0): Extended spans 2^-16445 to 2^16384.
    if (Result.Exponent > 20000)
        throw EOverflow();
    if (Result.Exponent < -20000)
        return 0;
    const Extended Value = Result.Hi + Result.Lo;
    const int Exponent = static_cast<int>(Result.Exponent);
    return CheckedCall([](Extended V, int Power) { return std::ldexp(V, Power); }, Value, Exponent);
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
    if constexpr (std::is_same_v<T, Extended>) {
        // Each product rounded to Extended would lose about an ulp per squaring, doubled by
        // each squaring after it: x^50 off in its 17th digit.
        const Extended Power = WidePower(X, N);
        return X < 0 && N % 2 != 0 ? -Power : Power;
    } else {
        const T Result = PowerBySquaring(X, N, ProductOf<T>);
        return N < 0 ? InPrecision<T>(CheckedDiv<Extended>(1, Result)) : Result;
    }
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
    if (Base > 0 && std::is_same_v<T, Extended>) {
        // The C library's powl keeps the whole significand; e to the (y ln x) loses as many
        // bits as the exponent of the result has.
        return CheckedCall([](Extended B, Extended E) { return std::pow(B, E); },
                           static_cast<Extended>(Base), static_cast<Extended>(Exponent));
    }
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
    // The scale and its reciprocal must both be in range; 10 to a power beyond that is an
    // overflow even where the power itself would underflow to 0.
    if (Places > 4932 || Places < -4932)
        throw EOverflow();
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
    // In Extended: exact for integers over the whole range, and exp2l keeps every digit
    // where e to the (X ln 2) loses those of the product's rounding.
    if (IsIntegerExponent(X, RelativeTolerance))
        return RaiseToInteger(2, static_cast<std::int32_t>(std::nearbyint(X)));
    return CheckedCall([](Extended V) { return std::exp2(V); }, X);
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
