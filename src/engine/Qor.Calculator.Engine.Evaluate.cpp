// Expressions from text, evaluated by replaying them as key presses.
#include "Qor.Calculator.Engine.h"

#include "Qor.Formatters.Conversion.h"
#include "Qor.Formatters.Numeric.h"

#include <QHash>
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

const QHash<QString, QChar>& Keywords()
{
    static const QHash<QString, QChar> Table = [] {
        const struct {
            const char16_t* Word;
            char16_t Code;
        } Rows[] = {
            {u"x", u'*'},         {u"pi", u'P'},        {u"sqrt", u'Q'},      {u"log", u'L'},
            {u"exp", u'E'},       {u"e", u'e'},         {u"ln", u'N'},        {u"lg2", u'W'},
            {u"cos", u'C'},       {u"sin", u'S'},       {u"tan", u'T'},       {u"gamma", u'G'},
            {u"lngamma", u'A'},   {u"mc", u'K'},        {u"mr", u'k'},        {u"rnd", u'Z'},
            {u"arccos", u'c'},    {u"invcos", u'c'},    {u"arcsin", u's'},    {u"invsin", u's'},
            {u"arctan", u't'},    {u"invtan", u't'},    {u"cosh", u'D'},      {u"hypcos", u'D'},
            {u"sinh", u'R'},      {u"hypsin", u'R'},    {u"tanh", u'U'},      {u"hyptan", u'U'},
            {u"arcosh", u'd'},    {u"invhypcos", u'd'}, {u"hypinvcos", u'd'}, {u"arsinh", u'r'},
            {u"invhypsin", u'r'}, {u"hypinvsin", u'r'}, {u"artanh", u'u'},    {u"invhyptan", u'u'},
            {u"hypinvtan", u'u'}, {u"abs", u'a'},       {u"floor", u'f'},     {u"ceil", u'i'},
            {u"ceiling", u'i'},   {u"sgn", u'g'},       {u"sign", u'g'},      {u"madd", u'M'},
            {u"msub", u'm'},
        };
        QHash<QString, QChar> T;
        for (const auto& Row : Rows)
            T.insert(QString::fromUtf16(Row.Word), QChar(Row.Code));
        return T;
    }();
    return Table;
}

// Outputs the code of a keyword, or reports the word as the unknown name.
void AppendKeywordCode(const QString& Word, QString& Codes, QString& UnknownName)
{
    const auto It = Keywords().constFind(Word);
    if (It != Keywords().constEnd())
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
        } else if (C == u'(') {
            InputLeftBracket();
        } else if (C == u')') {
            InputRightBracket();
        } else if (C == u'=') {
            DoEquals();
        } else if (C == u'+') {
            DoAdd();
        } else if (C == u'-') {
            DoSubtract();
        } else if (C == u'*' || C == u'x') {
            DoMultiply();
        } else if (C == u'/') {
            DoDivide();
        } else if (C == u'%') {
            DoPercent();
        } else if (C == u'^') {
            DoPower();
        } else if (C == u'@') {
            DoInv();
            DoPower();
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
            SetDisplayValue(GetName(ectErrorMsg));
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
    if (Keywords().contains(Word)) {
        AppendKeywordCode(Word, Codes, UnknownName);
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
            AppendKeywordCode(Rest, Codes, UnknownName);
        Codes += QChar(u'0' + Digit);
        return;
    }
    // A leading "x" is the times sign: "xsin" is "*" and "sin".
    if (Word.startsWith(u'x')) {
        Codes += u'*';
        const QString Rest = Word.mid(1);
        if (!Rest.isEmpty())
            AppendKeywordCode(Rest, Codes, UnknownName);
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

void TQorCalcEngine::ReplayCode(QChar Code)
{
    const char16_t C = Code.unicode();
    if (C >= u'0' && C <= u'9') {
        InputDigit(static_cast<TQorZeroToNine>(C - u'0'));
        return;
    }
    switch (C) {
    case u'(':
        return InputLeftBracket();
    case u')':
        return InputRightBracket();
    case u'+':
        return DoAdd();
    case u'-':
        return DoSubtract();
    case u'*':
        return DoMultiply();
    case u'/':
        return DoDivide();
    case u'%':
        return DoPercent();
    case u'^':
        return DoPower();
    case u'@':
        DoInv();
        return DoPower();
    case u'=':
        return DoEquals();
    default:
        break;
    }
    if (Code == DecimalSeparator())
        return InputDecimalSeparator();
    if (Code == ThousandSeparator())
        return InputThousandsSeparator();
    switch (C) {
    case u'S':
        return DoSin();
    case u'C':
        return DoCos();
    case u'T':
        return DoTan();
    case u's':
        DoInv();
        return DoSin();
    case u'c':
        DoInv();
        return DoCos();
    case u't':
        DoInv();
        return DoTan();
    case u'R':
        DoHyp();
        return DoSin();
    case u'D':
        DoHyp();
        return DoCos();
    case u'U':
        DoHyp();
        return DoTan();
    case u'r':
        DoInv();
        DoHyp();
        return DoSin();
    case u'd':
        DoInv();
        DoHyp();
        return DoCos();
    case u'u':
        DoHyp();
        DoInv();
        return DoTan();
    case u'L':
        return DoLog();
    case u'N':
        return DoLN();
    case u'W':
        return DoLg2();
    case u'l':
        DoInv();
        return DoLog();
    case u'n':
        DoInv();
        return DoLN();
    case u'w':
        DoInv();
        return DoLg2();
    case u'E':
        DoInv();
        return DoLN();
    case u'e':
        return DoExp();
    case u'Q':
        return DoSqRoot();
    case u'a':
        return DoAbs();
    case u'f':
        return DoFloor();
    case u'i':
        return DoCeiling();
    case u'g':
        return DoSign();
    case u'G':
        return DoGamma();
    case u'A':
        return DoLnGamma();
    case u'P':
        return InputPi();
    case u'Z':
        return InputRandom();
    case u'K':
        return MemoryClear();
    case u'k':
        return MemoryRecall();
    case u'M':
        return MemoryAdd();
    case u'm':
        return MemorySubtract();
    default:
        break; // any other character: nothing
    }
}
