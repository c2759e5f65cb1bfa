// The memory keys, the history lines of every kind of key, the hold rule and history reading.
#include "EngineDriver.h"
#include "Qor.Platform.Exceptions.h"

#include <limits>

namespace {

// Splits one expected text at " | " into history lines. SkipEmptyParts turns u"" into an empty
// list, so a row can expect an empty history; u"2.0000 | + | 3.0000" gives three lines.
QStringList Lines(const char16_t* Joined)
{
    return QString::fromUtf16(Joined).split(u" | "_qs, Qt::SkipEmptyParts);
}

// ---- Memory keys ----

struct MemoryRow {
    // When true, each memory key is also followed by a "[M: ...]" line showing the register, as
    // the two rows set to true show.
    bool MemoryHistory;
    const char16_t* Keys;
    const char16_t* Display;
    Extended Memory;
    const char16_t* History;
    // Count of OnMemoryChange calls. MR raises none, while M+, M- and MC each raise one, even when
    // an error leaves the register unchanged.
    int MemoryEvents;
};

class MemoryKeys : public EngineTest, public ::testing::WithParamInterface<MemoryRow> {};

TEST_P(MemoryKeys, ChangeTheRegisterAndWriteTheirLines)
{
    const MemoryRow& Row = GetParam();
    int Events = 0;
    Engine.SetMemoryHistory(Row.MemoryHistory);
    // The handler is set before any key, so every event raised by the row's keys is counted.
    Engine.SetOnMemoryChange([&](TObject*) { ++Events; });
    PressKeys(Engine, QString::fromUtf16(Row.Keys));
    EXPECT_EQ(Engine.GetDisplayStr(), QString::fromUtf16(Row.Display));
    EXPECT_EQ(Engine.Memory(), Row.Memory);
    EXPECT_EQ(HistoryLines(Engine), Lines(Row.History));
    EXPECT_EQ(Events, Row.MemoryEvents);
}

// Each row gives the keys, display, register, history and event count. For example, "7 M- M-"
// gives 0 - 7 - 7 = -14 in the register, while the display keeps 7.0000 and two events are raised.
const MemoryRow MemoryRows[] = {
    {false, u"2 + 3 M+", u"5.0000", 5, u"2.0000 | + | 3.0000 | M+", 1},
    // The result stays for a following operator.
    {false, u"2 + 3 M+ * 2 =", u"10.0000", 5,
     u"2.0000 | + | 3.0000 | M+ | * | 2.0000 | = | 10.0000", 1},
    {false, u"7 M+ 10 - MR =", u"3.0000", 7, u"7.0000 | M+ | 10.0000 | - | MR | = | 3.0000", 1},
    {false, u"7 M- M-", u"7.0000", -14, u"7.0000 | M- | M-", 2},
    {false, u"M+", u"0", 0, u"M+", 1},
    {false, u"5 M+ MC", u"5.0000", 0, u"5.0000 | M+ | MC", 2},
    // Recall discards the number being typed and raises no memory event.
    {false, u"5 M+ 42 MR", u"5.0000", 5, u"5.0000 | M+ | MR", 1},
    {true, u"MC", u"0", 0, u"MC | [M: 0.0000 ]", 1},
    {true, u"12 M+ MR", u"12.0000", 12, u"12.0000 | M+ | [M: 12.0000 ] | MR | [M: 12.0000 ]", 1},
    // An error in the evaluation leaves the memory as it was; the key still writes its line.
    {false, u"5 M+ 1 / 0 M+", u"Error!", 5, u"- - - - ERROR - - - - | M+", 2},
};

// The "memline_" prefix keeps rows apart in their test names when they are run with the
// memory-history option on.
INSTANTIATE_TEST_SUITE_P(Keys, MemoryKeys, ::testing::ValuesIn(MemoryRows), [](const auto& Info) {
    return std::string(Info.param.MemoryHistory ? "memline_" : "") +
           KeysName(QString::fromUtf16(Info.param.Keys));
});

TEST_F(EngineTest, MemoryKeysSwitchTheTogglesOff)
{
    // The engine is not reset between keys, so each key must switch off Inv and Hyp on its own
    // after "inv hyp".
    for (const QString& Key : {u"M+"_qs, u"M-"_qs, u"MC"_qs, u"MR"_qs}) {
        PressKeys(Engine, u"inv hyp "_qs + Key);
        EXPECT_FALSE(Engine.IsInv() || Engine.IsHyp()) << Key.toStdString();
    }
}

TEST_F(EngineTest, WritingMemoryAlwaysRaisesTheEvent)
{
    int Events = 0;
    Engine.SetOnMemoryChange([&](TObject*) { ++Events; });
    // Writing the same value twice still raises two events, so the event does not depend on the
    // value changing.
    Engine.SetMemory(0);
    Engine.SetMemory(0);
    EXPECT_EQ(Events, 2);
    Engine.SetMemory(2.5L);
    // The register is formatted with four decimals, as the display is.
    EXPECT_EQ(Engine.GetMemoryContents(), u"2.5000"_qs);
}

TEST_F(EngineTest, MemoryOverflowReachesTheCallerAndLeavesTheMemory)
{
    const Extended Max = std::numeric_limits<Extended>::max();
    Engine.SetMemory(Max);
    // Max + Max overflows. MemoryAdd passes EOverflow on to the caller, and the register keeps
    // Max; the random-key test accepts this throw only from M+ and M-.
    Engine.InputValue(Max);
    EXPECT_THROW(Engine.MemoryAdd(), EOverflow);
    EXPECT_EQ(Engine.Memory(), Max);
}

// ---- History lines and the hold rule ----

struct HistoryRow {
    bool SameLine; // OperatorSameLine
    const char16_t* Keys;
    const char16_t* History;
};

class HistoryOfKeys : public EngineTest, public ::testing::WithParamInterface<HistoryRow> {};

TEST_P(HistoryOfKeys, WritesTheExpectedLines)
{
    const HistoryRow& Row = GetParam();
    // Each row sets OperatorSameLine before its keys.
    Engine.SetOperatorSameLine(Row.SameLine);
    PressKeys(Engine, QString::fromUtf16(Row.Keys));
    EXPECT_EQ(HistoryLines(Engine), Lines(Row.History));
}

// With SameLine, an operator's text is held and put in front of the next line: "2 + 3 =" writes "+
// 3.0000" and "= 5.0000" instead of separate lines.
const HistoryRow HistoryRows[] = {
    {false, u"2 + 3 =", u"2.0000 | + | 3.0000 | = | 5.0000"},
    {true, u"2 + 3 =", u"2.0000 | + 3.0000 | = 5.0000"},
    {true, u"2 ^ 3 =", u"2.0000 | x ^ y 3.0000 | = 8.0000"},
    {true, u"8 inv ^ 3 =", u"8.0000 | x ^ 1/y 3.0000 | = 2.0000"},
    // Held texts in a row all go in front of the next line; none is lost.
    {true, u"2 + ( 3 + 4 ) =", u"2.0000 | + ( 3.0000 | + 4.0000 | ) | = 9.0000"},
    {true, u"- ( 2 ) =", u"-1.0000 | * ( 2.0000 | ) | = -2.0000"},
    {false, u"2 + ( 3 + 4 ) =", u"2.0000 | + | ( | 3.0000 | + | 4.0000 | ) | = | 9.0000"},
    {true, u"200 + 10 %", u"200.0000 | + 10%"},
    {false, u"200 + 10 %", u"200.0000 | + | 10 | %"},
    {true, u"200 + %", u"200.0000 | + %"},
    // The typed text goes in as typed, unformatted.
    {false, u"1,5.0 %", u"1,5.0 | %"},
    // A held text survives AllClear and joins the next line.
    {true, u"2 + AC 3 =", u"+ 3.0000 | = 3.0000"},
    {true, u"1 / 0 =", u"- - - - ERROR - - - - | = Error!"},
    // The error procedure empties the history but not the held "+", which joins the error line.
    {true, u"2 + =", u"+ - - - - ERROR - - - - | = Error!"},
    {true, u"1 / 0 +", u"- - - - ERROR - - - -"},
    {true, u"1 / 0 + 5 =", u"- - - - ERROR - - - - | = Error!"},
    {true, u"2 + pi", u"2.0000 | + 3.1416"},
    {true, u"2 + paper", u"2.0000 | + - - - - - - - - - - -"},
    {false, u"pi M+ paper", u"3.1416 | M+ | - - - - - - - - - - -"},
    // Entry keys write nothing.
    {false, u"1.5 E - 3 < < C inv hyp", u""},
};

INSTANTIATE_TEST_SUITE_P(Keys, HistoryOfKeys, ::testing::ValuesIn(HistoryRows),
                         [](const auto& Info) {
                             // The "sameline_" prefix keeps the test names apart when the same
                             // keys appear in both modes.
                             return std::string(Info.param.SameLine ? "sameline_" : "") +
                                    KeysName(QString::fromUtf16(Info.param.Keys));
                         });

// ---- Reading the history ----

TEST_F(EngineTest, NextEntryReadsOldestFirstThenEmptyAndStops)
{
    PressKeys(Engine, u"2 + 3"_qs);
    // InputValue replaces the typed 3, so the history holds 2.0000, +, 1.0000 at indexes 0 to 2.
    Engine.InputValue(1); // lines: 2.0000, +, 1.0000
    // HistoryStart lets the next read return the oldest line. After three lines, the fourth read
    // returns empty and leaves the position on the last index, 2.
    Engine.HistoryStart();
    QStringList Read;
    for (int I = 0; I < 4; ++I)
        Read << Engine.GetNextHistoryEntry();
    EXPECT_EQ(Read, (QStringList{u"2.0000"_qs, u"+"_qs, u"1.0000"_qs, QString()}));
    EXPECT_EQ(Engine.GetHistoryPosition(), 2);
    EXPECT_EQ(Engine.GetLastHistoryEntry(), u"1.0000"_qs);
    // HistoryItem counts from 0, so index 1 is the operator line.
    EXPECT_EQ(Engine.HistoryItem(1), u"+"_qs);

    // Adding lines does not move the position.
    Engine.PaperLine();
    // The paper line is appended at index 3, and the position stays at 2, so the next read returns
    // it.
    EXPECT_EQ(Engine.GetHistoryPosition(), 2);
    EXPECT_EQ(Engine.GetNextHistoryEntry(), u"- - - - - - - - - - -"_qs);
}

TEST_F(EngineTest, PositionsOutsideTheHistoryReadNothing)
{
    // Before any key the history is empty, so both reads return nothing.
    EXPECT_EQ(Engine.GetNextHistoryEntry(), QString());
    EXPECT_EQ(Engine.GetLastHistoryEntry(), QString());
    PressKeys(Engine, u"pi nat"_qs);

    Engine.SetHistoryPosition(5);
    EXPECT_EQ(Engine.GetNextHistoryEntry(), QString());
    // A read first moves one step and then reads. From -3, the reads land on -2 and -1, which are
    // empty, and then on 0, the only line.
    Engine.SetHistoryPosition(-3);
    EXPECT_EQ(Engine.GetNextHistoryEntry(), QString());
    EXPECT_EQ(Engine.GetNextHistoryEntry(), QString());
    EXPECT_EQ(Engine.GetNextHistoryEntry(), u"3.1416"_qs);
#ifdef QT_NO_DEBUG
    // An index past the end gives an empty text only where debug assertions are off.
    EXPECT_EQ(Engine.GetHistoryEntry(2), QString()); // asserted in debug builds
#endif
}

TEST_F(EngineTest, APositionAtOrBeyondTheLastLineStays)
{
    PressKeys(Engine, u"pi nat"_qs);
    // With one line at index 0, all three positions lie beyond it. The largest int checks that a
    // read does not step past it and wrap around.
    for (const std::int32_t Position : {1, 5, std::numeric_limits<std::int32_t>::max()}) {
        Engine.SetHistoryPosition(Position);
        EXPECT_EQ(Engine.GetNextHistoryEntry(), QString()) << Position;
        EXPECT_EQ(Engine.GetHistoryPosition(), Position);
    }
    Engine.ClearHistory();
    Engine.SetHistoryPosition(-3);
    EXPECT_EQ(Engine.GetNextHistoryEntry(), QString());
    // In an empty history a read leaves even a negative position where it is.
    EXPECT_EQ(Engine.GetHistoryPosition(), -3) << "an empty history moves nothing";
}

TEST_F(EngineTest, ClearingTheHistoryResetsThePositionAndRaisesNothing)
{
    int Events = 0;
    Engine.SetOnHistoryChange([&](TObject*) { ++Events; });
    PressKeys(Engine, u"pi nat"_qs);
    Engine.HistoryStart();
    Engine.GetNextHistoryEntry();
    Engine.ClearHistory();
    EXPECT_EQ(Engine.GetHistoryLength(), 0);
    EXPECT_EQ(Engine.GetHistoryPosition(), -1);
    // Only the two events from "pi nat" are counted, so ClearHistory raises none, while PaperLine
    // then raises one.
    EXPECT_EQ(Events, 2);
    Engine.PaperLine();
    EXPECT_EQ(Events, 3);
}

} // namespace
