/*
 * Writes and reads dates and times as text, following the settings' ShortDateFormat and
 * LongTimeFormat. A value counts whole days from DayZero, and its fraction is the time of day. The
 * writers walk the format: they copy quoted text, replace "/" and ":" with the separators, and
 * replace runs of field letters with padded numbers or names. The readers split the text into
 * number and word tokens and fit the numbers to the field order. A text that cannot be read gives
 * false; the writers raise on values they cannot show.
 */
#include "Qor.Formatters.DateTexts.h"

#include "Qor.Platform.Exceptions.h"
#include "Qor.Resources.Globals.h"

#include <QDate>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

// Day 0 of the value scale: 1.0 is the next day, and negative values fall before it.
const QDate DayZero(1899, 12, 30);
constexpr double MinDay = -693593; // 1 January 1
constexpr double MaxDay = 2958465; // 31 December 9999
constexpr std::int64_t MSecsPerDay = 86400000;

// Zero-pads on the left but never cuts: Padded(5, 2) gives "05", Padded(2024, 2) gives "2024".
QString Padded(int Value, int Width)
{
    return QString::number(Value).rightJustified(Width, u'0');
}

// Counts the characters equal to Format[At] starting there, so the result is at least 1; without
// case, "dD" is a run of 2.
qsizetype RunLength(const QString& Format, qsizetype At, Qt::CaseSensitivity Case)
{
    auto Same = [&](QChar C) {
        return Case == Qt::CaseSensitive ? C == Format[At] : C.toLower() == Format[At].toLower();
    };
    qsizetype End = At + 1;
    while (End < Format.size() && Same(Format[End]))
        ++End;
    return End - At;
}

// Copies the quoted text of Format at I to Result ("''" being a quote); false when Format[I]
// opens no quote.
bool CopyQuoted(const QString& Format, qsizetype& I, QString& Result)
{
    if (Format[I] != u'\'')
        return false;
    for (++I; I < Format.size(); ++I) {
        if (Format[I] != u'\'') {
            Result += Format[I];
        } else if (I + 1 < Format.size() && Format[I + 1] == u'\'') {
            Result += u'\'';
            ++I;
        } else {
            ++I;
            break;
        }
    }
    return true;
}

// Whether Format shows an AM/PM mark (outside quoted text).
bool HasAmPm(const QString& Format)
{
    // Quoted text is passed over, so an "a" inside quotes does not switch to twelve-hour display.
    QString Ignored;
    for (qsizetype I = 0; I < Format.size();) {
        if (CopyQuoted(Format, I, Ignored))
            continue;
        if (Format[I] == u'A' || Format[I] == u'a')
            return true;
        ++I;
    }
    return false;
}

// The text split into numbers (with their digit counts) and words; everything else separates.
struct TToken {
    bool IsNumber;
    QString Text;
};

// Runs of digits and runs of letters never mix: "12Jan" gives "12" and "Jan". Every other
// character is skipped, so separators are never checked.
QList<TToken> Tokens(const QString& Text)
{
    QList<TToken> Result;
    for (qsizetype I = 0; I < Text.size();) {
        const bool Digit = Text[I] >= u'0' && Text[I] <= u'9';
        if (!Digit && !Text[I].isLetter()) {
            ++I;
            continue;
        }
        qsizetype End = I + 1;
        while (End < Text.size() &&
               (Digit ? (Text[End] >= u'0' && Text[End] <= u'9') : Text[End].isLetter()))
            ++End;
        Result.append({Digit, Text.mid(I, End - I)});
        I = End;
    }
    return Result;
}

template <size_t N> int IndexOfName(const std::array<QString, N>& Names, const QString& Word)
{
    for (size_t I = 0; I < N; ++I)
        if (Names[I].compare(Word, Qt::CaseInsensitive) == 0)
            return static_cast<int>(I);
    return -1;
}

// The two-digit year lands in the century of (current year - window), and with a positive window a
// result before that year moves on a century. If current year - window is 1975: 30 gives 1930 and
// then 2030, while 80 stays 1980.
int ExpandedYear(int Year, const TFormatSettings& FS)
{
    const int Century = QDate::currentDate().year() - FS.TwoDigitYearCenturyWindow;
    Year += Century / 100 * 100;
    if (FS.TwoDigitYearCenturyWindow > 0 && Year < Century)
        Year += 100;
    return Year;
}

} // namespace

QString DateToText(TDateTime Value, const TFormatSettings& FS)
{
    // The bound MaxDay + 1 admits every time within the last day; anything outside, NaN or
    // infinity included, raises an invalid-date error.
    if (!std::isfinite(Value) || Value < MinDay || Value >= MaxDay + 1)
        throw Exception(GetGlobalText(egtInvalidDate));
    // trunc rounds toward zero, so -0.5 is day 0 rather than the day before.
    const QDate Date = DayZero.addDays(static_cast<qint64>(std::trunc(Value)));
    const QString& Format = FS.ShortDateFormat;
    QString Result;
    for (qsizetype I = 0; I < Format.size();) {
        if (CopyQuoted(Format, I, Result))
            continue;
        const QChar C = Format[I].toLower();
        if (C == u'/') {
            Result += FS.DateSeparator;
            ++I;
            continue;
        }
        if (C != u'd' && C != u'm' && C != u'y') {
            Result += Format[I++];
            continue;
        }
        const qsizetype Run = RunLength(Format, I, Qt::CaseInsensitive);
        I += Run;
        if (C == u'd') {
            // dayOfWeek runs from 1 (Monday) to 7 (Sunday); % 7 makes Sunday index 0 in the name
            // arrays.
            const size_t Weekday = static_cast<size_t>(Date.dayOfWeek() % 7);
            // A run of one or two letters pads to its own width, three gives the short name, and
            // four or more give the long name.
            Result += Run <= 2   ? Padded(Date.day(), static_cast<int>(Run))
                      : Run == 3 ? FS.ShortDayNames[Weekday]
                                 : FS.LongDayNames[Weekday];
        } else if (C == u'm') {
            const size_t Month = static_cast<size_t>(Date.month() - 1);
            Result += Run <= 2   ? Padded(Date.month(), static_cast<int>(Run))
                      : Run == 3 ? FS.ShortMonthNames[Month]
                                 : FS.LongMonthNames[Month];
        } else {
            // "y" or "yy" writes the last two digits; any longer run writes the full year padded
            // to 4.
            Result += Run <= 2 ? Padded(Date.year() % 100, 2) : Padded(Date.year(), 4);
        }
    }
    return Result;
}

bool TryTextToDate(const QString& Text, TDateTime& Value, const TFormatSettings& FS)
{
    // The order of the fields is that of the first of them in the format.
    QString Order = QStringLiteral("mdy");
    // Only the first field letter decides: "yyyy-mm-dd" gives "ymd" and "d/m/y" gives "dmy"; a
    // leading "m", or no field letter at all, keeps "mdy".
    for (const QChar C : FS.ShortDateFormat) {
        const QChar L = C.toLower();
        if (L == u'd')
            Order = QStringLiteral("dmy");
        else if (L == u'y')
            Order = QStringLiteral("ymd");
        if (L == u'd' || L == u'm' || L == u'y')
            break;
    }
    // Words the format itself writes, in quotes, are passed over.
    QString Literals;
    // Only quoted text is kept as words; every unquoted character becomes a space.
    for (qsizetype I = 0; I < FS.ShortDateFormat.size();) {
        if (!CopyQuoted(FS.ShortDateFormat, I, Literals)) {
            Literals += u' ';
            ++I;
        }
    }
    QStringList LiteralWords;
    for (const TToken& Token : Tokens(Literals))
        if (!Token.IsNumber)
            LiteralWords.append(Token.Text);

    std::optional<int> Month;
    QList<TToken> Numbers;
    for (const TToken& Token : Tokens(Text)) {
        if (Token.IsNumber) {
            Numbers.append(Token);
            continue;
        }
        int Index = IndexOfName(FS.LongMonthNames, Token.Text);
        if (Index < 0)
            Index = IndexOfName(FS.ShortMonthNames, Token.Text);
        // Only the first month name sets Month. A later one must pass as a day name or a literal
        // word, or the read fails.
        if (Index >= 0 && !Month) {
            Month = Index + 1;
            continue;
        }
        if (IndexOfName(FS.LongDayNames, Token.Text) < 0 &&
            IndexOfName(FS.ShortDayNames, Token.Text) < 0 &&
            !LiteralWords.contains(Token.Text, Qt::CaseInsensitive))
            return false;
    }
    // A named month leaves only day and year to the numbers: "15 Jan 30" with "dmy" reads day 15
    // and year 30.
    if (Month)
        Order.remove(u'm');
    if (Numbers.size() != Order.size())
        return false;
    int Day = 0;
    int Year = 0;
    bool ShortYear = false;
    for (qsizetype I = 0; I < Order.size(); ++I) {
        bool Ok = false;
        // Longer numbers are refused before toInt so they cannot overflow an int.
        const int Number = Numbers[I].Text.size() <= 9 ? Numbers[I].Text.toInt(&Ok) : 0;
        if (!Ok)
            return false;
        if (Order[I] == u'd') {
            Day = Number;
        } else if (Order[I] == u'm') {
            Month = Number;
        } else {
            Year = Number;
            // A year typed with one or two digits is expanded; "007" stays year 7.
            ShortYear = Numbers[I].Text.size() <= 2;
        }
    }
    if (ShortYear)
        Year = ExpandedYear(Year, FS);
    const QDate Date(Year, *Month, Day);
    // QDate rejects impossible days such as 31 in a 30-day month; the year bounds match MinDay and
    // MaxDay.
    if (!Date.isValid() || Year < 1 || Year > 9999)
        return false;
    // The result is a whole day count with no time part.
    Value = static_cast<TDateTime>(DayZero.daysTo(Date));
    return true;
}

QString TimeToText(TDateTime Value, const TFormatSettings& FS)
{
    if (!std::isfinite(Value))
        throw Exception(GetGlobalText(egtInvalidTime));
    // The time comes from the magnitude of the fraction: -1.25 gives 06:00.
    const double Fraction = std::fabs(Value - std::trunc(Value));
    // A fraction that rounds up to a full day is held at 23:59:59.999 instead of becoming 24:00.
    const std::int64_t MSecs =
        std::min<std::int64_t>(std::llround(Fraction * MSecsPerDay), MSecsPerDay - 1);
    const int Hour = static_cast<int>(MSecs / 3600000);
    const int Minute = static_cast<int>(MSecs / 60000 % 60);
    const int Second = static_cast<int>(MSecs / 1000 % 60);
    const int MSec = static_cast<int>(MSecs % 1000);

    const QString& Format = FS.LongTimeFormat;
    // The twelve-hour form applies to "h" only; "H" always shows 0 to 23. Hour 12 takes the PM
    // text.
    const bool TwelveHours = HasAmPm(Format);
    const QString& Mark = Hour < 12 ? FS.TimeAMString : FS.TimePMString;
    QString Result;
    for (qsizetype I = 0; I < Format.size();) {
        if (CopyQuoted(Format, I, Result))
            continue;
        const QChar C = Format[I];
        if (C == u':') {
            Result += FS.TimeSeparator;
            ++I;
            continue;
        }
        if (C == u'A' || C == u'a') {
            Result += C == u'A' ? Mark : Mark.toLower();
            // "AP" or "ap" write the mark once, as a lone "A" or "a" does; the lower-case letter
            // writes the mark in lower case.
            I += I + 1 < Format.size() && Format[I + 1] == (C == u'A' ? u'P' : u'p') ? 2 : 1;
            continue;
        }
        if (C != u'H' && C != u'h' && C != u'm' && C != u'n' && C != u's' && C != u'z' &&
            C != u't') {
            Result += C;
            ++I;
            continue;
        }
        // Case counts here, so "Hh" forms two runs.
        const int Run = static_cast<int>(RunLength(Format, I, Qt::CaseSensitive));
        I += Run;
        if (C == u'H' || C == u'h') {
            // In twelve-hour display, hour 0 shows 12 and hour 13 shows 1.
            const int Shown = C == u'h' && TwelveHours ? (Hour % 12 == 0 ? 12 : Hour % 12) : Hour;
            Result += Padded(Shown, std::min(Run, 2));
        } else if (C == u'm' || C == u'n') {
            Result += Padded(Minute, std::min(Run, 2));
        } else if (C == u's') {
            Result += Padded(Second, std::min(Run, 2));
        } else if (C == u'z') {
            // "z" writes the milliseconds unpadded and "zzz" pads them to 3: 5 ms gives "5" or
            // "005".
            Result += Padded(MSec, Run >= 3 ? 3 : 1);
        }
        // A stored time has no time zone: "t" writes nothing.
    }
    // Trimming removes spaces left at either end, for instance before a "t" that writes nothing.
    return Result.trimmed();
}

bool TryTextToTime(const QString& Text, TDateTime& Value, const TFormatSettings& FS)
{
    // Pm stays unset until an AM/PM word; any word after one fails.
    std::optional<bool> Pm;
    QList<int> Numbers;
    for (const TToken& Token : Tokens(Text)) {
        if (Token.IsNumber) {
            bool Ok = false;
            // At most four numbers of up to four digits each: hour, minute, second and
            // millisecond.
            const int Number = Token.Text.size() <= 4 ? Token.Text.toInt(&Ok) : 0;
            if (!Ok || Numbers.size() == 4)
                return false;
            Numbers.append(Number);
            continue;
        }
        auto Is = [&](const QString& Word) {
            return !Word.isEmpty() && Token.Text.compare(Word, Qt::CaseInsensitive) == 0;
        };
        if (Pm)
            return false;
        if (Is(FS.TimeAMString) || Is(QStringLiteral("AM")) || Is(QStringLiteral("A")))
            Pm = false;
        else if (Is(FS.TimePMString) || Is(QStringLiteral("PM")) || Is(QStringLiteral("P")))
            Pm = true;
        else
            return false;
    }
    if (Numbers.isEmpty())
        return false;
    // Missing fields count as 0: "7" reads as 07:00:00.000.
    Numbers.resize(4, 0);
    int Hour = Numbers[0];
    if (Pm) {
        if (Hour < 1 || Hour > 12)
            return false;
        // 12 AM gives hour 0, 12 PM gives 12, and 1 PM gives 13.
        Hour = Hour % 12 + (*Pm ? 12 : 0);
    }
    if (Hour > 23 || Numbers[1] > 59 || Numbers[2] > 59 || Numbers[3] > 999)
        return false;
    const std::int64_t MSecs =
        ((Hour * 60 + Numbers[1]) * 60 + Numbers[2]) * std::int64_t{1000} + Numbers[3];
    // 6:00 gives 21600000 / 86400000 = 0.25; the result has no day part.
    Value = static_cast<TDateTime>(MSecs) / static_cast<TDateTime>(MSecsPerDay);
    return true;
}
