// The constants built from their bits are the values they stand for: each within one unit in the
// last place of its exact value (computed with mpmath).
#include <Qor.Math.Constants.h>

#include "MathTestSupport.h"

#include <cmath>
#include <numbers>
#include <string_view>

namespace {

using namespace QorMath;

struct TConstantRow {
    const char* Name;
    Extended Exact; // the Extended nearest to the exact value
};

const TConstantRow ExactValues[] = {
#include "ReferenceConstants.inc"
};

Extended ConstantNamed(std::string_view Name)
{
    struct TNamed {
        std::string_view Name;
        Extended Value;
    };
    static constexpr TNamed Constants[] = {
        {"ZeroTolerance", ZeroTolerance},
        {"RelativeTolerance", RelativeTolerance},
        {"ZeroSideFactor", ZeroSideFactor},
        {"Ln10", Ln10},
        {"PiOver2", PiOver2},
        {"PiOver200", PiOver200},
        {"TwoHundredOverPi", TwoHundredOverPi},
        {"Pi", Pi},
        {"Ln2", Ln2},
    };
    for (const TNamed& Constant : Constants)
        if (Constant.Name == Name)
            return Constant.Value;
    ADD_FAILURE() << "no constant " << Name;
    return 0;
}

TEST(MathConstants, EachIsWithinOneUlpOfItsValue)
{
    for (const TConstantRow& Row : ExactValues) {
        const Extended Value = ConstantNamed(Row.Name);
        const Extended Ulp =
            std::nextafter(std::fabs(Row.Exact), Extended(INFINITY)) - std::fabs(Row.Exact);
        EXPECT_LE(std::fabs(Value - Row.Exact), Ulp) << Row.Name;
        EXPECT_GT(Value, 0) << Row.Name;
    }
}

TEST(MathConstants, PiOverTwoIsOneBitBelowTheNearest)
{
    // The end point of the arc sine: its last bit is cut, not rounded.
    EXPECT_EQ(PiOver2, std::nextafter(std::numbers::pi_v<Extended> / 2, Extended(0)));
}

TEST(MathConstants, ProcessorConstantsAreRoundedToNearest)
{
    EXPECT_EQ(Pi, std::numbers::pi_v<Extended>);
    EXPECT_EQ(Ln2, std::numbers::ln2_v<Extended>);
}

TEST(MathConstants, RoundingHalfExceedsOneHalfBy184Units)
{
    EXPECT_EQ(RoundingHalf, 0.5L + std::ldexp(184.0L, -64));
}

TEST(MathConstants, DoubleConstantsAreTheNearestDoubles)
{
    EXPECT_EQ(ZeroToleranceDouble, 5E-250);
    EXPECT_EQ(RelativeToleranceDouble, 1E-13);
}

TEST(MathConstants, BitsGiveSignExponentAndSignificand)
{
    EXPECT_EQ(ExtendedFromBits(0x3FFF, 0x8000000000000000), 1.0L);
    EXPECT_EQ(ExtendedFromBits(0xC000, 0xC000000000000000), -3.0L);
    EXPECT_EQ(ExtendedFromBits(0x3FFF, 0xFFFFFFFFFFFFFFFF), 2.0L - std::ldexp(1.0L, -63));
    EXPECT_EQ(DoubleFromBits(0x3FF0000000000000), 1.0);
}

} // namespace
