/*
 * Builds a TFormatSettings record from a Qt locale, and defines record equality and the
 * process-wide record. Separators, names, and date and time formats are read from QLocale
 * directly. Qt offers no currency layouts, so the locale is made to write 1234.5 and -1234.5.
 * CurrencyLayout reduces each text to a layout string, and that string is looked up in a table
 * whose index is the enum value. The currency decimals are counted from how the locale writes 1.0.
 */
#include "Qor.Platform.FormatSettings.h"

#include <QLocale>

#include <tuple>

namespace {
// Ties references to the compared fields into one tuple, so equality is a single tuple comparison;
// operator== ignores any field left out of this list.
auto Compared(const TFormatSettings& S)
{
    return std::tie(S.CurrencyString, S.CurrencyFormat, S.CurrencyDecimals, S.DateSeparator,
                    S.TimeSeparator, S.ListSeparator, S.ShortDateFormat, S.LongDateFormat,
                    S.TimeAMString, S.TimePMString, S.ShortTimeFormat, S.LongTimeFormat,
                    S.ThousandSeparator, S.DecimalSeparator, S.TwoDigitYearCenturyWindow,
                    S.NegCurrFormat, S.ShortMonthNames, S.LongMonthNames, S.ShortDayNames,
                    S.LongDayNames);
}

QChar FirstChar(const QString& Text, QChar Fallback)
{
    // Record separators hold one character: an empty locale text gives Fallback, and a longer one
    // keeps only its first character.
    return Text.isEmpty() ? Fallback : Text.front();
}

bool IsBlank(QChar C)
{
    // Besides ordinary white space, the two no-break spaces count as blanks, since locales place
    // them between amount and symbol.
    return C.isSpace() || C == u'\u00A0' || C == u'\u202F';
}

// The first character of a date or time format that is not a field letter or a quote.
QChar FormatSeparator(const QString& Format, QChar Fallback)
{
    // Skips letters, quotes, blanks and format marks: "dd.MM.yyyy" gives '.', "M/d/yy" gives '/',
    // and "yyyyMMdd" has none, so it gives Fallback.
    for (QChar C : Format)
        if (!C.isLetter() && C != u'\'' && !IsBlank(C) && C.category() != QChar::Other_Format)
            return C;
    return Fallback;
}

// Writes an amount as the locale does and reduces it to its layout: "S" for the currency text,
// "V" for the number, "-" for the sign, " " for a blank, brackets as they are.
QString CurrencyLayout(const QLocale& Locale, double Amount)
{
    const QString Text = Locale.toCurrencyString(Amount);
    const QString Symbol = Locale.currencySymbol();
    const QString Minus = Locale.negativeSign();
    QString Layout;
    for (qsizetype I = 0; I < Text.size();) {
        // Example: "-$1,234.50" reduces to "-SV", and "1.234,50" followed by a no-break space and
        // the symbol reduces to "V S".
        if (!Symbol.isEmpty() && QStringView(Text).sliced(I).startsWith(Symbol)) {
            Layout += u'S';
            I += Symbol.size();
        } else if (!Minus.isEmpty() && QStringView(Text).sliced(I).startsWith(Minus)) {
            Layout += u'-';
            I += Minus.size();
        } else if (Text[I].isDigit()) {
            // The number runs from its first to its last digit, separators included.
            qsizetype End = I;
            for (qsizetype J = I; J < Text.size(); ++J)
                if (Text[J].isDigit())
                    End = J;
            Layout += u'V';
            I = End + 1;
        } else if (Text[I] == u'(' || Text[I] == u')') {
            Layout += Text[I++];
        } else if (IsBlank(Text[I])) {
            // A run of blanks collapses to one space, so the layout can match table entries such
            // as "V S".
            if (!Layout.endsWith(u' '))
                Layout += u' ';
            ++I;
        } else {
            ++I; // a character of a multi-part symbol, an RTL mark
        }
    }
    return Layout;
}

std::uint8_t PositiveCurrencyFormat(const QString& Layout)
{
    static const QString Layouts[] = {QStringLiteral("SV"), QStringLiteral("VS"),
                                      QStringLiteral("S V"), QStringLiteral("V S")};
    // The index of the matching entry is the TQorCurrencyFormat value; any other layout counts as
    // cfSymbolValue.
    for (std::uint8_t I = 0; I < std::size(Layouts); ++I)
        if (Layout == Layouts[I])
            return I;
    return cfSymbolValue;
}

std::uint8_t NegativeCurrencyFormat(const QString& Layout, std::uint8_t Positive)
{
    static const QString Layouts[] = {
        QStringLiteral("(SV)"), QStringLiteral("-SV"),  QStringLiteral("S-V"),
        QStringLiteral("SV-"),  QStringLiteral("(VS)"), QStringLiteral("-VS"),
        QStringLiteral("V-S"),  QStringLiteral("VS-"),  QStringLiteral("-V S"),
        QStringLiteral("-S V"), QStringLiteral("V S-"), QStringLiteral("S V-"),
        QStringLiteral("S -V"), QStringLiteral("V- S"), QStringLiteral("(S V)"),
        QStringLiteral("(V S)")};
    // The table follows the order of TNegativeCurrencyFormat, so a match of "-V S" at index 8 is
    // ncfNegativeValueSpaceSymbol.
    for (std::uint8_t I = 0; I < std::size(Layouts); ++I)
        if (Layout == Layouts[I])
            return I;
    // A layout without a counterpart: a leading minus before the positive layout.
    static const std::uint8_t LeadingMinus[] = {ncfNegativeSymbolValue, ncfNegativeValueSymbol,
                                                ncfNegativeSymbolSpaceValue,
                                                ncfNegativeValueSpaceSymbol};
    // Positive comes from PositiveCurrencyFormat, which returns only 0 to 3, so the lookup stays
    // in range; Positive 2 ("S V") gives ncfNegativeSymbolSpaceValue ("-S V").
    return LeadingMinus[Positive];
}

int CurrencyDigits(const QLocale& Locale)
{
    const QString Text = Locale.toCurrencyString(1.0);
    // Counts the digits after the last decimal point in the text for 1.0: "$1.00" gives 2, and a
    // text without a decimal point gives 0.
    const qsizetype Point = Text.lastIndexOf(Locale.decimalPoint());
    if (Point < 0)
        return 0;
    int Digits = 0;
    for (qsizetype I = Point + Locale.decimalPoint().size(); I < Text.size() && Text[I].isDigit();
         ++I)
        ++Digits;
    return Digits;
}
} // namespace

bool operator==(const TFormatSettings& A, const TFormatSettings& B)
{
    return Compared(A) == Compared(B);
}

TFormatSettings FormatSettingsFromLocale(const QLocale& Locale)
{
    TFormatSettings S;
    S.DecimalSeparator = FirstChar(Locale.decimalPoint(), u'.');
    S.ThousandSeparator = FirstChar(Locale.groupSeparator(), u',');
    S.CurrencyString = Locale.currencySymbol();
    S.CurrencyDecimals = static_cast<std::uint8_t>(CurrencyDigits(Locale));
    S.CurrencyFormat = PositiveCurrencyFormat(CurrencyLayout(Locale, 1234.5));
    S.NegCurrFormat = NegativeCurrencyFormat(CurrencyLayout(Locale, -1234.5), S.CurrencyFormat);
    S.ShortDateFormat = Locale.dateFormat(QLocale::ShortFormat);
    S.LongDateFormat = Locale.dateFormat(QLocale::LongFormat);
    S.ShortTimeFormat = Locale.timeFormat(QLocale::ShortFormat);
    S.LongTimeFormat = Locale.timeFormat(QLocale::LongFormat);
    S.DateSeparator = FormatSeparator(S.ShortDateFormat, u'/');
    S.TimeSeparator = FormatSeparator(S.ShortTimeFormat, u':');
    S.TimeAMString = Locale.amText();
    S.TimePMString = Locale.pmText();
    // Qt has no list separator; where the comma is the decimal separator, lists use ";".
    S.ListSeparator = S.DecimalSeparator == u',' ? u';' : u',';
    for (int M = 1; M <= 12; ++M) {
        S.ShortMonthNames[M - 1] = Locale.monthName(M, QLocale::ShortFormat);
        S.LongMonthNames[M - 1] = Locale.monthName(M, QLocale::LongFormat);
    }
    // Day 1 of the record is Sunday; Qt counts from Monday.
    for (int D = 1; D <= 7; ++D) {
        // D 1 maps to Qt's day 7 (Sunday) and D 2 to Qt's day 1 (Monday), so index 0 of each name
        // array holds Sunday.
        const int QtDay = D == 1 ? 7 : D - 1;
        S.ShortDayNames[D - 1] = Locale.dayName(QtDay, QLocale::ShortFormat);
        S.LongDayNames[D - 1] = Locale.dayName(QtDay, QLocale::LongFormat);
    }
    S.LocaleName = Locale.name();
    return S;
}

TFormatSettings LocaleFormatSettings(const QString& Name)
{
    return FormatSettingsFromLocale(Name.isEmpty() ? QLocale::system() : QLocale(Name));
}

// Filled during the dynamic initialization of this file, so code run by another file's static
// initializers cannot count on it being filled yet.
TFormatSettings FormatSettings = FormatSettingsFromLocale(QLocale::system());
