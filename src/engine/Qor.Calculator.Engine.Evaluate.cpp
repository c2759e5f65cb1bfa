// Expressions from text, evaluated by replaying them as key presses.
#include "Qor.Calculator.Engine.h"
#include "Qor.Formatters.Conversion.h"
#include "Qor.Formatters.Numeric.h"

#include <QStringView>

namespace {

// A dangling operator (or a final "x") at the end of an expression is ignored.
QString WithoutTrailingOperators(QString Text)
{
    static const QString Trailing = QStringLiteral("+-*/^@x");
    qsizetype End = Text.size();
    while (End > 0 && Trailing.contains(Text[End - 1]))
        --End;
    Text.truncate(End);
    return Text;
}

QString Prepared(const QString& Text)
{
    return WithoutTrailingOperators(Text.trimmed().toLower());
}

bool IsBlankOrControl(char32_t C)
{
    return C <= 32;
}

// The value of a decimal digit of any script, or -1. Digits of other scripts count as the same
// digits, so that a key only ever gets 0 to 9.
int DigitValue(char32_t C)
{
    if (!QChar::isDigit(C))
        return -1;
    const int V = QChar::digitValue(C);
    return V >= 0 && V <= 9 ? V : -1;
}

QString CodePointText(char32_t C)
{
    return QString::fromUcs4(&C, 1);
}

// The code point at I of Text, and its length in UTF-16 units.
char32_t CodePointAt(const QString& Text, qsizetype I, qsizetype& Units)
{
    const QChar C = Text[I];
    if (C.isHighSurrogate() && I + 1 < Text.size() && Text[I + 1].isLowSurrogate()) {
        Units = 2;
        return QChar::surrogateToUcs4(C, Text[I + 1]);
    }
    Units = 1;
    return C.unicode();
}

// Outputs the code of a keyword, or reports the word as the unknown name.
void AppendKeywordCode(const QHash<QString, QChar>& Keywords, const QString& Word, QString& Codes,
                       QString& UnknownName)
{
    const auto It = Keywords.constFind(Word);
    if (It != Keywords.constEnd())
        Codes += *It;
    else
        UnknownName = Word;
}

} // namespace

QString TQorCalcEngine::WithoutCurrency(const QString& Text) const
{
    const QString Currency = FFormatter != nullptr ? FFormatter->CustomSettings()->CurrencyString()
                                                   : FormatSettings.CurrencyString;
    if (Currency.isEmpty())
        return Text;
    return QString(Text).remove(Currency, Qt::CaseInsensitive);
}

Extended TQorCalcEngine::SimpleEvaluateStr(const QString& S)
{
    FLastError.clear();
    const QString Text = WithoutCurrency(Prepared(S));
    AllClear();
    const QChar Decimal = DecimalSeparator();
    const QChar Thousand = ThousandSeparator();
    // A letter starts a word; only "pi" completes one, and a word that cannot become "pi"
    // swallows the rest of the text.
    QString Word;
    for (qsizetype I = 0, Units = 1; I < Text.size(); I += Units) {
        const char32_t C = CodePointAt(Text, I, Units);
        if (!Word.isEmpty()) {
            Word += CodePointText(C);
            if (Word != u"pi")
                break;
        } else if (const int Digit = DigitValue(C); Digit >= 0) {
            InputDigit(static_cast<TQorZeroToNine>(Digit));
        } else if (PressOperatorKey(C == u'x' ? u'*' : C)) {
            // Pressed.
        } else if (C == Decimal.unicode()) {
            InputDecimalSeparator();
        } else if (C == Thousand.unicode()) {
            InputThousandsSeparator();
        } else if (!IsBlankOrControl(C)) {
            Word = CodePointText(C);
        }
        if (Word == u"pi") {
            InputPi();
            Word.clear();
        }
    }
    DoEquals();
    return AsFloat();
}

Extended TQorCalcEngine::EvaluateStr(const QString& S)
{
    FLastError.clear();
    QString UnknownName;
    const QString Codes = EncodeExpression(WithoutCurrency(S), UnknownName);
    AllClear();
    if (!UnknownName.isEmpty()) {
        if (!FIgnoreError) {
            ShowError();
            FLastError = GetName(ectUnknownFunction) + QStringLiteral(" - ") + UnknownName;
            AddHistoryText(GetName(ectPaperErrLine), false);
            RaiseEvent(FOnError);
        }
        return 0;
    }
    // The memory keys raise an overflow of the memory to a caller that types them; here it
    // goes through the error procedure like any other error of the replay.
    for (const QChar Code : Codes)
        Guarded([&] { ReplayCode(Code); });
    DoEquals();
    return AsFloat();
}

QString TQorCalcEngine::EncodeExpression(const QString& Text, QString& UnknownName) const
{
    static const QString Operators = QStringLiteral("+-/*^%@()=");
    const QString T = SubstituteVariables(Prepared(Text));
    const QChar Decimal = DecimalSeparator();
    const QChar Thousand = ThousandSeparator();
    QString Codes;
    QString Word;
    for (qsizetype I = 0, Units = 1; I < T.size(); I += Units) {
        const char32_t C = CodePointAt(T, I, Units);
        const int Digit = DigitValue(C);
        if (IsBlankOrControl(C)) {
            if (!Word.isEmpty())
                FlushWord(Word, Codes, UnknownName);
            Word.clear();
        } else if (C == Thousand.unicode()) {
            // Skipped: grouping means nothing to the keys.
        } else if ((C < 0x10000 && Operators.contains(QChar(C))) || C == Decimal.unicode()) {
            if (Word == u"e" && (C == u'+' || C == u'-'))
                Codes += u'e'; // the exponent's sign follows
            else if (!Word.isEmpty())
                FlushWord(Word, Codes, UnknownName);
            Codes += QChar(static_cast<char16_t>(C));
            Word.clear();
        } else if (Digit >= 0 && Word.isEmpty()) {
            Codes += QChar(u'0' + Digit);
        } else if (Digit >= 0 && Word == u"e") {
            Codes += u'e';
            Codes += QChar(u'0' + Digit);
            Word.clear();
        } else {
            Word += CodePointText(C);
        }
        if (!UnknownName.isEmpty())
            return QString();
    }
    if (!Word.isEmpty())
        FlushWord(Word, Codes, UnknownName);
    return Codes;
}

void TQorCalcEngine::FlushWord(const QString& Word, QString& Codes, QString& UnknownName) const
{
    if (KeywordCodes().contains(Word)) {
        AppendKeywordCode(KeywordCodes(), Word, Codes, UnknownName);
        return;
    }
    // One digit at the end is split off: "sin3" is "sin" and 3.
    qsizetype Units = 1;
    qsizetype Last = Word.size() - 1;
    if (Last > 0 && Word[Last].isLowSurrogate() && Word[Last - 1].isHighSurrogate())
        --Last;
    if (const int Digit = DigitValue(CodePointAt(Word, Last, Units)); Digit >= 0) {
        const QString Rest = Word.left(Last);
        if (!Rest.isEmpty())
            AppendKeywordCode(KeywordCodes(), Rest, Codes, UnknownName);
        Codes += QChar(u'0' + Digit);
        return;
    }
    // A leading "x" is the times sign: "xsin" is "*" and "sin".
    if (Word.startsWith(u'x')) {
        Codes += u'*';
        const QString Rest = Word.mid(1);
        if (!Rest.isEmpty())
            AppendKeywordCode(KeywordCodes(), Rest, Codes, UnknownName);
        return;
    }
    UnknownName = Word;
}

QString TQorCalcEngine::SubstituteVariables(const QString& Text) const
{
    QString Result = Text.toLower();
    if (!Result.contains(u"var"))
        return Result;
    // Written with the engine's separators, which are what the encoder reads the text with.
    const TFormatSettings Settings = EntrySettings();
    for (std::int32_t I = 0; I < static_cast<std::int32_t>(FVariables.size()); ++I) {
        const QString Name = QStringLiteral("var") + QChar(u'0' + I);
        if (Result.contains(Name))
            Result.replace(
                Name, FloatToFixedText(GetVariable(I), 19, Settings, false, false, false, false));
    }
    return Result;
}

bool TQorCalcEngine::PressOperatorKey(char32_t Code)
{
    struct TOperatorKey {
        char16_t Code;
        bool Inv;
        TKeySlot Key;
    };
    static const TOperatorKey Keys[] = {
        {u'(', false, &TQorCalcEngine::InputLeftBracket},
        {u')', false, &TQorCalcEngine::InputRightBracket},
        {u'+', false, &TQorCalcEngine::DoAdd},
        {u'-', false, &TQorCalcEngine::DoSubtract},
        {u'*', false, &TQorCalcEngine::DoMultiply},
        {u'/', false, &TQorCalcEngine::DoDivide},
        {u'%', false, &TQorCalcEngine::DoPercent},
        {u'^', false, &TQorCalcEngine::DoPower},
        {u'@', true, &TQorCalcEngine::DoPower}, // the root
        {u'=', false, &TQorCalcEngine::DoEquals},
    };
    for (const TOperatorKey& K : Keys) {
        if (K.Code != Code)
            continue;
        if (K.Inv)
            DoInv();
        (this->*K.Key)();
        return true;
    }
    return false;
}

void TQorCalcEngine::ReplayCode(QChar Code)
{
    const char16_t C = Code.unicode();
    if (C >= u'0' && C <= u'9')
        return InputDigit(static_cast<TQorZeroToNine>(C - u'0'));
    // Operators and brackets come before the separators, the function rows after them.
    if (PressOperatorKey(C))
        return;
    if (Code == DecimalSeparator())
        return InputDecimalSeparator();
    if (Code == ThousandSeparator())
        return InputThousandsSeparator();
    for (const TFunctionRow& Row : FunctionRows()) {
        if (Row.Code != C || Row.Key == nullptr)
            continue;
        for (const char* T = Row.Toggles; *T != 0; ++T)
            *T == 'i' ? DoInv() : DoHyp();
        return (this->*Row.Key)();
    }
    // Any other character: nothing.
}
