#include "Qor.Platform.Exceptions.h"

#include <cfenv>

namespace {
constexpr int CheckedFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
}

Exception::Exception(QString Msg) : FMessage(std::move(Msg)), FUtf8(FMessage.toUtf8())
{
}

EInvalidOp::EInvalidOp() : EMathError(QStringLiteral("Invalid floating point operation"))
{
}

EZeroDivide::EZeroDivide() : EMathError(QStringLiteral("Floating point division by zero"))
{
}

EOverflow::EOverflow() : EMathError(QStringLiteral("Floating point overflow"))
{
}

void ClearFloatFaults() noexcept
{
    // Reading the flags costs little; clearing them rewrites the whole x87 environment. They are
    // seldom set here, since the check after each operation clears what it finds.
    if (std::fetestexcept(CheckedFlags))
        std::feclearexcept(CheckedFlags);
}

void RaiseFloatFaults()
{
    const int Raised = std::fetestexcept(CheckedFlags);
    if (Raised == 0)
        return;
    std::feclearexcept(CheckedFlags);
    if (Raised & FE_INVALID)
        throw EInvalidOp();
    if (Raised & FE_DIVBYZERO)
        throw EZeroDivide();
    throw EOverflow();
}
