// Long and deeply bracketed key sequences: the stacks grow as needed and are never read or written
// outside their entries (run under AddressSanitizer in the sanitizer build).
#include "EngineDriver.h"
#include "Qor.Formatters.Conversion.h"
#include "Qor.Platform.Exceptions.h"

#include <cmath>
#include <random>

namespace {

QString Repeat(const QString& Keys, int Count)
{
    QString Result;
    for (int I = 0; I < Count; ++I)
        Result += Keys + u' ';
    return Result;
}

constexpr int Depth = 5000;

TEST_F(EngineTest, DeepBracketsAroundOneNumber)
{
    PressKeys(Engine, Repeat(u"("_qs, Depth) + u"1 "_qs + Repeat(u")"_qs, Depth) + u"="_qs);
    EXPECT_EQ(Engine.GetDisplayStr(), u"1.0000"_qs);
    EXPECT_EQ(Engine.GetHistoryLength(), 2 * Depth + 3);
}

TEST_F(EngineTest, DeepBracketsEachWithAPendingOperator)
{
    // 1 + (1 + (1 + ... )): operands and operators pile up to the innermost bracket.
    PressKeys(Engine, Repeat(u"1 + ("_qs, Depth) + u"1 "_qs + Repeat(u")"_qs, Depth) + u"="_qs);
    EXPECT_EQ(Engine.AsFloat(), Depth + 1);
}

TEST_F(EngineTest, DeepBracketsLeftOpenAreClosedByTheResultKey)
{
    PressKeys(Engine, Repeat(u"2 - ("_qs, Depth) + u"1 ="_qs);
    // 2 - (2 - (2 - ... (2 - 1))): alternates between 1 and 1.
    EXPECT_EQ(Engine.AsFloat(), 1);
    EXPECT_TRUE(Engine.GetLastError().isEmpty());
}

TEST_F(EngineTest, ANumberOfThousandsOfDigitsKeepsItsDigitsAndOverflowsAsAnOperand)
{
    // Beyond the range without an exponent: the sign key must not take it for a zero.
    const QString Nines(5000, u'9');
    PressKeys(Engine, Nines + u" +/-"_qs);
    EXPECT_EQ(Engine.GetDisplayStr(), u'-' + Nines);
    PressKeys(Engine, u"="_qs);
    EXPECT_EQ(Engine.GetDisplayStr(), u"Error!"_qs);
    EXPECT_EQ(Engine.GetLastError(), u"Floating point overflow"_qs);
}

TEST_F(EngineTest, DeepBracketsInterruptedByAnError)
{
    PressKeys(Engine,
              Repeat(u"1 * ("_qs, Depth) + u"1 / 0 "_qs + Repeat(u")"_qs, Depth) + u"5 ="_qs);
    EXPECT_EQ(Engine.GetDisplayStr(), u"5.0000"_qs);
    EXPECT_EQ(Engine.GetLastError(), u"Division by Zero"_qs);
}

TEST_F(EngineTest, ManyOperandsWithoutOperators)
{
    // Constants pile up; percent takes the top one; the result key keeps only the top.
    PressKeys(Engine, Repeat(u"pi"_qs, Depth) + u"7 % ="_qs);
    EXPECT_EQ(Engine.GetDisplayStr(), u"0.2199"_qs);
    PressKeys(Engine, u"+ 1 ="_qs);
    EXPECT_EQ(Engine.GetDisplayStr(), u"1.2199"_qs);
}

TEST_F(EngineTest, LongChainInBothPrecedenceModes)
{
    const QString Keys = Repeat(u"3 * 2 -"_qs, 10000) + u"1 ="_qs;
    PressKeys(Engine, Keys);
    EXPECT_EQ(Engine.AsFloat(), 6 - 6 * 9999 - 1);
    // Left to right: ((3 * 2 - 3) * 2 - 3) ... stays at 6 before the final "- 1".
    Engine.AllClear();
    Engine.SetPrecedence(false);
    PressKeys(Engine, Keys);
    EXPECT_EQ(Engine.AsFloat(), 5);
}

// Thousands of random keys from the whole keypad, options switched in between. After every
// result key the display is the error text or the result formatted, and the history's last line
// is the display.
TEST_F(EngineTest, RandomKeysKeepTheResultAndTheHistoryConsistent)
{
    const QStringList Keys = {
        u"0"_qs,   u"1"_qs,  u"2"_qs,  u"3"_qs,  u"5"_qs,  u"7"_qs,  u"9"_qs,   u"."_qs,
        u","_qs,   u"E"_qs,  u"<"_qs,  u"+"_qs,  u"-"_qs,  u"*"_qs,  u"/"_qs,   u"^"_qs,
        u"%"_qs,   u"("_qs,  u"("_qs,  u")"_qs,  u")"_qs,  u"="_qs,  u"res"_qs, u"inv"_qs,
        u"hyp"_qs, u"M+"_qs, u"M-"_qs, u"MC"_qs, u"MR"_qs, u"pi"_qs, u"C"_qs,   u"paper"_qs};
    std::mt19937 Random(20240611);
    std::uniform_int_distribution<int> Pick(0, static_cast<int>(Keys.size()) - 1);
    std::uniform_int_distribution<int> Percent(0, 99);
    int Results = 0;
    for (int Step = 0; Step < 40000; ++Step) {
        const int Dice = Percent(Random);
        if (Dice == 0)
            Engine.AllClear();
        else if (Dice == 1)
            Engine.SetPrecedence(!Engine.Precedence());
        else if (Dice == 2)
            Engine.SetBinaryPercent(!Engine.BinaryPercent());
        else if (Dice == 3)
            Engine.SetOperatorSameLine(!Engine.OperatorSameLine());
        else if (Dice == 4)
            Engine.SetIgnoreError(!Engine.IgnoreError());
        const QString& Key = Keys[Pick(Random)];
        try {
            PressKeys(Engine, Key);
        } catch (const EOverflow&) {
            // Only the memory keys pass an overflow of the register on, deliberately.
            ASSERT_TRUE(Key == u"M+" || Key == u"M-") << "key " << Key.toStdString();
        }
        if (Key == u"=") {
            ++Results;
            const QString Display = Engine.GetDisplayStr();
            if (Display == u"0") { // nothing was left to show
                ASSERT_EQ(Engine.AsFloat(), 0) << "step " << Step;
            } else if (Display != u"Error!") {
                ASSERT_EQ(Display,
                          FloatToFixedText(Engine.AsFloat(), 4, false, false, false, false))
                    << "step " << Step;
            }
            ASSERT_TRUE(Engine.GetLastHistoryEntry().endsWith(Display)) << "step " << Step;
        }
        ASSERT_FALSE(std::isnan(Engine.AsFloat())) << "step " << Step;
    }
    EXPECT_GT(Results, 500);
    // Every line can be read back.
    Engine.HistoryStart();
    int Read = 0;
    while (!Engine.GetNextHistoryEntry().isEmpty())
        ++Read;
    EXPECT_EQ(Read, Engine.GetHistoryLength());
}

} // namespace
