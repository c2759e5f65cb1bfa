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
#include <functional>

namespace QorMath {

// Raises the domain error Id: EMathError with its text in DefaultLanguage.
[[noreturn]] inline void RaiseMathError(TQorResMath Id)
{
    throw EMathError(GetMathText(Id));
}

// Operation applied to the laundered Operands, its faults checked.
template <typename F, typename... T> auto CheckedCall(F Operation, T... Operands)
{
    return CheckedFloat([&] {
        (FloatBarrier(Operands), ...);
        return Operation(Operands...);
    });
}

template <typename T> T CheckedAdd(T A, T B)
{
    return CheckedCall(std::plus<T>(), A, B);
}

template <typename T> T CheckedSub(T A, T B)
{
    return CheckedCall(std::minus<T>(), A, B);
}

template <typename T> T CheckedMul(T A, T B)
{
    return CheckedCall(std::multiplies<T>(), A, B);
}

template <typename T> T CheckedDiv(T A, T B)
{
    return CheckedCall(std::divides<T>(), A, B);
}

// e raised to X: overflows beyond about 11356.5.
inline Extended CheckedExp(Extended X)
{
    return CheckedCall([](Extended V) { return std::exp(V); }, X);
}

// Natural logarithm: 0 is a division by zero, a negative value an invalid operation.
inline Extended CheckedLn(Extended X)
{
    return CheckedCall([](Extended V) { return std::log(V); }, X);
}

// Sine and cosine: an infinite argument is an invalid operation.
inline Extended CheckedSin(Extended X)
{
    return CheckedCall([](Extended V) { return std::sin(V); }, X);
}

inline Extended CheckedCos(Extended X)
{
    return CheckedCall([](Extended V) { return std::cos(V); }, X);
}

// Square root: a negative value is an invalid operation.
inline Extended CheckedSqrt(Extended X)
{
    return CheckedCall([](Extended V) { return std::sqrt(V); }, X);
}

// X rounded to double precision: beyond the double range it is an overflow.
inline double RoundToDouble(Extended X)
{
    return CheckedCall([](Extended V) { return static_cast<double>(V); }, X);
}

} // namespace QorMath
