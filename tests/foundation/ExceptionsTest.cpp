// Floating-point faults arrive as exceptions with their messages; harmless flags do not.
#include "Qor.Nullable.h"
#include "Qor.Platform.Exceptions.h"
#include "Qor.Platform.Types.h"
#include "QorTestSupport.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <type_traits>

namespace {

// Operands are laundered so that the operation happens at run time, not in the compiler.
Extended Divide(Extended A, Extended B)
{
    return CheckedFloat([&] {
        FloatBarrier(A);
        FloatBarrier(B);
        return A / B;
    });
}

Extended Multiply(Extended A, Extended B)
{
    return CheckedFloat([&] {
        FloatBarrier(A);
        FloatBarrier(B);
        return A * B;
    });
}

// The processor's faults are math errors.
static_assert(std::is_base_of_v<EMathError, EOverflow> &&
              std::is_base_of_v<EMathError, EZeroDivide> &&
              std::is_base_of_v<EMathError, EInvalidOp>);

TEST(FloatFaults, ArriveAsTheirExceptions)
{
    const Extended Huge = std::numeric_limits<Extended>::max();
    EXPECT_THROW_MSG(Multiply(Huge, 2), EOverflow, u"Floating point overflow");
    EXPECT_THROW_MSG(Divide(1, 0), EZeroDivide, u"Floating point division by zero");
    EXPECT_THROW_MSG(Divide(0, 0), EInvalidOp, u"Invalid floating point operation");
    const auto RootOfMinusOne = [] {
        return CheckedFloat([] {
            Extended Minus = -1;
            FloatBarrier(Minus);
            return std::sqrt(Minus);
        });
    };
    EXPECT_THROW_MSG(RootOfMinusOne(), EInvalidOp, u"Invalid floating point operation");
}

TEST(FloatFaults, UnderflowAndInexactAreIgnored)
{
    const Extended Tiny = std::numeric_limits<Extended>::min();
    EXPECT_NO_THROW(EXPECT_EQ(Multiply(Tiny, Tiny), 0));
    EXPECT_NO_THROW(EXPECT_NEAR(static_cast<double>(Divide(1, 3)), 1.0 / 3, 1e-15));
    EXPECT_NO_THROW(Divide(Tiny, 3));
}

TEST(FloatFaults, AFaultDoesNotLeakIntoTheNextCheck)
{
    EXPECT_THROW(Divide(1, 0), EZeroDivide);
    EXPECT_NO_THROW(EXPECT_EQ(Divide(6, 3), 2));
    // Flags that an unchecked operation left behind are not the checked operation's fault.
    for (const int Flag : {FE_INVALID, FE_DIVBYZERO, FE_OVERFLOW}) {
        std::feraiseexcept(Flag);
        EXPECT_NO_THROW(EXPECT_EQ(Divide(6, 3), 2)) << "flag " << Flag;
    }
}

TEST(FloatFaults, ExtendedIsTheEightyBitType)
{
    // 2^63 + 1 is exact only with a 64-bit significand.
    Extended X = 9223372036854775808.0L;
    FloatBarrier(X);
    EXPECT_NE(X + 1, X);
}

TEST(NullableValue, ReadingNullRaisesFieldIsNull)
{
    const Nullable<int> Null;
    EXPECT_THROW_MSG((void)Null.Value(), Exception, u"Field is Null");
    EXPECT_EQ(Null.ValueOr(5), 5);
    EXPECT_EQ(Nullable<int>(3).Value(), 3);
    EXPECT_NE(Nullable<int>(3), Null);
}

} // namespace
