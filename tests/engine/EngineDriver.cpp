/*
 * Turns a blank-separated key sequence into calls on a TQorCalcEngine, names test cases after such
 * sequences and reads back the engine's history. PressKeys types a token made only of digits and
 * separators one character at a time and looks up every other token in a fixed table, each entry
 * of which calls one engine method. KeysName maps the same tokens to words for test names. Both
 * lookup tables are function-local statics, built on first use and shared by every later call.
 */
#include "EngineDriver.h"

#include <QHash>

#include <functional>

namespace {

using KeyAction = std::function<void(TQorCalcEngine&)>;

const QHash<QString, KeyAction>& NamedKeys()
{
    // Token lookup is exact and case-sensitive: "E" is DoExp and "e" is unknown, while "C" and
    // "AC" are different keys.
    static const QHash<QString, KeyAction> Keys = {
        {u"+"_qs, [](TQorCalcEngine& E) { E.DoAdd(); }},
        {u"-"_qs, [](TQorCalcEngine& E) { E.DoSubtract(); }},
        {u"*"_qs, [](TQorCalcEngine& E) { E.DoMultiply(); }},
        {u"/"_qs, [](TQorCalcEngine& E) { E.DoDivide(); }},
        {u"^"_qs, [](TQorCalcEngine& E) { E.DoPower(); }},
        {u"%"_qs, [](TQorCalcEngine& E) { E.DoPercent(); }},
        {u"("_qs, [](TQorCalcEngine& E) { E.InputLeftBracket(); }},
        {u")"_qs, [](TQorCalcEngine& E) { E.InputRightBracket(); }},
        {u"="_qs, [](TQorCalcEngine& E) { E.DoEquals(); }},
        {u"E"_qs, [](TQorCalcEngine& E) { E.DoExp(); }},
        {u"<"_qs, [](TQorCalcEngine& E) { E.InputBackspace(); }},
        {u"C"_qs, [](TQorCalcEngine& E) { E.ClearDisplay(); }},
        {u"AC"_qs, [](TQorCalcEngine& E) { E.AllClear(); }},
        {u"res"_qs, [](TQorCalcEngine& E) { E.DoResult(); }},
        {u"inv"_qs, [](TQorCalcEngine& E) { E.DoInv(); }},
        {u"hyp"_qs, [](TQorCalcEngine& E) { E.DoHyp(); }},
        {u"M+"_qs, [](TQorCalcEngine& E) { E.MemoryAdd(); }},
        {u"M-"_qs, [](TQorCalcEngine& E) { E.MemorySubtract(); }},
        {u"MC"_qs, [](TQorCalcEngine& E) { E.MemoryClear(); }},
        {u"MR"_qs, [](TQorCalcEngine& E) { E.MemoryRecall(); }},
        {u"pi"_qs, [](TQorCalcEngine& E) { E.InputPi(); }},
        {u"nat"_qs, [](TQorCalcEngine& E) { E.InputNaturalConstant(); }},
        {u"euler"_qs, [](TQorCalcEngine& E) { E.InputGamma(); }},
        {u"phi"_qs, [](TQorCalcEngine& E) { E.InputGoldenRatio(); }},
        {u"catalan"_qs, [](TQorCalcEngine& E) { E.InputCatalansConstant(); }},
        {u"light"_qs, [](TQorCalcEngine& E) { E.InputSpeedOfLight(); }},
        {u"gravity"_qs, [](TQorCalcEngine& E) { E.InputGravity(); }},
        {u"rnd"_qs, [](TQorCalcEngine& E) { E.InputRandom(); }},
        {u"paper"_qs, [](TQorCalcEngine& E) { E.PaperLine(); }},
        {u"sin"_qs, [](TQorCalcEngine& E) { E.DoSin(); }},
        {u"cos"_qs, [](TQorCalcEngine& E) { E.DoCos(); }},
        {u"tan"_qs, [](TQorCalcEngine& E) { E.DoTan(); }},
        {u"log"_qs, [](TQorCalcEngine& E) { E.DoLog(); }},
        {u"ln"_qs, [](TQorCalcEngine& E) { E.DoLN(); }},
        {u"lg2"_qs, [](TQorCalcEngine& E) { E.DoLg2(); }},
        {u"sqrt"_qs, [](TQorCalcEngine& E) { E.DoSqRoot(); }},
        {u"sqr"_qs, [](TQorCalcEngine& E) { E.DoSquare(); }},
        {u"1/x"_qs, [](TQorCalcEngine& E) { E.DoInvert(); }},
        {u"+/-"_qs, [](TQorCalcEngine& E) { E.DoChangeSign(); }},
        {u"abs"_qs, [](TQorCalcEngine& E) { E.DoAbs(); }},
        {u"floor"_qs, [](TQorCalcEngine& E) { E.DoFloor(); }},
        {u"ceil"_qs, [](TQorCalcEngine& E) { E.DoCeiling(); }},
        {u"sgn"_qs, [](TQorCalcEngine& E) { E.DoSign(); }},
        {u"gamma"_qs, [](TQorCalcEngine& E) { E.DoGamma(); }},
        {u"lngamma"_qs, [](TQorCalcEngine& E) { E.DoLnGamma(); }},
        {u"round0"_qs, [](TQorCalcEngine& E) { E.DoRound(0); }},
        {u"round2"_qs, [](TQorCalcEngine& E) { E.DoRound(2); }},
        {u"mode"_qs, [](TQorCalcEngine& E) { E.ToggleAngleMode(); }},
    };
    return Keys;
}

// True for any mix of digits, '.' and ','. Tokens with any other character, such as "1e3" or "-5",
// fall through to the named-key lookup.
bool IsTypedNumber(const QString& Token)
{
    for (QChar C : Token)
        if (!(C.isDigit() || C == u'.' || C == u','))
            return false;
    return true;
}

} // namespace

void PressKeys(TQorCalcEngine& Engine, const QString& Keys)
{
    for (const QString& Token : Keys.split(u' ', Qt::SkipEmptyParts)) {
        // "1,234.5" becomes seven calls: digit 1, the thousands separator, digits 2, 3 and 4, the
        // decimal separator, then digit 5.
        if (IsTypedNumber(Token)) {
            for (QChar C : Token) {
                if (C == u'.')
                    Engine.InputDecimalSeparator();
                else if (C == u',')
                    Engine.InputThousandsSeparator();
                else
                    Engine.InputDigit(static_cast<TQorZeroToNine>(C.unicode() - u'0'));
            }
            // A typed number is never also looked up as a named key.
            continue;
        }
        const auto Key = NamedKeys().constFind(Token);
        if (Key == NamedKeys().constEnd()) {
            // ADD_FAILURE is not fatal, but the return stops at the first unknown token: the keys
            // after it are not pressed, and the test goes on with a partly driven engine.
            ADD_FAILURE() << "unknown key token " << Token.toStdString();
            return;
        }
        (*Key)(Engine);
    }
}

// "1.5 * 2 =" gives "1p5_times_2_eq". Tokens without a word, such as "sin" or "AC", are kept as
// they are, and a blank sequence gives "none".
std::string KeysName(const QString& Keys)
{
    static const QHash<QString, QString> Words = {
        {u"+"_qs, u"plus"_qs},    {u"-"_qs, u"minus"_qs}, {u"*"_qs, u"times"_qs},
        {u"/"_qs, u"div"_qs},     {u"^"_qs, u"pow"_qs},   {u"%"_qs, u"pct"_qs},
        {u"("_qs, u"open"_qs},    {u")"_qs, u"close"_qs}, {u"="_qs, u"eq"_qs},
        {u"<"_qs, u"bs"_qs},      {u"M+"_qs, u"Madd"_qs}, {u"M-"_qs, u"Msub"_qs},
        {u"1/x"_qs, u"recip"_qs}, {u"+/-"_qs, u"chs"_qs},
    };
    QStringList Parts;
    for (const QString& Token : Keys.split(u' ', Qt::SkipEmptyParts)) {
        QString Word = Words.value(Token, Token);
        // Runs after the word lookup, so separators inside typed numbers become letters: "1,000"
        // gives "1k000".
        Word.replace(u'.', u'p');
        Word.replace(u',', u'k');
        Parts << Word;
    }
    return Parts.isEmpty() ? std::string("none") : Parts.join(u'_').toStdString();
}

QStringList HistoryLines(const TQorCalcEngine& Engine)
{
    QStringList Lines;
    // GetHistoryEntry takes a std::uint16_t index, hence the cast; indexes run from 0 to
    // GetHistoryLength() - 1.
    for (int I = 0; I < Engine.GetHistoryLength(); ++I)
        Lines << Engine.GetHistoryEntry(static_cast<std::uint16_t>(I));
    return Lines;
}
