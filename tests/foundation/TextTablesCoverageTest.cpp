// Row coverage and data hygiene of the four text tables: the number of rows per language and the
// telling rows are checked against fixed figures, independently of the lookups.
#include <Qor.Resources.Calculator.h>
#include <Qor.Resources.Calendar.h>
#include <Qor.Resources.Globals.h>
#include <Qor.Resources.Math.h>

#include "QorTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

enum TableKind { Calc, Math, Global, Calendar };

const char* const LanguageNames[QorLanguageCount] = {
    "elEnglishInt", "elEnglishUS", "elBrazPort", "elChineseSimplified", "elCzech",  "elDanish",
    "elFinnish",    "elFrench",    "elGerman",   "elNorwegian",         "elPolish", "elRussian",
    "elSpanish",    "elSwedish",   "elUSER"};

// A row of any of the tables, its text copied into a QString.
struct AnyRow {
    int Language;
    int Id;
    QString Text;
};

struct TableUnderTest {
    const char* Name;
    int ExpectedIdCount;
    int DeclaredIdCount; // last enumerator + 1
    std::array<int, QorLanguageCount> ExpectedRowsPerLanguage;
    std::vector<AnyRow> Rows;
};

template <typename Table> std::vector<AnyRow> RowsOf()
{
    std::vector<AnyRow> Result;
    for (const auto& Row : Table::Rows())
        Result.push_back({int(Row.Language), int(Row.Id),
                          QString(reinterpret_cast<const QChar*>(Row.Text.data()),
                                  static_cast<qsizetype>(Row.Text.size()))});
    return Result;
}

// Indexed by TableKind. Row counts per language in the order of TQorLanguage.
const std::vector<TableUnderTest>& Tables()
{
    static const std::vector<TableUnderTest> Result = {
        {"Calculator",
         156,
         ectChangeTruncate + 1,
         {156, 0, 67, 70, 35, 47, 0, 38, 34, 41, 36, 41, 56, 0, 0},
         RowsOf<TQorCalculatorStrings>()},
        {"Math",
         89,
         emtVectorTooSmall + 1,
         {89, 0, 84, 85, 68, 81, 7, 77, 86, 77, 77, 81, 85, 7, 0},
         RowsOf<TQorMathStrings>()},
        {"Global",
         79,
         egtCustomFormat + 1,
         {79, 2, 71, 73, 20, 45, 26, 37, 54, 32, 49, 54, 52, 1, 0},
         RowsOf<TQorGlobalStrings>()},
        {"Calendar",
         96,
         ectYomKippur + 1,
         {96, 0, 38, 66, 15, 15, 14, 14, 16, 15, 15, 14, 16, 14, 0},
         RowsOf<TQorCalendarStrings>()},
    };
    return Result;
}

std::string Describe(const TableUnderTest& Table, const AnyRow& Row)
{
    const char* Language =
        Row.Language >= 0 && Row.Language < QorLanguageCount ? LanguageNames[Row.Language] : "?";
    return std::string(Table.Name) + ", " + Language + ", identifier " + std::to_string(Row.Id) +
           ": \"" + Row.Text.toStdString() + "\"";
}

// What windows-1252 makes of the bytes 0x80-0x9F: the second byte of a UTF-8 sequence read as
// that code page.
bool IsCp1252High(char16_t C)
{
    static constexpr char16_t Chars[] = u"€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ";
    for (char16_t Each : Chars)
        if (Each != 0 && Each == C)
            return true;
    return false;
}

// The first character of Text that points to a decoding fault, described; empty if there is none.
// A carriage return is allowed only where the text is meant to have two lines.
std::string StrayIn(const QString& Text, bool CarriageReturnAllowed)
{
    auto Hex = [](char16_t C) { return QString::number(C, 16).toUpper().toStdString(); };
    for (qsizetype I = 0; I < Text.size(); ++I) {
        const char16_t C = Text[I].unicode();
        const char16_t Next = I + 1 < Text.size() ? Text[I + 1].unicode() : 0;
        if (C == 0xFFFD)
            return "replacement character at " + std::to_string(I);
        if ((C < 0x20 && !(C == u'\r' && CarriageReturnAllowed)) || (C >= 0x7F && C <= 0x9F))
            return "control character U+" + Hex(C) + " at " + std::to_string(I);
        if (QChar::isHighSurrogate(C)
                ? !QChar::isLowSurrogate(Next)
                : QChar::isLowSurrogate(C) && (I == 0 || !Text[I - 1].isHighSurrogate()))
            return "unpaired surrogate at " + std::to_string(I);
        // A UTF-8 lead byte read as Latin-1 or windows-1252, followed by a continuation byte
        // read the same way: "Ã©" for "é", "â€“" for "–".
        const bool Lead = C >= 0xC2 && C <= 0xEF;
        const bool Continuation = (Next >= 0xA0 && Next <= 0xBF) || IsCp1252High(Next);
        if ((Lead && Continuation) || (C == 0xC3 && Next >= 0x80 && Next <= 0xFF))
            return "mis-decoded sequence U+" + Hex(C) + " U+" + Hex(Next) + " at " +
                   std::to_string(I);
    }
    return {};
}

class TextTableCoverage : public testing::TestWithParam<TableKind> {
protected:
    const TableUnderTest& Table() const { return Tables()[GetParam()]; }
};

TEST_P(TextTableCoverage, IdentifierCountAsExpected)
{
    EXPECT_EQ(Table().DeclaredIdCount, Table().ExpectedIdCount) << Table().Name;
}

TEST_P(TextTableCoverage, RowsPerLanguageAsExpected)
{
    std::array<int, QorLanguageCount> Counted{};
    for (const AnyRow& Row : Table().Rows)
        if (Row.Language >= 0 && Row.Language < QorLanguageCount)
            ++Counted[Row.Language];
    for (int L = 0; L < QorLanguageCount; ++L)
        EXPECT_EQ(Counted[L], Table().ExpectedRowsPerLanguage[L])
            << Table().Name << ", " << LanguageNames[L];
}

TEST_P(TextTableCoverage, LanguagesAndIdentifiersInRange)
{
    for (const AnyRow& Row : Table().Rows) {
        EXPECT_TRUE(Row.Language >= 0 && Row.Language < elUSER) << Describe(Table(), Row);
        EXPECT_TRUE(Row.Id >= 0 && Row.Id < Table().ExpectedIdCount) << Describe(Table(), Row);
    }
}

TEST_P(TextTableCoverage, NoEmptyRow)
{
    for (const AnyRow& Row : Table().Rows)
        EXPECT_FALSE(Row.Text.isEmpty()) << Describe(Table(), Row);
}

TEST_P(TextTableCoverage, EachLanguageAndIdentifierOnce)
{
    std::map<std::pair<int, int>, int> Seen;
    for (const AnyRow& Row : Table().Rows) {
        const int Times = ++Seen[std::make_pair(Row.Language, Row.Id)];
        EXPECT_EQ(Times, 1) << "repeated: " << Describe(Table(), Row);
    }
}

TEST_P(TextTableCoverage, NoStrayCharacters)
{
    for (const AnyRow& Row : Table().Rows) {
        const bool TwoLines = GetParam() == Math && Row.Id == emtMatrixMult;
        EXPECT_EQ(StrayIn(Row.Text, TwoLines), "") << Describe(Table(), Row);
    }
}

const char* TableName(const testing::TestParamInfo<TableKind>& Info)
{
    return Tables()[Info.param].Name;
}

INSTANTIATE_TEST_SUITE_P(TextTables, TextTableCoverage,
                         testing::Values(Calc, Math, Global, Calendar), TableName);

// The checker itself must see the faults it is there to find.
TEST(TextTableData, StrayCharacterCheckFindsDecodingFaults)
{
    struct Case {
        const char16_t* Text;
        bool CarriageReturnAllowed;
        bool Stray;
    };
    const Case Cases[] = {
        {u"Schließen, ohne ein Datum zu wählen", false, false},
        {u"Año siguiente", false, false},
        {u"¡Error!", false, false},
        {u"Calendário islâmico", false, false},
        {u"计算器", false, false},
        {u"Очистить все", false, false},
        {u"- - - - ERRO  - - - -", false, false},
        {u"two\rlines", true, false},
        {u"two\rlines", false, true},
        {u"tab\there", true, true},
        {u"nul\u0001", false, true},
        {u"Kalkula\uFFFDka", false, true},
        {u"Ã©tÃ©", false, true}, // "été" read as Latin-1
        {u"AÃ±o", false, true},  // "Año"
        {u"Ã\u00A0 demain", false, true},
        {u"â€“", false, true},          // "–" read as windows-1252
        {u"Ð\u009Fривет", false, true}, // Cyrillic read as Latin-1
        {u"Â°", false, true},
        {u"bad\xD800", false, true},
        {u"\u0085next line", false, true},
    };
    for (const Case& Each : Cases) {
        const QString Text = QString::fromUtf16(Each.Text);
        EXPECT_EQ(!StrayIn(Text, Each.CarriageReturnAllowed).empty(), Each.Stray)
            << Text.toStdString();
    }
}

// A telling row: its text must be in the table exactly, as a row of its own (a lookup
// would hide a missing row behind the English fallback).
struct TellingRow {
    TableKind Table;
    TQorLanguage Language;
    int Id;
    const char16_t* Text;
};

const std::vector<TellingRow>& TellingRows()
{
    static const std::vector<TellingRow> Result = {
        {Calc, elEnglishInt, ectACKey, u"AC"},
        {Calc, elEnglishInt, ectANDKey, u"and"},
        {Calc, elEnglishInt, ectCalculator, u"Calculator"},
        {Calc, elEnglishInt, ectCKey, u"C"},
        {Calc, elEnglishInt, ectClKey, u"Cl"},
        {Calc, elEnglishInt, ectCosKey, u"cos"},
        {Calc, elEnglishInt, ectDegAbbrev, u"deg"},
        {Calc, elEnglishInt, ectExpKey, u"exp"},
        {Calc, elEnglishInt, ectGraAbbrev, u"gra"},
        {Calc, elEnglishInt, ectHypKey, u"hyp"},
        {Calc, elEnglishInt, ectInvAbbrev, u"inv"},
        {Calc, elEnglishInt, ectLg2Key, u"lg2"},
        {Calc, elEnglishInt, ectLnKey, u"ln"},
        {Calc, elEnglishInt, ectLogKey, u"log"},
        {Calc, elEnglishInt, ectMAddKey, u"M+"},
        {Calc, elEnglishInt, ectMCKey, u"MC"},
        {Calc, elEnglishInt, ectMODKey, u"mod"},
        {Calc, elEnglishInt, ectMRKey, u"MR"},
        {Calc, elEnglishInt, ectMSubtractKey, u"M-"},
        {Calc, elEnglishInt, ectNANDKey, u"nand"},
        {Calc, elEnglishInt, ectNEGKey, u"neg"},
        {Calc, elEnglishInt, ectNORKey, u"nor"},
        {Calc, elEnglishInt, ectNOTKey, u"not"},
        {Calc, elEnglishInt, ectORKey, u"or"},
        {Calc, elEnglishInt, ectRadAbbrev, u"rad"},
        {Calc, elEnglishInt, ectROLKey, u"rol"},
        {Calc, elEnglishInt, ectRORKey, u"ror"},
        {Calc, elEnglishInt, ectSHLKey, u"shl"},
        {Calc, elEnglishInt, ectSHRKey, u"shr"},
        {Calc, elEnglishInt, ectSinKey, u"sin"},
        {Calc, elEnglishInt, ectTanKey, u"tan"},
        {Calc, elEnglishInt, ectUnknownFunction, u"Unknown Function"},
        {Calc, elEnglishInt, ectXNORKey, u"xnor"},
        {Calc, elEnglishInt, ectXORKey, u"xor"},
        {Calc, elEnglishInt, ectErrorMsg, u"Error!"},
        {Calc, elEnglishInt, ectErrorSeparator, u" - "},
        {Calc, elEnglishInt, ect10toXPaper, u"10^x"},
        {Calc, elEnglishInt, ectAbsPaper, u"abs"},
        {Calc, elEnglishInt, ectAddPaper, u"+"},
        {Calc, elEnglishInt, ectANDPaper, u"AND"},
        {Calc, elEnglishInt, ectArccosPaper, u"arccos"},
        {Calc, elEnglishInt, ectArcoshPaper, u"arcosh"},
        {Calc, elEnglishInt, ectArcsinPaper, u"arcsin"},
        {Calc, elEnglishInt, ectArctanPaper, u"arctan"},
        {Calc, elEnglishInt, ectArsinhPaper, u"arsinh"},
        {Calc, elEnglishInt, ectArtanhPaper, u"artanh"},
        {Calc, elEnglishInt, ectCeilingPaper, u"ceiling"},
        {Calc, elEnglishInt, ectCoshPaper, u"cosh"},
        {Calc, elEnglishInt, ectCosPaper, u"cos"},
        {Calc, elEnglishInt, ectDividePaper, u"/"},
        {Calc, elEnglishInt, ectEtoXPaper, u"e^x"},
        {Calc, elEnglishInt, ectFloorPaper, u"floor"},
        {Calc, elEnglishInt, ectGammaPaper, u"gamma"},
        {Calc, elEnglishInt, ectInvertPaper, u"1/x"},
        {Calc, elEnglishInt, ectInvLog2Paper, u"2^x"},
        {Calc, elEnglishInt, ectLnGammaPaper, u"ln gamma"},
        {Calc, elEnglishInt, ectLnPaper, u"ln"},
        {Calc, elEnglishInt, ectLog2Paper, u"log2"},
        {Calc, elEnglishInt, ectLogPaper, u"log"},
        {Calc, elEnglishInt, ectMemAddPaper, u"M+"},
        {Calc, elEnglishInt, ectMemClrPaper, u"MC"},
        {Calc, elEnglishInt, ectMemRecPaper, u"MR"},
        {Calc, elEnglishInt, ectMemSubPaper, u"M-"},
        {Calc, elEnglishInt, ectMODPaper, u"MOD"},
        {Calc, elEnglishInt, ectMultiplyPaper, u"*"},
        {Calc, elEnglishInt, ectNANDPaper, u"NAND"},
        {Calc, elEnglishInt, ectNEGPaper, u"NEG"},
        {Calc, elEnglishInt, ectNORPaper, u"NOR"},
        {Calc, elEnglishInt, ectNOTPaper, u"NOT"},
        {Calc, elEnglishInt, ectORPaper, u"OR"},
        {Calc, elEnglishInt, ectPaperErrLine, u"- - - - ERROR - - - -"},
        {Calc, elEnglishInt, ectPaperLine, u"- - - - - - - - - - -"},
        {Calc, elEnglishInt, ectROLPaper, u"ROL"},
        {Calc, elEnglishInt, ectRORPaper, u"ROR"},
        {Calc, elEnglishInt, ectRoundPaper, u"round"},
        {Calc, elEnglishInt, ectSHLPaper, u"SHL"},
        {Calc, elEnglishInt, ectSHRPaper, u"SHR"},
        {Calc, elEnglishInt, ectSignPaper, u"sign"},
        {Calc, elEnglishInt, ectSinhPaper, u"sinh"},
        {Calc, elEnglishInt, ectSinPaper, u"sin"},
        {Calc, elEnglishInt, ectSqrtPaper, u"sqrt"},
        {Calc, elEnglishInt, ectSquarePaper, u"x^2"},
        {Calc, elEnglishInt, ectSubtractPaper, u"-"},
        {Calc, elEnglishInt, ectTanhPaper, u"tanh"},
        {Calc, elEnglishInt, ectTanPaper, u"tan"},
        {Calc, elEnglishInt, ectXNORPaper, u"XNOR"},
        {Calc, elEnglishInt, ectXORPaper, u"XOR"},
        {Calc, elEnglishInt, ectXpaper, u"x"},
        {Calc, elEnglishInt, ectXpwrInvYPaper, u"x ^ 1/y"},
        {Calc, elEnglishInt, ectXpwrYPaper, u"x ^ y"},
        {Calc, elEnglishInt, ectACHint, u"All Clear"},
        {Calc, elEnglishInt, ectAddHint, u"Add"},
        {Calc, elEnglishInt, ectANDHint, u"and"},
        {Calc, elEnglishInt, ectBackspaceHint, u"BackSpace"},
        {Calc, elEnglishInt, ectBaseHint, u"choose desired base"},
        {Calc, elEnglishInt, ectBitsHint, u"choose desired bit length"},
        {Calc, elEnglishInt, ectCancelHint, u"Exit and Do Not Transfer Result"},
        {Calc, elEnglishInt, ectChangeSignHint, u"Change Sign"},
        {Calc, elEnglishInt, ectClearHint, u"Clear"},
        {Calc, elEnglishInt, ectCopyHint, u"Copy Value to ClipBoard"},
        {Calc, elEnglishInt, ectCosHint, u"Cosine of Value"},
        {Calc, elEnglishInt, ectDecimalsHint, u"Decimal Places"},
        {Calc, elEnglishInt, ectDivideHint, u"Divide"},
        {Calc, elEnglishInt, ectExitHint, u"Exit and Transfer Result"},
        {Calc, elEnglishInt, ectExpHint, u"Exponent"},
        {Calc, elEnglishInt, ectHypHint, u"Hyperbolic Operation"},
        {Calc, elEnglishInt, ectInvertHint, u"Inverts the Value"},
        {Calc, elEnglishInt, ectInvHint, u"Inverse Operation"},
        {Calc, elEnglishInt, ectLg2Hint, u"Logarithm to Base 2"},
        {Calc, elEnglishInt, ectLnHint, u"Natural Logarithm"},
        {Calc, elEnglishInt, ectLogHint, u"Logarithm to Base 10"},
        {Calc, elEnglishInt, ectMAddHint, u"Add To Memory"},
        {Calc, elEnglishInt, ectMCHint, u"Clear Memory"},
        {Calc, elEnglishInt, ectMemoryHint, u"Memory"},
        {Calc, elEnglishInt, ectMODHint, u"mod"},
        {Calc, elEnglishInt, ectMRHint, u"Memory Recall"},
        {Calc, elEnglishInt, ectMSubtractHint, u"Subtract From Memory"},
        {Calc, elEnglishInt, ectMultiplyHint, u"Multiply"},
        {Calc, elEnglishInt, ectNANDHint, u"not and"},
        {Calc, elEnglishInt, ectNaturalHint, u"Natural Constant"},
        {Calc, elEnglishInt, ectNEGHint, u"negate"},
        {Calc, elEnglishInt, ectNORHint, u"not or"},
        {Calc, elEnglishInt, ectNOTHint, u"not"},
        {Calc, elEnglishInt, ectORHint, u"or"},
        {Calc, elEnglishInt, ectPasteHint, u"Paste Value from Clipboard"},
        {Calc, elEnglishInt, ectPercentHint, u"x Percent of y"},
        {Calc, elEnglishInt, ectPiHint, u"Pi (Constant)"},
        {Calc, elEnglishInt, ectPowerHint, u"Raised to the Power of"},
        {Calc, elEnglishInt, ectRadHint, u"Radians or Degrees"},
        {Calc, elEnglishInt, ectROLHint, u"rotate left"},
        {Calc, elEnglishInt, ectRootHint, u"Square Roots the Value"},
        {Calc, elEnglishInt, ectRORHint, u"rotate right"},
        {Calc, elEnglishInt, ectSHLHint, u"shift left"},
        {Calc, elEnglishInt, ectSHRHint, u"shift right"},
        {Calc, elEnglishInt, ectSinHint, u"Sine of Value"},
        {Calc, elEnglishInt, ectSquareHint, u"Squares the Value"},
        {Calc, elEnglishInt, ectSubtractHint, u"Subtract"},
        {Calc, elEnglishInt, ectTanHint, u"Tangent of Value"},
        {Calc, elEnglishInt, ectValueHint, u"Value"},
        {Calc, elEnglishInt, ectXNORHint, u"not exclusive or"},
        {Calc, elEnglishInt, ectXORHint, u"exclusive or"},
        {Calc, elEnglishInt, ectComboBin, u"Bin"},
        {Calc, elEnglishInt, ectComboDec, u"Dec"},
        {Calc, elEnglishInt, ectComboHex, u"Hex"},
        {Calc, elEnglishInt, ectComboOct, u"Oct"},
        {Calc, elEnglishInt, ectCombo16Bits, u"16 bits"},
        {Calc, elEnglishInt, ectCombo32Bits, u"32 bits"},
        {Calc, elEnglishInt, ectCombo64Bits, u"64 bits"},
        {Calc, elEnglishInt, ectCombo8Bits, u"8 bits"},
        {Calc, elEnglishInt, ectSpacingByte, u"Byte Spacing"},
        {Calc, elEnglishInt, ectSpacingDWord, u"DWord Spacing"},
        {Calc, elEnglishInt, ectSpacingNone, u"No Spacing"},
        {Calc, elEnglishInt, ectSpacingWord, u"Word Spacing"},
        {Calc, elEnglishInt, ectChangeClear, u"Clear"},
        {Calc, elEnglishInt, ectChangeExtend, u"Extend"},
        {Calc, elEnglishInt, ectChangeTruncate, u"Truncate"},
        {Math, elEnglishInt, emtAngleTooLarge, u"Angle Magnitude Too Large"},
        {Math, elEnglishInt, emtAtLeastFour, u"Must have at Least 4 Values"},
        {Math, elEnglishInt, emtAtLeastOne, u"Must have at Least 1 Value"},
        {Math, elEnglishInt, emtAtLeastThree, u"Must have at Least 3 Values"},
        {Math, elEnglishInt, emtAtLeastTwo, u"Must have at Least 2 Values"},
        {Math, elEnglishInt, emtBaseInvalid, u"Invalid character found during Base Conversion"},
        {Math, elEnglishInt, emtBaseRange, u"Base must be in the range of 2 to 36"},
        {Math, elEnglishInt, emtBinomDistInvalid, u"Invalid Binomial Distribution"},
        {Math, elEnglishInt, emtBinomInvalid, u"Invalid Binomial Coefficient"},
        {Math, elEnglishInt, emtBinomOverflowed, u"Binomial Coefficient Overflowed"},
        {Math, elEnglishInt, emtCannot, u"Cannot have more than "},
        {Math, elEnglishInt, emtCDivideByZero, u"Complex Division by Zero"},
        {Math, elEnglishInt, emtDecimalPlaces, u" Decimal Places"},
        {Math, elEnglishInt, emtDF, u"Degrees of Freedom must be > 0"},
        {Math, elEnglishInt, emtDivideByZero, u"Division by Zero"},
        {Math, elEnglishInt, emtDoesNotConverge, u"Does Not Converge"},
        {Math, elEnglishInt, emtExpDistInvalid, u"Invalid Exponential Distribution"},
        {Math, elEnglishInt, emtFactOverflow, u"Factorial Calculation cannot exceed 1754"},
        {Math, elEnglishInt, emtHyperGeometricInvalid, u"Invalid HyperGeometric Distribution"},
        {Math, elEnglishInt, emtInvalidAngle, u"Invalid Angle"},
        {Math, elEnglishInt, emtInvalidEquation, u"Invalid Equation"},
        {Math, elEnglishInt, emtInvalidValue, u"Invalid Value"},
        {Math, elEnglishInt, emtInvalidXtoY, u"Invalid XtoY"},
        {Math, elEnglishInt, emtIPAddrComp, u"IP Address Components must be between 0 and 255"},
        {Math, elEnglishInt, emtLowerBound,
         u"Your entered Value is below the acceptable limit of "},
        {Math, elEnglishInt, emtMedianNotFound, u"Median Not Found"},
        {Math, elEnglishInt, emtNotDefinedForOne, u"Not Defined for 1"},
        {Math, elEnglishInt, emtNotDefinedForValue, u"Not Defined for that Value"},
        {Math, elEnglishInt, emtPermInvalid, u"Invalid Permutation"},
        {Math, elEnglishInt, emtPermOverflowed, u"Permutation Overflowed"},
        {Math, elEnglishInt, emtPoissonInvalid, u"Invalid Poisson Distribution"},
        {Math, elEnglishInt, emtPowerInt64, u"Power would cause Int64 overflow"},
        {Math, elEnglishInt, emtQuartilesNotFound, u"Quartiles Not Found"},
        {Math, elEnglishInt, emtSameValue, u"Cannot have Same Value"},
        {Math, elEnglishInt, emtSqRootNeg, u"Square Root of Negative"},
        {Math, elEnglishInt, emtSSError, u"Error with Social Security No"},
        {Math, elEnglishInt, emtStdDev, u"Standard Deviation must be > 0"},
        {Math, elEnglishInt, emtUpperBound,
         u"Your entered Value is above the acceptable limit of "},
        {Math, elEnglishInt, emtValue01, u"Value must be strictly between 0 and 1"},
        {Math, elEnglishInt, emtValue01Inc, u"Value must be between 0 and 1 inclusive"},
        {Math, elEnglishInt, emtValue2, u"Value must be strictly between 0.000002 and 0.999998"},
        {Math, elEnglishInt, emtValueGEZero, u"Value must be >= 0"},
        {Math, elEnglishInt, emtValueGZero, u"Value must be > 0"},
        {Math, elEnglishInt, emtValueLEOne, u"Value must be <= 1"},
        {Math, elEnglishInt, emtValueLEZero, u"Value must be <= 0"},
        {Math, elEnglishInt, emtValueLZero, u"Value must be < 0"},
        {Math, elEnglishInt, emtValueNotZero, u"Value must not be 0"},
        {Math, elEnglishInt, emtZeroToNegPower, u"Cannot Raise 0 to a Negative Power"},
        {Math, elEnglishInt, emtDenomNotZero, u"Denominator cannot be 0"},
        {Math, elEnglishInt, emtAngleNotLEPi, u"Angle must be less than or equal to Pi"},
        {Math, elEnglishInt, emtInvalidSides, u"Invalid Sides"},
        {Math, elEnglishInt, emtLengthNotNeg, u"Length must not be Negative"},
        {Math, elEnglishInt, emtInvalidCol, u"Invalid Column Number"},
        {Math, elEnglishInt, emtInvalidRow, u"Invalid Row Number"},
        {Math, elEnglishInt, emtMagZero, u"Cannot find Angle when Magnitude is Zero"},
        {Math, elEnglishInt, emtMatrixIsEmpty, u"Matrix is Empty"},
        {Math, elEnglishInt, emtMatrixMult,
         u"Number of Columns in X does not equal\rthe Number of Rows in Y"},
        {Math, elEnglishInt, emtMatrixNeg, u"Matrix contains Negatives"},
        {Math, elEnglishInt, emtMatrixNotPos, u"Matrix contains values <= 0"},
        {Math, elEnglishInt, emtMatrixRect, u"Rectangular Matrix Required"},
        {Math, elEnglishInt, emtMatrixSqr, u"Square Matrix Required"},
        {Math, elEnglishInt, emtMatrixZero, u"Matrix contains Zeroes"},
        {Math, elEnglishInt, emtNoInvert, u"Unable to Invert the Matrix"},
        {Math, elEnglishInt, emtSameDimensions, u"Must have the Same Dimensions"},
        {Math, elEnglishInt, emtVectorG1, u"Vector must have more than 1 Element"},
        {Math, elEnglishInt, emtVectorG2, u"Vector must have more than 2 Elements"},
        {Math, elEnglishInt, emtVectorG3, u"Vector must have more than 3 Elements"},
        {Math, elEnglishInt, emtVectorIsEmpty, u"Vector is Empty"},
        {Math, elEnglishInt, emtVectorNeg, u"Vector contains Negatives"},
        {Math, elEnglishInt, emtVectorNotPos, u"Vector contains values <= 0"},
        {Math, elEnglishInt, emtVectorZero, u"Vector contains Zeroes"},
        {Math, elEnglishInt, emtEast, u"East"},
        {Math, elEnglishInt, emtEastAbbr, u"E"},
        {Math, elEnglishInt, emtInvalidLatitude, u"Invalid Latitude"},
        {Math, elEnglishInt, emtInvalidLongitude, u"Invalid Longitude"},
        {Math, elEnglishInt, emtLatitude, u"Latitude"},
        {Math, elEnglishInt, emtLongitude, u"Longitude"},
        {Math, elEnglishInt, emtNorth, u"North"},
        {Math, elEnglishInt, emtNorthAbbr, u"N"},
        {Math, elEnglishInt, emtSouth, u"South"},
        {Math, elEnglishInt, emtSouthAbbr, u"S"},
        {Math, elEnglishInt, emtWest, u"West"},
        {Math, elEnglishInt, emtWestAbbr, u"W"},
        {Math, elEnglishInt, emtInvalidMean, u"Mean must be Positive"},
        {Math, elEnglishInt, emtInvalidShape, u"Invalid Shape"},
        {Math, elEnglishInt, emtInvalidStdDev, u"Standard Deviation must be Positive"},
        {Math, elEnglishInt, emtShapeTooSmall, u"Shape Too Small"},
        {Math, elEnglishInt, emtVectorEmpty, u"Vector Empty"},
        {Math, elEnglishInt, emtVectorTooSmall, u"Vector Too Small"},
        {Calc, elSpanish, ectACKey, u"BT"},
        {Calc, elSpanish, ectCKey, u"B"},
        {Calc, elSpanish, ectClKey, u"Bo"},
        {Calc, elSpanish, ectMCKey, u"BM"},
        {Calc, elSpanish, ectSinKey, u"sen"},
        {Calc, elSpanish, ectErrorMsg, u"¡Error!"},
        {Calc, elGerman, ectCalculator, u"Rechner"},
        {Calc, elFrench, ectCalculator, u"Calculatrice"},
        {Calc, elCzech, ectCalculator, u"Kalkulačka"},
        {Calc, elChineseSimplified, ectCalculator, u"计算器"},
        {Calc, elRussian, ectDegAbbrev, u"гра"},
        {Calc, elRussian, ectRadAbbrev, u"рад"},
        {Calc, elRussian, ectACHint, u"Очистить все"},
        {Calc, elPolish, ectACHint, u"Wyczyść wszystko"},
        {Calc, elDanish, ectPaperErrLine, u"- - - - FEJL - - - -"},
        {Calc, elBrazPort, ectPaperErrLine, u"- - - - ERRO  - - - -"},
        {Global, elEnglishInt, egtColor, u"colour"},
        {Global, elEnglishUS, egtColor, u"color"},
        {Global, elEnglishInt, egtColors, u"colours"},
        {Global, elEnglishUS, egtColors, u"colors"},
        {Global, elEnglishInt, egtEmpty, u"<empty>"},
        {Global, elGerman, egtEmpty, u"<leer>"},
        {Global, elRussian, egtEmpty, u"<пусто>"},
        {Global, elEnglishInt, egtFieldIsNull, u"Field is Null"},
        {Global, elEnglishInt, egtPointerMustBeNil, u"Pointer must be nil"},
        {Global, elSwedish, egtCancel, u"Avbryt"},
        {Global, elEnglishInt, egtError, u"Error!"},
        {Global, elEnglishInt, egtFolderNotFound, u"Folder Not Found!"},
        {Global, elEnglishInt, egtUnknownError, u"Unknown Error"},
        {Global, elEnglishInt, egtCustomFormat,
         u"Format can only be changed for FormatType = edfCustom"},
    };
    return Result;
}

TEST(TextTableData, TellingRowsPresentExactly)
{
    for (const TellingRow& Telling : TellingRows()) {
        const TableUnderTest& Table = Tables()[Telling.Table];
        const QString Expected = QString::fromUtf16(Telling.Text);
        const std::string Where = std::string(Table.Name) + ", " + LanguageNames[Telling.Language] +
                                  ", identifier " + std::to_string(Telling.Id) + ", \"" +
                                  Expected.toStdString() + "\"";
        std::vector<QString> Found;
        for (const AnyRow& Row : Table.Rows)
            if (Row.Language == Telling.Language && Row.Id == Telling.Id)
                Found.push_back(Row.Text);
        if (Found.size() != 1) {
            ADD_FAILURE() << Found.size() << " rows for " << Where;
            continue;
        }
        EXPECT_EQ(Found[0], Expected) << Where;
    }
}

} // namespace
