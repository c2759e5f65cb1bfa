// Which events each key raises, how often and in which order.
#include "EngineDriver.h"
#include "Qor.Formatters.Numeric.h"

namespace {

// Records every event of an engine as one word, in order.
class EventLog {
public:
    // Handlers are installed here, so events raised before the log is built are not recorded, such
    // as those from settings written first.
    explicit EventLog(TQorCalcEngine& Engine)
    {
        // Record builds one handler per event word. Each word is a string literal with static
        // storage, so capturing the pointer by value stays valid after the constructor returns.
        auto Record = [this, &Engine](const char16_t* Word) {
            return [this, &Engine, Word](TObject* Sender) {
                // Checks that each event comes from this engine. The word is streamed so that a
                // failure names the event with the wrong sender.
                EXPECT_EQ(Sender, &Engine) << "event " << QString::fromUtf16(Word).toStdString();
                FWords << QString::fromUtf16(Word);
            };
        };
        Engine.SetOnDisplayChange(Record(u"display"));
        Engine.SetOnHistoryChange(Record(u"history"));
        Engine.SetOnError(Record(u"error"));
        Engine.SetOnMemoryChange(Record(u"memory"));
        Engine.SetOnSetToggles(Record(u"set"));
        Engine.SetOnClearToggles(Record(u"clear"));
        Engine.SetOnDecimalPlacesChange(Record(u"decimals"));
        Engine.SetOnAngleModeChange(Record(u"angle"));
        // The language event also passes the language, so it gets its own handler, and that
        // handler does not check the sender.
        Engine.SetOnLanguageChange([this](TObject*, TQorLanguage&) { FWords << u"language"_qs; });
    }

    // Returns the words recorded since the last Take, joined by spaces, and empties the log so
    // each check sees only the events of its own keys. An empty log gives an empty string, and two
    // words display and history give "display history".
    QString Take()
    {
        const QString Joined = FWords.join(u' ');
        FWords.clear();
        return Joined;
    }

private:
    QStringList FWords;
};

// One case: whether operators share the line with their operand, the keys pressed, and the
// expected event words separated by spaces.
struct EventRow {
    bool SameLine;
    const char16_t* Keys;
    const char16_t* Events;
};

class Events : public EngineTest, public ::testing::WithParamInterface<EventRow> {};

TEST_P(Events, AreRaisedOnceEachInOrder)
{
    const EventRow& Row = GetParam();
    // The option is written before the log exists, so writing it is never counted among the key
    // events.
    Engine.SetOperatorSameLine(Row.SameLine);
    EventLog Log(Engine);
    PressKeys(Engine, QString::fromUtf16(Row.Keys));
    // Comparing the whole joined string checks count and order at once: a missing, extra or
    // swapped word fails the case.
    EXPECT_EQ(Log.Take(), QString::fromUtf16(Row.Events));
}

// Some keys appear with both values of SameLine. For example, "2 +" gives "display history display
// history" without the same line and "display history display" with it, one history event fewer.
const EventRow EventRows[] = {
    {false, u"7", u"display"},
    {false, u"7 . 5 <", u"display display display display"},
    {false, u"< ,", u"display"},
    {false, u"inv 7", u"set display clear"},
    {false, u"inv inv hyp hyp", u"set clear set clear"},
    {false, u"inv hyp 7", u"set set display clear"},
    {false, u"inv .", u"set clear display"},
    {false, u"inv <", u"set clear"},
    {false, u"inv E", u"set display clear"},
    {false, u"inv C", u"set clear display"},
    // Brackets and constants leave the toggles on.
    {false, u"inv ( pi )", u"set display history display history display history"},
    {false, u"2 +", u"display history display history"},
    {true, u"2 +", u"display history display"},
    {false, u"2 + 3 =", u"display history display history display history display history history"},
    {true, u"2 + 3 =", u"display history display display history display history"},
    {false, u"inv 2 ^", u"set display clear history display history"},
    // Operator and result keys switch the toggles off after their own work; percent of a
    // value does not.
    {false, u"2 inv +", u"display set history display history clear"},
    {false, u"2 inv =", u"display set history display clear history history"},
    {false, u"5 inv %", u"display set history history display"},
    // The error procedure: cleared ("0"), the error text, its line, OnError; then "=" and
    // "Error!".
    {false, u"1 / 0 inv =",
     u"display history display history display set history clear display display history error "
     u"history history"},
    // A key whose reduction fails finishes on the cleared engine: "+" shows "0" and writes "+".
    {false, u"1 / 0 +",
     u"display history display history display history display display history error display "
     u"history"},
    {false, u"2 + 3 )", u"display history display history display history display history"},
    // A minus sign before "(" becomes -1 and "*".
    {false, u"- (", u"display display history display history display history"},
    {false, u"2 M+", u"display history display history memory"},
    {false, u"inv M+", u"set display clear history memory"},
    {false, u"inv MR", u"set display clear history"},
    {false, u"MC", u"history memory"},
    {false, u"MR", u"display history"},
    {false, u"pi", u"display history"},
    {false, u"AC", u"display"},
    {false, u"paper", u"history"},
    {false, u"200 + 10 %",
     u"display display display history display history display display "
     u"history history display"},
    {true, u"200 + 10 %",
     u"display display display history display display display history "
     u"display"},
};

// Names each case after its keys, with "sameline_" in front when set, so rows with equal keys but
// different options get distinct names.
INSTANTIATE_TEST_SUITE_P(Keys, Events, ::testing::ValuesIn(EventRows), [](const auto& Info) {
    return std::string(Info.param.SameLine ? "sameline_" : "") +
           KeysName(QString::fromUtf16(Info.param.Keys));
});

// With the memory line, the memory event follows both lines.
TEST_F(EngineTest, MemoryKeysWithTheMemoryLineRaiseTheMemoryEventLast)
{
    // The rows run in sequence on one engine, so each row's events follow from the memory and
    // display left by the rows before it; for example, "M-" acts on what "2 M+" left.
    const struct {
        const char16_t* Keys;
        const char16_t* Events;
    } Rows[] = {
        {u"MC", u"history history memory"},
        {u"2 M+", u"display history display history history memory"},
        {u"M-", u"display history history memory"},
        {u"MR", u"display history history"},
    };
    // The memory line is switched on before the log exists, so writing it is not recorded.
    Engine.SetMemoryHistory(true);
    EventLog Log(Engine);
    for (const auto& Row : Rows) {
        PressKeys(Engine, QString::fromUtf16(Row.Keys));
        EXPECT_EQ(Log.Take(), QString::fromUtf16(Row.Events))
            << QString::fromUtf16(Row.Keys).toStdString();
    }
}

// Each writer is called twice with the same value, and only the first call, which changes the
// value, raises events. The decimals writer raises display before decimals, since the shown text
// depends on the decimals.
TEST_F(EngineTest, PropertyWritersRaiseTheirEventOnlyOnAChange)
{
    EventLog Log(Engine);
    Engine.SetDecimalPlaces(2);
    Engine.SetDecimalPlaces(2);
    EXPECT_EQ(Log.Take(), u"display decimals"_qs);
    Engine.SetAngleMode(amDegrees);
    Engine.SetAngleMode(amDegrees);
    EXPECT_EQ(Log.Take(), u"angle"_qs);
    Engine.SetLanguage(elGerman);
    Engine.SetLanguage(elGerman);
    EXPECT_EQ(Log.Take(), u"language"_qs);
    // These only store.
    Engine.SetPrecedence(false);
    Engine.SetBinaryPercent(true);
    Engine.SetOperatorSameLine(true);
    Engine.SetMemoryHistory(true);
    Engine.SetGradMode(true);
    Engine.SetMaxDisplayLength(10);
    Engine.SetPrefixFunctions(false);
    Engine.SetIgnoreError(true);
    EXPECT_EQ(Log.Take(), QString());
}

// The engine ignores the formatter's change notices: nothing is redrawn until the next key.
TEST_F(EngineTest, NeitherLinkingNorChangingTheFormatterRedraws)
{
    // The formatter is local, and it is unlinked at the end so that the engine holds no pointer to
    // it once it is destroyed.
    TQorFloatFormatter Formatter;
    PressKeys(Engine, u"1234"_qs);
    // The log starts after the typing, so only linking and changing the formatter could add events
    // here.
    EventLog Log(Engine);
    Engine.SetFormatter(&Formatter);
    Formatter.SetShowThousands(true);
    EXPECT_EQ(Log.Take(), QString());
    EXPECT_EQ(Engine.GetDisplayStr(), u"1234"_qs);
    PressKeys(Engine, u"5"_qs);
    // The next digit makes the engine redraw, and the new text uses the formatter's thousands
    // grouping.
    EXPECT_EQ(Engine.GetDisplayStr(), u"12,345"_qs);
    Engine.SetFormatter(nullptr);
}

} // namespace
