// Exceptions of the platform layer and the floating-point fault check.
//
// Calculation errors are C++ exceptions. The processor's faults (invalid operation, division by
// zero, overflow) are read from the floating-point status flags right after the operations that
// can raise them and turned into EInvalidOp, EZeroDivide and EOverflow; underflow and inexact
// results are ignored. No traps and no signal handlers are involved.
#pragma once

#include "Qor.Export.h"

#include <QByteArray>
#include <QString>

#include <exception>

// Root of every exception the library raises: a message text and nothing else.
class QOR_EXPORT Exception : public std::exception {
public:
    explicit Exception(QString Msg);

    const QString& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

// Numeric errors: raised by the numeric routines with a text of the math table.
class QOR_EXPORT EMathError : public Exception {
public:
    using Exception::Exception;
};

// "Invalid floating point operation"
class QOR_EXPORT EInvalidOp : public EMathError {
public:
    EInvalidOp();
};

// "Floating point division by zero"
class QOR_EXPORT EZeroDivide : public EMathError {
public:
    EZeroDivide();
};

// "Floating point overflow"
class QOR_EXPORT EOverflow : public EMathError {
public:
    EOverflow();
};

// Keeps the compiler from moving or folding a floating-point operation across a status-flag
// check: GCC ignores FENV_ACCESS, so an operand or result is laundered through memory.
template <typename T> inline void FloatBarrier(T& Value) noexcept
{
    asm volatile("" : "+m"(Value) : : "memory");
}

// Clears the invalid, divide-by-zero and overflow flags before a checked operation.
QOR_EXPORT void ClearFloatFaults() noexcept;

// Raises the fault a checked operation left in the status flags, in the processor's order of
// priority: EInvalidOp, then EZeroDivide, then EOverflow. Clears the flags it read; returns
// normally when none is set.
QOR_EXPORT void RaiseFloatFaults();

// Runs Op (a callable returning a floating-point value) between a flag reset and a flag check;
// the result is laundered so that the operation cannot be moved past the check.
//   CheckedFloat([&] { return A / B; })   // B == 0, A != 0: raises EZeroDivide
template <typename F> auto CheckedFloat(F&& Op)
{
    ClearFloatFaults();
    auto Result = Op();
    FloatBarrier(Result);
    RaiseFloatFaults();
    return Result;
}
