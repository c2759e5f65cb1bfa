// Integer and real powers, powers of two and logarithms; domain errors in DefaultLanguage.
#include "MathTestSupport.h"
#include "Qor.Globals.h"
#include "Qor.Math.Constants.h"
#include "Qor.Math.Routines.h"
#include "Qor.Resources.Math.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// -2^31, the one 32-bit exponent whose magnitude has no 32-bit value. RaiseToInteger(-1,
// LowestInteger) must give 1 as an even power, while 2 and 0.5 raised to it must overflow and
// divide by zero, not wrap to a small power.
constexpr std::int32_t LowestInteger = std::numeric_limits<std::int32_t>::min();
// The texts of the domain errors; ExpectError compares each one in full with the raised Message().
const char16_t* const ZeroToNegPower = u"Cannot Raise 0 to a Negative Power";
const char16_t* const InvalidXtoY = u"Invalid XtoY";
// The logarithms raise this for a value below the tolerance they are given, which covers zero and
// negative values under a positive tolerance.
const char16_t* const ValueGZero = u"Value must be > 0";

// RaiseToInteger(3, 40) must be exact, and 12157665459056928801 is below 2^64. 2^16383 and
// 2^-16382 are the largest and smallest normal powers of two in Extended. 0.5^1074 is the smallest
// double subnormal, yet 2 to the -1074 overflows among the error rows. RaiseToPower(-8, 1E-3300)
// gives 1, since an exponent that small counts as 0.
const TValueCase ValueRows[] = {
    {"RaiseToInteger_2_m2", [] { return RaiseToInteger(2, -2); }, 0.25L},
    {"RaiseToInteger_2_10", [] { return RaiseToInteger(2, 10); }, 1024},
    {"RaiseToInteger_m2_3", [] { return RaiseToInteger(-2, 3); }, -8},
    {"RaiseToInteger_0_5_m3", [] { return RaiseToInteger(0.5L, -3); }, 8},
    {"RaiseToInteger_10_m2", [] { return RaiseToInteger(10, -2); }, 0.01L},
    // 3^40 needs all 64 bits of the significand.
    {"RaiseToInteger_3_40", [] { return RaiseToInteger(3, 40); }, 12157665459056928801.0L},
    {"RaiseToInteger_2_16383", [] { return RaiseToInteger(2, 16383); }, std::ldexp(1.0L, 16383)},
    {"RaiseToInteger_2_m16382", [] { return RaiseToInteger(2, -16382); }, std::ldexp(1.0L, -16382)},
    {"RaiseToInteger_0_0", [] { return RaiseToInteger(0, 0); }, 1},
    {"RaiseToInteger_0_5", [] { return RaiseToInteger(0, 5); }, 0},
    {"RaiseToInteger_m1_7", [] { return RaiseToInteger(-1, 7); }, -1},
    {"RaiseToInteger_m1_m8", [] { return RaiseToInteger(-1, -8); }, 1},
    {"RaiseToInteger_m1_LowestInteger", [] { return RaiseToInteger(-1, LowestInteger); }, 1},
    // Within 1E-17 of 1 and -1 the base counts as exactly that.
    {"RaiseToInteger_NearlyOne", [] { return RaiseToInteger(1 + 1E-18L, 1000000000); }, 1},
    {"RaiseToInteger_NearlyMinusOne", [] { return RaiseToInteger(-1 - 1E-18L, -3); }, -1},

    {"RaiseToIntegerDouble_2_1023", [] { return Extended(RaiseToIntegerDouble(2, 1023)); },
     std::ldexp(1.0L, 1023)},
    {"RaiseToIntegerDouble_2_m1022", [] { return Extended(RaiseToIntegerDouble(2, -1022)); },
     std::ldexp(1.0L, -1022)},
    {"RaiseToIntegerDouble_0_5_1074", [] { return Extended(RaiseToIntegerDouble(0.5, 1074)); },
     std::ldexp(1.0L, -1074)},
    {"RaiseToIntegerDouble_3_33", [] { return Extended(RaiseToIntegerDouble(3, 33)); },
     5559060566555523.0L},
    {"RaiseToIntegerDouble_NearlyOne",
     [] { return Extended(RaiseToIntegerDouble(1 + 1E-14, 1000000)); }, 1},
    {"RaiseToIntegerDouble_NearlyMinusOne",
     [] { return Extended(RaiseToIntegerDouble(-1 + 1E-14, 5)); }, -1},

    {"RaiseToPower_m8_3", [] { return RaiseToPower(-8, 3); }, -512},
    {"RaiseToPower_0_0", [] { return RaiseToPower(0, 0); }, 1},
    {"RaiseToPower_0_2", [] { return RaiseToPower(0, 2); }, 0},
    {"RaiseToPower_0_0_5", [] { return RaiseToPower(0, 0.5L); }, 0},
    {"RaiseToPower_m8_BelowZeroTolerance", [] { return RaiseToPower(-8, 1E-3300L); }, 1},
    {"RaiseToPower_2_m2", [] { return RaiseToPower(2, -2); }, 0.25L},
    {"RaiseToPower_4_0_5", [] { return RaiseToPower(4, 0.5L); }, 2, 1E-18L},
    {"RaiseToPower_2_0_5", [] { return RaiseToPower(2, 0.5L); }, std::sqrt(2.0L), 1E-18L},
    {"RaiseToPower_10_m0_5", [] { return RaiseToPower(10, -0.5L); }, 1 / std::sqrt(10.0L), 1E-18L},
    // An exponent within 1E-17 of an integer takes the integer power, so a negative base works.
    {"RaiseToPower_m2_NearlyThree", [] { return RaiseToPower(-2, 3.000000000000000001L); }, -8},
    {"RaiseToPower_NearlyOne_Huge", [] { return RaiseToPower(1 + 1E-18L, 1E30L); }, 1},
    {"RaiseToPower_0_5_Huge", [] { return RaiseToPower(0.5L, 1E30L); }, 0},

    {"RaiseToPowerDouble_m8_3", [] { return Extended(RaiseToPowerDouble(-8, 3)); }, -512},
    {"RaiseToPowerDouble_m2_NearlyTwo", [] { return Extended(RaiseToPowerDouble(-2, 2 + 1E-14)); },
     4},
    {"RaiseToPowerDouble_NearlyOne", [] { return Extended(RaiseToPowerDouble(1 + 1E-14, 3.5)); },
     1},
    // Formed in Extended, the non-integral power fits the double range after rounding.
    {"RaiseToPowerDouble_2_1023_5", [] { return Extended(RaiseToPowerDouble(2, 1023.5)); },
     std::ldexp(std::sqrt(2.0L), 1023), 1E-16L},
    {"RaiseToPowerDouble_2_0_5", [] { return Extended(RaiseToPowerDouble(2, 0.5)); },
     Extended(std::sqrt(2.0))},

    {"TwoRaisedTo_10", [] { return TwoRaisedTo(10); }, 1024},
    {"TwoRaisedTo_m1", [] { return TwoRaisedTo(-1); }, 0.5L},
    {"TwoRaisedTo_BelowZeroTolerance", [] { return TwoRaisedTo(-1E-3300L); }, 1},
    {"TwoRaisedTo_0_5", [] { return TwoRaisedTo(0.5L); }, std::sqrt(2.0L), 1E-18L},
    {"TwoRaisedTo_1023_5", [] { return TwoRaisedTo(1023.5L); }, std::ldexp(std::sqrt(2.0L), 1023),
     1E-16L},
    // Not integral: the Extended range applies.
    {"TwoRaisedTo_16000_5", [] { return TwoRaisedTo(16000.5L); },
     std::ldexp(std::sqrt(2.0L), 16000), 2E-15L},

    {"LogBase10_1000", [] { return LogBase10(1000, QorMath::ZeroTolerance); }, 3, 1E-18L},
    {"LogBase10_1em17", [] { return LogBase10(1E-17L, QorMath::ZeroTolerance); }, -17, 1E-18L},
    {"LogBase2_8", [] { return LogBase2(8, QorMath::ZeroTolerance); }, 3, 1E-18L},
    {"LogBase2_0_125", [] { return LogBase2(0.125L, QorMath::ZeroTolerance); }, -3, 1E-18L},
    {"LogBase2_AtTheTolerance", [] { return LogBase2(0.5L, 0.5L); }, -1, 1E-18L},
};

// 0.1^5000 is 1E-5000, below the smallest Extended near 3.6E-4951, so the power underflows to 0
// and its reciprocal divides by zero. RaiseToPower(-8, 1/3) has no real power, and it raises the
// domain error rather than a processor fault. LogBase2(0.5, 0.5) among the values gives -1, so a
// value equal to the tolerance passes. With tolerance -1, the magnitude 1 exceeds 0.5 and the
// value is rejected.
const TErrorCase ErrorRows[] = {
    {"RaiseToInteger_0_m1", [] { RaiseToInteger(0, -1); }, MathError(ZeroToNegPower)},
    {"RaiseToInteger_BelowZeroTolerance_m2", [] { RaiseToInteger(1E-3300L, -2); },
     MathError(ZeroToNegPower)},
    {"RaiseToInteger_10_5000", [] { RaiseToInteger(10, 5000); }, Overflow},
    // The reciprocal of a power that underflowed to 0.
    {"RaiseToInteger_0_1_m5000", [] { RaiseToInteger(0.1L, -5000); }, ZeroDivide},
    // |-2^31| taken in 32 bits would wrap and give 1.
    {"RaiseToInteger_2_LowestInteger", [] { RaiseToInteger(2, LowestInteger); }, Overflow},
    {"RaiseToInteger_0_5_LowestInteger", [] { RaiseToInteger(0.5L, LowestInteger); }, ZeroDivide},

    {"RaiseToIntegerDouble_0_m1", [] { RaiseToIntegerDouble(0, -1); }, MathError(ZeroToNegPower)},
    {"RaiseToIntegerDouble_BelowZeroTolerance_m1", [] { RaiseToIntegerDouble(1E-260, -1); },
     MathError(ZeroToNegPower)},
    {"RaiseToIntegerDouble_2_1024", [] { RaiseToIntegerDouble(2, 1024); }, Overflow},
    // The reciprocal is formed from 2 to the 1074, beyond the double range.
    {"RaiseToIntegerDouble_2_m1074", [] { RaiseToIntegerDouble(2, -1074); }, Overflow},
    {"RaiseToIntegerDouble_1em200_m2", [] { RaiseToIntegerDouble(1E-200, -2); }, ZeroDivide},

    {"RaiseToPower_0_m2", [] { RaiseToPower(0, -2); }, MathError(ZeroToNegPower)},
    {"RaiseToPower_0_m0_5", [] { RaiseToPower(0, -0.5L); }, MathError(ZeroToNegPower)},
    {"RaiseToPower_m8_OneThird", [] { RaiseToPower(-8, 1.0L / 3); }, MathError(InvalidXtoY)},
    // Integral, but beyond the 32-bit range: only a positive base has a power then.
    {"RaiseToPower_m8_1e30", [] { RaiseToPower(-8, 1E30L); }, MathError(InvalidXtoY)},
    {"RaiseToPower_10_1e30", [] { RaiseToPower(10, 1E30L); }, Overflow},
    {"RaiseToPower_2_2pow31", [] { RaiseToPower(2, 2147483648.0L); }, Overflow},

    {"RaiseToPowerDouble_0_m2", [] { RaiseToPowerDouble(0, -2); }, MathError(ZeroToNegPower)},
    {"RaiseToPowerDouble_m8_OneThird", [] { RaiseToPowerDouble(-8, 1.0 / 3); },
     MathError(InvalidXtoY)},
    {"RaiseToPowerDouble_2_1024", [] { RaiseToPowerDouble(2, 1024); }, Overflow},
    {"RaiseToPowerDouble_2_1024_5", [] { RaiseToPowerDouble(2, 1024.5); }, Overflow},

    // Integral exponents go through the double routine, whose products must fit a double.
    {"TwoRaisedTo_1024", [] { TwoRaisedTo(1024); }, Overflow},
    {"TwoRaisedTo_m1074", [] { TwoRaisedTo(-1074); }, Overflow},
    {"TwoRaisedTo_1e10", [] { TwoRaisedTo(1E10L); }, Overflow},

    {"LogBase10_0", [] { LogBase10(0, QorMath::ZeroTolerance); }, MathError(ValueGZero)},
    {"LogBase10_m5", [] { LogBase10(-5, QorMath::ZeroTolerance); }, MathError(ValueGZero)},
    {"LogBase10_BelowTheTolerance", [] { LogBase10(1E-3300L, QorMath::ZeroTolerance); },
     MathError(ValueGZero)},
    {"LogBase2_BelowANegativeTolerance", [] { LogBase2(0.5L, -1); }, MathError(ValueGZero)},
    // Without a tolerance 0 reaches the logarithm itself.
    {"LogBase2_0_WithoutTolerance", [] { LogBase2(0, 0); }, ZeroDivide},
};

// Declares PowersErrors and PowersValues over the two tables.
QOR_MATH_CASES(Powers, ErrorRows, ValueRows);

// The domain errors are looked up in DefaultLanguage at the moment they are raised.
class MathErrorLanguage : public testing::Test {
protected:
    // Saves the language and the current name handler before replacing either, so TearDown can
    // restore both. The new handler answers only for elUSER and leaves the text of other languages
    // alone.
    void SetUp() override
    {
        FSavedLanguage = DefaultLanguage;
        FSavedHandler = SharedMathStrings().OnGetName();
        SharedMathStrings().SetOnGetName(
            [](TObject*, TQorLanguage Language, TQorResMath Id, QString& Value) {
                // The text carries the numeric id, so the test can tell which message was looked
                // up.
                if (Language == elUSER)
                    Value = QStringLiteral("user text %1").arg(int(Id));
            });
        // Switched last, once the handler that supplies the elUSER text is in place.
        DefaultLanguage = elUSER;
    }
    void TearDown() override
    {
        // Without this restore, the shared strings would keep answering with user text, and the
        // message checks of later tests in the same process would fail.
        DefaultLanguage = FSavedLanguage;
        SharedMathStrings().SetOnGetName(FSavedHandler);
    }

private:
    // SetUp overwrites this; the initializer only gives the field a defined value.
    TQorLanguage FSavedLanguage = elEnglishInt;
    TQorMathEvent FSavedHandler;
};

// RaiseToPower(-8, 0.5) raises the same InvalidXtoY domain error as the cube root row, but its
// message must now be the handler's elUSER text for emtInvalidXtoY.
TEST_F(MathErrorLanguage, MessageComesFromTheDefaultLanguage)
{
    const QString Expected = QStringLiteral("user text %1").arg(int(emtInvalidXtoY));
    // Expected outlives the call, so the utf16() pointer handed to ExpectError stays valid while
    // the message is compared.
    ExpectError(
        [] { RaiseToPower(-8, 0.5L); },
        {&typeid(EMathError), "EMathError", reinterpret_cast<const char16_t*>(Expected.utf16())});
}

} // namespace
