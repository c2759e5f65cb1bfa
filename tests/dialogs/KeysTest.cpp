// Every key of both dialogs, clicked with the mouse: the engine operation it reaches shows in the
// displays, in the history, on the clipboard or in how the dialog ends.
#include "CalcFormFixture.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// Selects the one observable that ReachesItsEngineOperation compares with Expected: the value
// display, the memory display, the RadBtn caption, the Cancelled flag together with how the dialog
// closed, or the clipboard text.
enum TProbe { pValue, pMemory, pRadCaption, pCancelled, pClipboard };

// One table row. In the coverage test, Setup is split on single blanks and Key is added as one
// more name, so the names in Setup must be separated by exactly one blank.
struct TKeyRow {
    const char* Key;   // the key clicked last
    const char* Setup; // keys clicked before it
    TProbe Probe;
    // Always compared as text; for pCancelled it is "true" or "false", because the test turns the
    // Cancelled flag into one of those two words.
    const char* Expected;
    const char* History;     // the newest history line afterwards, or null where none is checked
    // Rows marked Scientific give a case for the scientific dialog only. The default of false lets
    // every other row leave this field out.
    bool Scientific = false; // a key of the scientific dialog only
};

// Results worked out by hand: 4 decimals, radians, precedence and prefix functions on (a
// function key comes before its argument).
const TKeyRow KeyRows[] = {
    {"ZeroBtn", "OneBtn", pValue, "10", nullptr},
    {"OneBtn", "", pValue, "1", nullptr},
    {"TwoBtn", "", pValue, "2", nullptr},
    {"ThreeBtn", "", pValue, "3", nullptr},
    {"FourBtn", "", pValue, "4", nullptr},
    {"FiveBtn", "", pValue, "5", nullptr},
    {"SixBtn", "", pValue, "6", nullptr},
    {"SevenBtn", "", pValue, "7", nullptr},
    {"EightBtn", "", pValue, "8", nullptr},
    {"NineBtn", "", pValue, "9", nullptr},
    {"PointBtn", "OneBtn", pValue, "1.", nullptr},
    {"ChangeSignBtn", "FiveBtn", pValue, "-5", nullptr},
    {"EqualsBtn", "TwoBtn AddBtn ThreeBtn", pValue, "5.0000", "5.0000"},
    {"AddBtn", "TwoBtn AddBtn ThreeBtn", pValue, "5.0000", nullptr},
    {"SubtractBtn", "SevenBtn SubtractBtn TwoBtn", pValue, "5.0000", nullptr},
    {"MultiplyBtn", "ThreeBtn MultiplyBtn FourBtn", pValue, "12.0000", nullptr},
    {"DivideBtn", "EightBtn DivideBtn TwoBtn", pValue, "4.0000", nullptr},
    {"EqualsBtn", "TwoBtn MultiplyBtn LeftBracketBtn ThreeBtn AddBtn FourBtn RightBracketBtn",
     pValue, "14.0000", "14.0000"},
    {"RightBracketBtn", "TwoBtn MultiplyBtn LeftBracketBtn ThreeBtn AddBtn FourBtn", pValue,
     "7.0000", nullptr},
    {"LeftBracketBtn", "TwoBtn MultiplyBtn", pValue, "2.0000", nullptr},
    {"AllClearBtn", "FiveBtn AddBtn ThreeBtn", pValue, "0", nullptr},
    {"EqualsBtn", "FiveBtn AddBtn ThreeBtn ClearBtn FourBtn", pValue, "9.0000", nullptr},
    {"ClearBtn", "FiveBtn AddBtn ThreeBtn", pValue, "0", nullptr},
    {"MemoryAddBtn", "FiveBtn", pMemory, "5.0000", "M+"},
    {"MemorySubtractBtn", "FiveBtn", pMemory, "-5.0000", "M-"},
    {"MemoryClearBtn", "FiveBtn MemoryAddBtn", pMemory, "0.0000", "MC"},
    {"MemoryRecallBtn", "FiveBtn MemoryAddBtn AllClearBtn", pValue, "5.0000", "MR"},
    {"EqualsBtn", "TwoBtn PowerBtn ThreeBtn", pValue, "8.0000", nullptr},
    {"PiBtn", "", pValue, "3.1416", nullptr},
    {"EBtn", "", pValue, "2.7183", nullptr},
    {"SquareBtn", "ThreeBtn", pValue, "9.0000", nullptr},
    {"EqualsBtn", "SqRootBtn NineBtn", pValue, "3.0000", nullptr},
    {"InvertBtn", "FourBtn", pValue, "0.2500", nullptr},
    {"EqualsBtn", "LogBtn OneBtn ZeroBtn ZeroBtn", pValue, "2.0000", nullptr},
    {"EqualsBtn", "LNBtn EBtn", pValue, "1.0000", nullptr},
    {"EqualsBtn", "SinBtn OneBtn", pValue, "0.8415", nullptr},
    {"EqualsBtn", "CosBtn ZeroBtn", pValue, "1.0000", nullptr},
    {"EqualsBtn", "TanBtn OneBtn", pValue, "1.5574", nullptr},
    {"EqualsBtn", "InvBtn SinBtn OneBtn", pValue, "1.5708", nullptr},
    {"BackSpaceBtn", "OneBtn TwoBtn", pValue, "1", nullptr},
    {"RadBtn", "", pRadCaption, "deg", nullptr},
    {"EqualsBtn", "TwoBtn ZeroBtn ZeroBtn AddBtn OneBtn ZeroBtn PercentBtn", pValue, "220.0000",
     nullptr},
    {"ExitBtn", "", pCancelled, "false", nullptr},
    {"CancelBtn", "", pCancelled, "true", nullptr},
    {"CopyBtn", "FourBtn TwoBtn", pClipboard, "42", nullptr},
    {"PasteBtn", "", pValue, "12.5000", nullptr},
    {"EqualsBtn", "HypBtn SinBtn OneBtn", pValue, "1.1752", nullptr, true},
    {"EqualsBtn", "OneBtn ExpBtn ThreeBtn", pValue, "1000.0000", nullptr, true},
    {"ExpBtn", "OneBtn", pValue, "1E", nullptr, true},
    {"EqualsBtn", "Lg2btn EightBtn", pValue, "3.0000", nullptr, true},
};

// A table row copied together with the dialog it runs in and its position in KeyRows. The position
// is needed because the same Key, EqualsBtn above all, ends many rows, and the test names must
// still be distinct.
struct TKeyCase {
    TDialogKind Kind;
    TKeyRow Row;
    int Index;
};

// Builds the parameter list: every row for dkScientific, and only the rows without Scientific for
// dkStandard. The four Scientific rows therefore give cases under the scientific dialog only.
std::vector<TKeyCase> KeyCases()
{
    std::vector<TKeyCase> Cases;
    for (TDialogKind Kind : {dkStandard, dkScientific}) {
        // Index restarts for each dialog and also counts skipped rows, so a row has the same
        // number in both dialogs' test names.
        int Index = 0;
        for (const TKeyRow& Row : KeyRows) {
            if (!Row.Scientific || Kind == dkScientific)
                Cases.push_back({Kind, Row, Index});
            // Incremented outside the if, so skipping a scientific row for the standard dialog
            // still uses up its number.
            ++Index;
        }
    }
    return Cases;
}

class ClickedKey : public CalcFormTest, public testing::WithParamInterface<TKeyCase> {};

TEST_P(ClickedKey, ReachesItsEngineOperation)
{
    const TKeyCase& Case = GetParam();
    Open(Case.Kind);
    // Seeded before any click so that the PasteBtn row has a known text to paste: "12.5" shown
    // with 4 decimals is "12.5000". The seed also overwrites whatever an earlier CopyBtn case left
    // on the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("12.5"));
    ClickKeys(*Form, QString::fromLatin1(Case.Row.Setup));
    // Key is clicked after Setup and on its own, so the key under test is always the last one to
    // reach the engine.
    ClickKeys(*Form, QString::fromLatin1(Case.Row.Key));
    const QString Expected = QString::fromUtf8(Case.Row.Expected);
    switch (Case.Row.Probe) {
    case pValue:
        EXPECT_EQ(Shown(), Expected);
        break;
    case pMemory:
        EXPECT_EQ(MemoryShown(), Expected);
        break;
    case pRadCaption:
        EXPECT_EQ(Form->RadBtn->text(), Expected);
        break;
    case pCancelled:
        // ExitBtn must leave Cancelled false and CancelBtn must set it; either key must also hide
        // the dialog.
        EXPECT_EQ(Form->Cancelled ? QStringLiteral("true") : QStringLiteral("false"), Expected);
        EXPECT_FALSE(Form->isVisible()) << "the key closes the dialog";
        // The dialog result has to agree with the flag: Rejected when cancelled, Accepted
        // otherwise.
        EXPECT_EQ(Form->result(), Form->Cancelled ? QDialog::Rejected : QDialog::Accepted);
        break;
    case pClipboard:
        EXPECT_EQ(QGuiApplication::clipboard()->text(), Expected);
        break;
    }
    // Rows with a null History leave the engine's history unchecked; only the equals and memory
    // rows name a line.
    if (Case.Row.History) {
        EXPECT_EQ(Form->CalcEngine->GetLastHistoryEntry(), QString::fromUtf8(Case.Row.History));
    }
}

// Joins the dialog name, the key, "_row" and the row's index; with EqualsBtn as the key of many
// rows, only the index keeps the names apart.
std::string KeyCaseName(const testing::TestParamInfo<TKeyCase>& Info)
{
    return std::string(DialogName(Info.param.Kind)) + "_" + Info.param.Row.Key + "_row" +
           std::to_string(Info.param.Index);
}

INSTANTIATE_TEST_SUITE_P(BothDialogs, ClickedKey, testing::ValuesIn(KeyCases()), KeyCaseName);

// Every key of each dialog appears in the table above, so none goes unclicked.
TEST(KeyTable, CoversEveryKeyOfBothDialogs)
{
    RegionalSettingsScope Regional{SeparatorSettings(u'.', u',')};
    for (TDialogKind Kind : {dkStandard, dkScientific}) {
        auto Form = MakeForm(Kind);
        // Only direct children of CalcPanel are counted, so a button inside a nested widget would
        // escape this check.
        const auto Keys =
            Form->CalcPanel->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
        // The scientific dialog has three more keys than the standard one; the table's
        // scientific-only rows are the ones that click HypBtn, ExpBtn and Lg2btn.
        EXPECT_EQ(Keys.size(), Kind == dkStandard ? 44 : 47);
        for (QAbstractButton* Key : Keys) {
            bool Clicked = false;
            // Every row is searched, whatever its Scientific flag, so a key counts as clicked if
            // its name appears anywhere in any Setup or Key.
            for (const TKeyRow& Row : KeyRows) {
                const QStringList Names = QString::fromLatin1(Row.Setup).split(u' ')
                                          << QString::fromLatin1(Row.Key);
                Clicked = Clicked || Names.contains(Key->objectName());
            }
            EXPECT_TRUE(Clicked) << DialogName(Kind) << " " << Key->objectName().toStdString();
        }
    }
}

} // namespace
