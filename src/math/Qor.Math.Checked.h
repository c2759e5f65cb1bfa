// Single floating-point operations that raise the processor's faults as exceptions.
//
// Each helper clears the fault flags, performs one operation on laundered operands and checks the
// flags, so that GCC can neither fold it at compile time nor move it past the check. A fault
// raises EInvalidOp, EZeroDivide or EOverflow (Qor.Platform.Exceptions.h); underflow gives 0 or
// a denormal silently. Every step that can fault is checked at once, so a later step never mixes
// its flags into an earlier fault and the first fault is the one reported.
#pragma once

#include "Qor.Platform.Exceptions.h"
#include "Qor.Platform.Types.h"
#include "Qor.Resources.Math.h"

#include <cmath>

namespace QorMath {

// Raises the domain error Id: EMathError with its text in DefaultLanguage.
[[noreturn]] inline void RaiseMathError(TQorResMath Id)
{
    throw EMathError(GetMathText(Id));
}

template <typename T> T CheckedAdd(T A, T B)
{
    return CheckedFloat([&] {
        FloatBarrier(A);
        FloatBarrier(B);
        return A + B;
    });
}

template <typename T> T CheckedSub(T A, T B)
{
    return CheckedFloat([&] {
        FloatBarrier(A);
        FloatBarrier(B);
        return A - B;
    });
}

template <typename T> T CheckedMul(T A, T B)
{
    return CheckedFloat([&] {
        FloatBarrier(A);
        FloatBarrier(B);
        return A * B;
    });
}

template <typename T> T CheckedDiv(T A, T B)
{
    return CheckedFloat([&] {
        FloatBarrier(A);
        FloatBarrier(B);
        return A / B;
    });
}

// e raised to X: overflows beyond about 11356.5.
inline Extended CheckedExp(Extended X)
{
    return CheckedFloat([&] {
        FloatBarrier(X);
        return std::exp(X);
    });
}

// Natural logarithm: 0 is a division by zero, a negative value an invalid operation.
inline Extended CheckedLn(Extended X)
{
    return CheckedFloat([&] {
        FloatBarrier(X);
        return std::log(X);
    });
}

// Sine and cosine: an infinite argument is an invalid operation.
inline Extended CheckedSin(Extended X)
{
    return CheckedFloat([&] {
        FloatBarrier(X);
        return std::sin(X);
    });
}

inline Extended CheckedCos(Extended X)
{
    return CheckedFloat([&] {
        FloatBarrier(X);
        return std::cos(X);
    });
}

// Square root: a negative value is an invalid operation.
inline Extended CheckedSqrt(Extended X)
{
    return CheckedFloat([&] {
        FloatBarrier(X);
        return std::sqrt(X);
    });
}

// X rounded to double precision: beyond the double range it is an overflow.
inline double RoundToDouble(Extended X)
{
    return CheckedFloat([&] {
        FloatBarrier(X);
        return static_cast<double>(X);
    });
}

} // namespace QorMath
