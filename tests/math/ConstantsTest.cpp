// The constants built from their bits are the values they stand for: each within one unit in the
// last place of its exact value (computed with mpmath).
#include "MathTestSupport.h"
#include "Qor.Math.Constants.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <string>
#include <string_view>

namespace {

using namespace QorMath;

// A constant's name as ConstantNamed spells it, paired with its reference value.
struct TConstantRow {
    const char* Name;
    Extended Exact; // the Extended nearest to the exact value
};

// Filled from ReferenceConstants.inc. Every name there must also appear in ConstantNamed, or the
// test fails.
const TConstantRow ExactValues[] = {
#include "ReferenceConstants.inc"
};

// Finds a constant by exact name in a fixed table. An unknown name records a test failure and
// returns 0, which the positivity check then also reports.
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
        // The gap from |Exact| to the next Extended upward. For an exact value of 1 that gap is
        // 2^-63, because the significand holds 64 bits.
        const Extended Ulp =
            std::nextafter(std::fabs(Row.Exact), Extended(INFINITY)) - std::fabs(Row.Exact);
        EXPECT_LE(std::fabs(Value - Row.Exact), Ulp) << Row.Name;
        // The test expects every listed constant to be positive; this check also flags the 0 that
        // an unknown name returns.
        EXPECT_GT(Value, 0) << Row.Name;
    }
}

// Halving pi_v only lowers the exponent, so pi_v / 2 is the Extended nearest pi/2. PiOver2 must be
// the next value below it, toward zero.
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
    // Extended values in [0.5, 1) are spaced 2^-64 apart, so 184 * 2^-64 is 184 units in the last
    // place of 0.5.
    EXPECT_EQ(RoundingHalf, 0.5L + std::ldexp(184.0L, -64));
}

TEST(MathConstants, DoubleConstantsAreTheNearestDoubles)
{
    EXPECT_EQ(ZeroToleranceDouble, 5E-250);
    EXPECT_EQ(RelativeToleranceDouble, 1E-13);
}

TEST(MathConstants, BitsGiveSignExponentAndSignificand)
{
    // The first argument carries the sign bit and the biased exponent, with bias 0x3FFF; the
    // second is the full significand with its top bit explicit. 0xC000 is the sign plus exponent
    // 1, and 0xC000000000000000 is 1.5, so together they give -3.
    EXPECT_EQ(ExtendedFromBits(0x3FFF, 0x8000000000000000), 1.0L);
    EXPECT_EQ(ExtendedFromBits(0xC000, 0xC000000000000000), -3.0L);
    EXPECT_EQ(ExtendedFromBits(0x3FFF, 0xFFFFFFFFFFFFFFFF), 2.0L - std::ldexp(1.0L, -63));
    EXPECT_EQ(DoubleFromBits(0x3FF0000000000000), 1.0);
}

// The per-type traits against what the compiler's own limits and decimal reader say.
template <typename T> class FloatTraits : public testing::Test {
};
using FloatTypes = testing::Types<double, Extended>;
TYPED_TEST_SUITE(FloatTraits, FloatTypes);

TYPED_TEST(FloatTraits, LayoutMatchesTheTypesLimits)
{
    using T = TypeParam;
    using Traits = TFloatTraits<T>;
    using Limits = std::numeric_limits<T>;
    EXPECT_EQ(Traits::SignificandBits, Limits::digits);
    EXPECT_EQ(Traits::ExponentBias + 1, Limits::max_exponent);
    // For double, the bias is 1023, max_exponent is 1024, and the highest finite biased exponent
    // is 2046.
    EXPECT_EQ(Traits::MaxBiasedExponent, 2 * Traits::ExponentBias);
    EXPECT_EQ(Traits::SignificantDigits, Limits::digits10);

    // Top is the leading significand bit of a normal value, in the form FromParts and ToParts use.
    // All sets every significand bit, giving the largest finite value at the top exponent.
    const std::uint64_t Top = std::uint64_t{1} << (Traits::SignificandBits - 1);
    const std::uint64_t All = Top | (Top - 1);
    EXPECT_EQ(Traits::FromParts(All, Traits::MaxBiasedExponent), Limits::max());
    EXPECT_EQ(Traits::FromParts(Top, 1), Limits::min());
    EXPECT_EQ(Traits::FromParts(Top, Traits::ExponentBias), T(1));

    // Significand and exponent back from a value; a subnormal one has exponent 1 and no top bit.
    struct TPartsRow {
        T Value;
        std::uint64_t Significand;
        int Biased;
    };
    const TPartsRow Rows[] = {
        {T(1), Top, Traits::ExponentBias},
        {T(-3), Top | (Top >> 1), Traits::ExponentBias + 1},
        {Limits::max(), All, Traits::MaxBiasedExponent},
        {Limits::denorm_min(), 1, 1},
    };
    for (const TPartsRow& Row : Rows) {
        std::uint64_t Significand = 0;
        int Biased = 0;
        Traits::ToParts(Row.Value, Significand, Biased);
        EXPECT_EQ(Significand, Row.Significand) << static_cast<long double>(Row.Value);
        EXPECT_EQ(Biased, Row.Biased) << static_cast<long double>(Row.Value);
    }
}

TYPED_TEST(FloatTraits, ExactPowersAreTheDecimalReadersPowers)
{
    using T = TypeParam;
    using Traits = TFloatTraits<T>;
    // Each K is checked against strtold's reading of 1eK, narrowed to T.
    for (std::size_t K = 0; K < Traits::ExactPowers.size(); ++K) {
        const std::string Text = "1e" + std::to_string(K);
        EXPECT_EQ(Traits::ExactPowers[K], static_cast<T>(std::strtold(Text.c_str(), nullptr)))
            << Text;
    }
    // The last one is still exact: 5^K fits the significand, 5^(K+1) does not.
    const std::size_t Last = Traits::ExactPowers.size() - 1;
    // 10^K is 5^K times 2^K, and the power of two goes into the exponent, so only 5^K must fit.
    // For double the last index is 22: log2 of 5^22 is about 51.1 and log2 of 5^23 is about 53.4,
    // against 53 bits.
    EXPECT_LE(std::log2(std::pow(5.0L, Last)), Traits::SignificandBits);
    EXPECT_GT(std::log2(std::pow(5.0L, Last + 1)), Traits::SignificandBits);
}

TYPED_TEST(FloatTraits, TolerancesAreTheNamedConstants)
{
    using T = TypeParam;
    using Traits = TFloatTraits<T>;
    // The exponent is the rounded decimal power of the tolerance: a tolerance of 1E-13 goes with
    // -13.
    EXPECT_EQ(std::round(std::log10(static_cast<long double>(Traits::RelativeTolerance))),
              Traits::ToleranceExponent);
    EXPECT_GT(Traits::ZeroTolerance, T(0));
    EXPECT_LT(Traits::ZeroTolerance, Traits::RelativeTolerance);
}

} // namespace
