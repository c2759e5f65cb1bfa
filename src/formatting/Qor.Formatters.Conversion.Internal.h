// Helpers shared by the conversion routines' source files.
#pragma once

#include "Qor.Formatters.Conversion.Decimal.h"

#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <algorithm>

namespace QorConversion {

inline QString ToQString(const TShortText& T)
{
    return QString(reinterpret_cast<const QChar*>(T.Data), T.Length);
}

// Appends Count digits grouped by thousands (or lakh) with Separator.
void AppendGroupedDigits(TShortText& Out, const char16_t* Digits, int Count, QChar Separator,
                         bool Lakh);

// Body's text, or an empty text when it raises (out of memory): the writers never raise.
template <typename F> [[gnu::always_inline]] inline QString Guarded(F&& Body)
{
    try {
        return Body();
    } catch (...) {
        return {};
    }
}

// Appends the number text Body (digits, then the separator and the decimals, if any) to Out with
// its integer digits grouped as AppendGroupedDigits does.
inline void AppendGroupedNumber(TShortText& Out, const TShortText& Body, QChar DecimalSeparator,
                                QChar ThousandSeparator, bool Lakh)
{
    int IntegerPart = 0;
    while (IntegerPart < Body.Length && Body.Data[IntegerPart] != DecimalSeparator.unicode())
        ++IntegerPart;
    AppendGroupedDigits(Out, Body.Data, IntegerPart, ThousandSeparator, Lakh);
    for (int I = IntegerPart; I < Body.Length; ++I)
        Out.Append(Body.Data[I]);
}

// A Length below zero counts as 0.
qsizetype Width(std::int32_t Length);
// Text right-aligned in Length with spaces, or its first Length characters.
QString SpacePadded(const QString& Text, std::int32_t Length);
// Zeros between a leading "-" or "+" (or "(" when BracketIsSign) and the rest, up to Length
// characters with the sign; a longer text keeps the sign and the first Length characters after it.
QString ZeroPadded(const QString& Text, std::int32_t Length, bool BracketIsSign);

// Where a group separator goes: after the digit that has Remaining digits to its right.
inline bool SeparatorAfter(qsizetype Remaining, bool Lakh)
{
    if (Remaining <= 0)
        return false;
    if (!Lakh)
        return Remaining % 3 == 0;
    return Remaining == 3 || (Remaining > 3 && (Remaining - 3) % 2 == 0);
}

// The working copy that the readers clean up, without touching the heap for short texts.
class TCleanText {
public:
    explicit TCleanText(QStringView S)
    {
        FData.resize(S.size());
        std::copy(S.utf16(), S.utf16() + S.size(), FData.data());
    }

    bool IsEmpty() const { return FData.isEmpty(); }
    char16_t Last() const { return FData.back(); }
    void DropLast() { FData.removeLast(); }
    QStringView View() const { return QStringView(FData.data(), FData.size()); }

    // Removes every C; true when there was one.
    bool RemoveAll(char16_t C)
    {
        auto* End = std::remove(FData.begin(), FData.end(), C);
        const bool Removed = End != FData.end();
        FData.resize(End - FData.begin());
        return Removed;
    }

    // Removes every occurrence of Text, compared without regard to case.
    void RemoveAllCaseless(QStringView Text);

    // Removes the codes 0 to 32 at both ends.
    void Trim();

    // Trim; brackets out; trim; "-" at the start, then at the end; trim. True when a bracket or a
    // "-" was removed.
    bool TakeNegativeMarkers();

private:
    QVarLengthArray<char16_t, 64> FData;
};

} // namespace QorConversion
