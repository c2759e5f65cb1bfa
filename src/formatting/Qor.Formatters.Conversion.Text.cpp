// Text clean-up shared by the readers, and grouping of digit strings.
#include "Qor.Formatters.Conversion.Internal.h"
#include "Qor.Formatters.Conversion.h"

namespace QorConversion {
namespace {

// Any code unit at or below 32 counts as blank, so spaces and all control characters are trimmed.
bool IsTrimmed(char16_t C)
{
    return C <= 32;
}

} // namespace

// Finds the last kept character first, then scans for the first one only below that end. It shifts
// the kept range to the front in place. All-blank text ends up empty.
void TCleanText::Trim()
{
    qsizetype End = FData.size();
    while (End > 0 && IsTrimmed(FData[End - 1]))
        --End;
    qsizetype Begin = 0;
    while (Begin < End && IsTrimmed(FData[Begin]))
        ++Begin;
    if (Begin > 0)
        std::copy(FData.begin() + Begin, FData.begin() + End, FData.begin());
    FData.resize(End - Begin);
}

void TCleanText::RemoveAllCaseless(QStringView Text)
{
    const qsizetype N = Text.size();
    // An empty pattern would match at every position without advancing I, so the loop would never
    // end.
    if (N == 0)
        return;
    qsizetype Out = 0;
    for (qsizetype I = 0; I < FData.size();) {
        if (I + N <= FData.size() &&
            QStringView(FData.data() + I, N).compare(Text, Qt::CaseInsensitive) == 0) {
            I += N;
            continue;
        }
        FData[Out++] = FData[I++];
    }
    FData.resize(Out);
}

// A parenthesis anywhere marks the value negative. Only leading and trailing hyphens do, so "(12)"
// and "-5-" both become plain digits and return true.
bool TCleanText::TakeNegativeMarkers()
{
    Trim();
    bool Found = RemoveAll(u'(');
    // The call is written first so that the short-circuit on Found can never skip removing ')'.
    Found = RemoveAll(u')') || Found;
    Trim();
    qsizetype Lead = 0;
    while (Lead < FData.size() && FData[Lead] == u'-')
        ++Lead;
    if (Lead > 0) {
        std::copy(FData.begin() + Lead, FData.end(), FData.begin());
        FData.resize(FData.size() - Lead);
        Found = true;
    }
    while (!FData.isEmpty() && FData.back() == u'-') {
        FData.removeLast();
        Found = true;
    }
    Trim();
    return Found;
}

void AppendGroupedDigits(TShortText& Out, const char16_t* Digits, int Count, QChar Separator,
                         bool Lakh)
{
    for (int I = 0; I < Count; ++I) {
        Out.Append(Digits[I]);
        if (SeparatorAfter(Count - 1 - I, Lakh))
            Out.Append(Separator);
    }
}

} // namespace QorConversion

using namespace QorConversion;

QString StripChar(const QString& S, QChar C)
{
    QString Result = S;
    Result.remove(C);
    return Result;
}

QString StripGroupSeparators(const QString& S, const TFormatSettings& FS)
{
    TCleanText T(S);
    T.RemoveAll(FS.ThousandSeparator.unicode());
    T.Trim();
    return T.View().toString();
}

QString StripPercent(const QString& S)
{
    return StripChar(S, u'%');
}

QString TakeNegativeMarkers(const QString& S, bool& Negative)
{
    TCleanText T(S);
    Negative = T.TakeNegativeMarkers();
    return T.View().toString();
}

bool CharInText(QChar C, const QString& S)
{
    return S.contains(C);
}

QString GroupDigits(const QString& Digits, const TFormatSettings& FS, bool Lakh)
{
    try {
        const qsizetype N = Digits.size();
        QString Result;
        // Reserves room for the digits plus up to one separator per two digits, which covers both
        // three- and two-digit grouping.
        Result.reserve(N + N / 2);
        for (qsizetype I = 0; I < N; ++I) {
            Result.append(Digits[I]);
            if (SeparatorAfter(N - 1 - I, Lakh))
                Result.append(FS.ThousandSeparator);
        }
        return Result;
    } catch (...) {
        return {};
    }
}

QString GroupDigits(const QString& Digits, bool Lakh)
{
    return GroupDigits(Digits, FormatSettings, Lakh);
}

QString GroupNumberText(const QString& Text, const TFormatSettings& FS, bool Lakh)
{
    try {
        QString Result = StripGroupSeparators(Text, FS);
        if (Result.isEmpty())
            return {};
        // The integer part ends at the decimal separator or, without one, at the exponent mark:
        // the exponent's digits are no thousands.
        qsizetype Point = Result.indexOf(FS.DecimalSeparator);
        if (Point < 0)
            Point = Result.indexOf(u'E', 0, Qt::CaseInsensitive);
        if (Point < 0)
            Point = Result.size();
        // Count tracks consecutive digits leftward from the integer part's end. Any non-digit
        // resets it, so a sign or letter starts a new run.
        int Count = 0;
        int Limit = 3;
        for (qsizetype I = Point - 1; I >= 0; --I) {
            const QChar C = Result[I];
            Count = (C >= u'0' && C <= u'9') ? Count + 1 : 0;
            // With Lakh set, "1234567" gets a separator after the 4 (Count 4 > 3), then Limit
            // drops to 2. Another follows the 2, giving "12,34,567". Inserting at I+1 leaves the
            // indices still to be scanned unchanged.
            if (Count > Limit) {
                Result.insert(I + 1, FS.ThousandSeparator);
                Count = 1;
                if (Lakh)
                    Limit = 2;
            }
        }
        return Result;
    } catch (...) {
        return {};
    }
}

QString GroupNumberText(const QString& Text, bool Lakh)
{
    return GroupNumberText(Text, FormatSettings, Lakh);
}

QString PadIntegerPart(const QString& Text, std::int32_t Width, const TFormatSettings& FS)
{
    try {
        qsizetype IntegerPart = Text.indexOf(FS.DecimalSeparator);
        if (IntegerPart < 0)
            IntegerPart = Text.size();
        // Prepends zeros until the text before the decimal separator is Width long, so "7.5" with
        // width 3 becomes "007.5". Longer text is returned unchanged.
        if (IntegerPart >= Width)
            return Text;
        return QString(Width - IntegerPart, u'0') + Text;
    } catch (...) {
        return {};
    }
}
