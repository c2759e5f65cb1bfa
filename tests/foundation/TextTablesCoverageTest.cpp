// Properties of the four text tables, independent of the lookups: every identifier has an English
// row, each language and identifier has at most one row, the rows per language are those that the
// generated documentation (docs/text-tables.md, scripts/text_tables_doc.py) lists, and no text
// carries a character that points to a decoding fault. The texts themselves live only in the
// tables.
#include "Qor.Resources.Calculator.h"
#include "Qor.Resources.Calendar.h"
#include "Qor.Resources.Globals.h"
#include "Qor.Resources.Math.h"
#include "QorTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <array>
#include <functional>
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
    const char* Name;    // the title of its section in the documentation
    int DeclaredIdCount; // last enumerator + 1
    std::vector<AnyRow> Rows;
    std::function<QString(TQorLanguage, int)> Lookup; // through a table object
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

template <typename Table, typename TId> TableUnderTest Under(const char* Name, TId Last)
{
    return {Name, int(Last) + 1, RowsOf<Table>(), [](TQorLanguage Language, int Id) {
                return Table().GetName(Language, static_cast<TId>(Id));
            }};
}

// Indexed by TableKind.
const std::vector<TableUnderTest>& Tables()
{
    static const std::vector<TableUnderTest> Result = {
        Under<TQorCalculatorStrings>("Calculator", ectChangeTruncate),
        Under<TQorMathStrings>("Math", emtVectorTooSmall),
        Under<TQorGlobalStrings>("Global", egtCustomFormat),
        Under<TQorCalendarStrings>("Calendar", ectYomKippur),
    };
    return Result;
}

// What the documentation says of one table: its identifier count and the rows per language.
struct DocumentedTable {
    int IdCount = -1;
    std::map<std::string, int> RowsPerLanguage;
};

// The tables of docs/text-tables.md by title; empty when the file cannot be read.
std::map<std::string, DocumentedTable> Documented()
{
    std::map<std::string, DocumentedTable> Result;
    QFile File(QStringLiteral(QOR_TEXT_TABLES_DOC));
    if (!File.open(QIODevice::ReadOnly | QIODevice::Text))
        return Result;
    static const QRegularExpression Section(
        QStringLiteral("^## (\\w+) \\(`\\w+`, (\\d+) identifiers\\)$"));
    static const QRegularExpression Language(QStringLiteral("^\\| `(\\w+)` \\| (\\d+) \\|"));
    DocumentedTable* Current = nullptr;
    for (const QString& Line : QString::fromUtf8(File.readAll()).split(u'\n')) {
        if (const auto Match = Section.match(Line); Match.hasMatch()) {
            Current = &Result[Match.captured(1).toStdString()];
            Current->IdCount = Match.captured(2).toInt();
        } else if (const auto Row = Language.match(Line); Row.hasMatch() && Current) {
            Current->RowsPerLanguage[Row.captured(1).toStdString()] = Row.captured(2).toInt();
        }
    }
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

TEST_P(TextTableCoverage, EveryIdentifierHasAnEnglishRow)
{
    std::vector<bool> Seen(static_cast<size_t>(Table().DeclaredIdCount));
    for (const AnyRow& Row : Table().Rows)
        if (Row.Language == elEnglishInt && Row.Id >= 0 && Row.Id < Table().DeclaredIdCount)
            Seen[static_cast<size_t>(Row.Id)] = true;
    for (int Id = 0; Id < Table().DeclaredIdCount; ++Id) {
        EXPECT_TRUE(Seen[static_cast<size_t>(Id)]) << Table().Name << ", identifier " << Id;
        // So no lookup comes back empty, whatever the language.
        EXPECT_FALSE(Table().Lookup(elUSER, Id).isEmpty()) << Table().Name << ", identifier " << Id;
    }
}

TEST_P(TextTableCoverage, RowsPerLanguageAsDocumented)
{
    const auto Docs = Documented();
    ASSERT_FALSE(Docs.empty()) << "cannot read " << QOR_TEXT_TABLES_DOC;
    const auto Doc = Docs.find(Table().Name);
    ASSERT_NE(Doc, Docs.end()) << "no section " << Table().Name << " in " << QOR_TEXT_TABLES_DOC;
    EXPECT_EQ(Doc->second.IdCount, Table().DeclaredIdCount) << Table().Name;
    std::array<int, QorLanguageCount> Counted{};
    for (const AnyRow& Row : Table().Rows)
        if (Row.Language >= 0 && Row.Language < QorLanguageCount)
            ++Counted[Row.Language];
    EXPECT_EQ(Doc->second.RowsPerLanguage.size(), std::size_t(QorLanguageCount)) << Table().Name;
    for (int L = 0; L < QorLanguageCount; ++L) {
        const auto Rows = Doc->second.RowsPerLanguage.find(LanguageNames[L]);
        const int DocumentedRows = Rows == Doc->second.RowsPerLanguage.end() ? -1 : Rows->second;
        EXPECT_EQ(Counted[L], DocumentedRows) << Table().Name << ", " << LanguageNames[L];
    }
}

TEST_P(TextTableCoverage, LanguagesAndIdentifiersInRange)
{
    for (const AnyRow& Row : Table().Rows) {
        EXPECT_TRUE(Row.Language >= 0 && Row.Language < elUSER) << Describe(Table(), Row);
        EXPECT_TRUE(Row.Id >= 0 && Row.Id < Table().DeclaredIdCount) << Describe(Table(), Row);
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

} // namespace
