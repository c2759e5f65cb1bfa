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
    if (C >= u'0' && C <= u'9')
        return InputDigit(static_cast<TQorZeroToNine>(C - u'0'));
    // The keys of a code, with the toggles pressed before it ("i" Inv, "h" Hyp, in that order).
    struct TReplayedKey {
        char16_t Code;
        const char* Toggles;
        void (TQorCalcEngine::*Key)();
    };
    // Operators and brackets, which come before the separators.
    static const TReplayedKey Operators[] = {
        {u'(', "", &TQorCalcEngine::InputLeftBracket},
        {u')', "", &TQorCalcEngine::InputRightBracket},
        {u'+', "", &TQorCalcEngine::DoAdd},
        {u'-', "", &TQorCalcEngine::DoSubtract},
        {u'*', "", &TQorCalcEngine::DoMultiply},
        {u'/', "", &TQorCalcEngine::DoDivide},
        {u'%', "", &TQorCalcEngine::DoPercent},
        {u'^', "", &TQorCalcEngine::DoPower},
        {u'@', "i", &TQorCalcEngine::DoPower},
        {u'=', "", &TQorCalcEngine::DoEquals},
    };
    // Functions, constants and memory keys, which come after them.
    static const TReplayedKey Functions[] = {
        {u'S', "", &TQorCalcEngine::DoSin},          {u'C', "", &TQorCalcEngine::DoCos},
        {u'T', "", &TQorCalcEngine::DoTan},          {u's', "i", &TQorCalcEngine::DoSin},
        {u'c', "i", &TQorCalcEngine::DoCos},         {u't', "i", &TQorCalcEngine::DoTan},
        {u'R', "h", &TQorCalcEngine::DoSin},         {u'D', "h", &TQorCalcEngine::DoCos},
        {u'U', "h", &TQorCalcEngine::DoTan},         {u'r', "ih", &TQorCalcEngine::DoSin},
        {u'd', "ih", &TQorCalcEngine::DoCos},        {u'u', "hi", &TQorCalcEngine::DoTan},
        {u'L', "", &TQorCalcEngine::DoLog},          {u'N', "", &TQorCalcEngine::DoLN},
        {u'W', "", &TQorCalcEngine::DoLg2},          {u'l', "i", &TQorCalcEngine::DoLog},
        {u'n', "i", &TQorCalcEngine::DoLN},          {u'w', "i", &TQorCalcEngine::DoLg2},
        {u'E', "i", &TQorCalcEngine::DoLN},          {u'e', "", &TQorCalcEngine::DoExp},
        {u'Q', "", &TQorCalcEngine::DoSqRoot},       {u'a', "", &TQorCalcEngine::DoAbs},
        {u'f', "", &TQorCalcEngine::DoFloor},        {u'i', "", &TQorCalcEngine::DoCeiling},
        {u'g', "", &TQorCalcEngine::DoSign},         {u'G', "", &TQorCalcEngine::DoGamma},
        {u'A', "", &TQorCalcEngine::DoLnGamma},      {u'P', "", &TQorCalcEngine::InputPi},
        {u'Z', "", &TQorCalcEngine::InputRandom},    {u'K', "", &TQorCalcEngine::MemoryClear},
        {u'k', "", &TQorCalcEngine::MemoryRecall},   {u'M', "", &TQorCalcEngine::MemoryAdd},
        {u'm', "", &TQorCalcEngine::MemorySubtract},
    };
    const auto Press = [&](const auto& Table) {
        for (const TReplayedKey& K : Table) {
            if (K.Code != C)
                continue;
            for (const char* T = K.Toggles; *T != 0; ++T)
                *T == 'i' ? DoInv() : DoHyp();
            (this->*K.Key)();
            return true;
        }
        return false;
    };
    if (Press(Operators))
        return;
    if (Code == DecimalSeparator())
        return InputDecimalSeparator();
    if (Code == ThousandSeparator())
        return InputThousandsSeparator();
    Press(Functions); // any other character: nothing
}
