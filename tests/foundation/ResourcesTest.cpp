// Lookups in the text tables: rows by language, the English fallback and the handler.
#include "Qor.Resources.Calculator.h"
#include "Qor.Resources.Calendar.h"
#include "Qor.Resources.Globals.h"
#include "Qor.Resources.Math.h"
#include "QorTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One expected lookup: a language, an identifier and the exact text.
struct CalcLookup {
    TQorLanguage Language;
    TQorResCalc Id;
    const char16_t* Expected;
};

TEST(CalculatorStrings, RowsAndEnglishFallback)
{
    // Where a language has no row, the English text is returned: German has no ectErrorMsg row and
    // Finnish has no rows at all. elUSER also gets the English text here.
    const CalcLookup Cases[] = {
        {elGerman, ectCalculator, u"Rechner"},
        {elGerman, ectErrorMsg, u"Error!"},   // no German row
        {elFinnish, ectACHint, u"All Clear"}, // no Finnish rows at all
        {elSwedish, ectACHint, u"All Clear"},
        {elEnglishUS, ectACHint, u"All Clear"},
        {elUSER, ectCKey, u"C"},
        {elSpanish, ectACKey, u"BT"},
        {elSpanish, ectErrorMsg, u"¡Error!"},
        {elCzech, ectCalculator, u"Kalkulačka"},
        {elChineseSimplified, ectCalculator, u"计算器"},
        {elRussian, ectACHint, u"Очистить все"},
        {elPolish, ectACHint, u"Wyczyść wszystko"},
        {elBrazPort, ectPaperErrLine, u"- - - - ERRO  - - - -"},
        {elEnglishInt, ectChangeTruncate, u"Truncate"},
    };
    TQorCalculatorStrings Strings;
    // The message gives the language and identifier as numbers, since the case has no readable
    // names for them.
    for (const CalcLookup& Case : Cases)
        EXPECT_EQ(Strings.GetName(Case.Language, Case.Id), QString::fromUtf16(Case.Expected))
            << "language " << int(Case.Language) << ", identifier " << int(Case.Id);
}

TEST(CalculatorStrings, LookupWithoutLanguageUsesDefaultLanguage)
{
    TQorCalculatorStrings Strings;
    // With DefaultLanguage untouched, the overload without a language gives the English text.
    EXPECT_EQ(Strings.GetName(ectCalculator), u"Calculator");
    // DefaultLanguage is global, so it is saved and restored. A failing EXPECT does not return
    // early, so the restore always runs.
    const TQorLanguage Saved = DefaultLanguage;
    DefaultLanguage = elFrench;
    EXPECT_EQ(Strings.GetName(ectCalculator), u"Calculatrice");
    DefaultLanguage = Saved;
}

TEST(CalculatorStrings, HandlerSeesEveryLookupOnceWithTheLanguageAskedFor)
{
    struct Call {
        TObject* Sender;
        TQorLanguage Language;
        TQorResCalc Id;
        QString Value;
    };
    std::vector<Call> Calls;
    TQorCalculatorStrings Strings;
    Strings.SetOnGetName(
        [&](TObject* Sender, TQorLanguage Language, TQorResCalc Id, QString& Value) {
            Calls.push_back({Sender, Language, Id, Value});
        });

    EXPECT_EQ(Strings.GetName(elGerman, ectErrorMsg), u"Error!");
    EXPECT_EQ(Strings.GetName(elGerman, ectCalculator), u"Rechner");
    ASSERT_EQ(Calls.size(), 2u);
    EXPECT_EQ(Calls[0].Sender, &Strings);
    // The text came from the English row, but the handler is given the German language that was
    // asked for.
    EXPECT_EQ(Calls[0].Language, elGerman) << "the language asked for, not the fallback's";
    EXPECT_EQ(Calls[0].Id, ectErrorMsg);
    EXPECT_EQ(Calls[0].Value, u"Error!");
    EXPECT_EQ(Calls[1].Value, u"Rechner");
}

TEST(CalculatorStrings, HandlerDecidesTheResult)
{
    TQorCalculatorStrings Strings;
    // The handler overwrites Value for every language and clears it for elEnglishInt.
    Strings.SetOnGetName([](TObject*, TQorLanguage Language, TQorResCalc, QString& Value) {
        Value = Language == elEnglishInt ? QString() : QStringLiteral("mine");
    });
    // Every language in this range gets the handler's text, even where the table has its own row.
    for (int L = elEnglishUS; L <= elUSER; ++L)
        EXPECT_EQ(Strings.GetName(static_cast<TQorLanguage>(L), ectCKey), u"mine");
    // An empty value set by the handler is returned as it is, with no fallback to the table.
    EXPECT_EQ(Strings.GetName(elEnglishInt, ectCKey), QString()) << "a cleared value is returned";
}

TEST(GlobalStrings, ColourAndColor)
{
    // US and international English spell this text differently; the last call takes no language at
    // all.
    EXPECT_EQ(GetGlobalText(elEnglishUS, egtColor), u"color");
    EXPECT_EQ(GetGlobalText(elEnglishInt, egtColor), u"colour");
    EXPECT_EQ(GetGlobalText(elEnglishUS, egtColors), u"colors");
    EXPECT_EQ(GetGlobalText(elEnglishUS, egtEmpty), u"<empty>");
    EXPECT_EQ(GetGlobalText(elGerman, egtEmpty), u"<leer>");
    EXPECT_EQ(GetGlobalText(elRussian, egtEmpty), u"<пусто>");
    EXPECT_EQ(GetGlobalText(elSwedish, egtCancel), u"Avbryt");
    EXPECT_EQ(GetGlobalText(egtFolderNotFound), u"Folder Not Found!");
}

TEST(MathStrings, SharedInstanceAndMultiLineText)
{
    EXPECT_EQ(GetMathText(emtDivideByZero), u"Division by Zero");
    EXPECT_EQ(GetMathText(elEnglishInt, emtLowerBound),
              u"Your entered Value is below the acceptable limit of ");
    // The "\r" belongs to the row itself and splits the message into two lines.
    EXPECT_EQ(GetMathText(emtMatrixMult),
              u"Number of Columns in X does not equal\rthe Number of Rows in Y");
    // Each call returns the same object.
    EXPECT_EQ(&SharedMathStrings(), &SharedMathStrings());
}

} // namespace
