// Dates and times as texts of the short date and long time formats, and read back.
#include "Qor.Formatters.DateTexts.h"
#include "Qor.Platform.Exceptions.h"
#include "QorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Builds a record in which only the short date format, the date separator, the long time format
// and a ':' time separator are set. Every other field keeps its default.
TFormatSettings Settings(const char16_t* ShortDate, QChar DateSeparator, const char16_t* LongTime)
{
    TFormatSettings FS;
    FS.ShortDateFormat = QString::fromUtf16(ShortDate);
    FS.DateSeparator = DateSeparator;
    FS.LongTimeFormat = QString::fromUtf16(LongTime);
    FS.TimeSeparator = u':';
    return FS;
}

// Day numbers from the calendar: 1 January 2000 is day 36526 counted from 30 December 1899.
TEST(DateTexts, DatesInTheShortFormatAndBack)
{
    // The separator in each row is the one that replaces '/' in the format. In "dd/MM/yyyy" with
    // '.', the output is 31.12.2020. A '-' written in the format, or text in quotes, is copied as
    // it is. Day 2 is 1 January 1900, day 1 is 31 December 1899, and -304324 is 14 October 1066.
    const struct {
        const char16_t* Format;
        QChar Separator;
        TDateTime Day;
        const char16_t* Text;
    } Cases[] = {
        {u"MM/dd/yyyy", u'/', 36526, u"01/01/2000"},
        {u"dd/MM/yyyy", u'.', 44196, u"31.12.2020"},
        {u"yyyy-MM-dd", u'/', 2, u"1900-01-01"},
        {u"d MMMM yyyy", u'/', -304324, u"14 October 1066"},
        {u"ddd, d MMM yyyy", u'/', 44196, u"Thu, 31 Dec 2020"},
        {u"'Day' d 'of' M/yyyy", u'-', 1, u"Day 31 of 12-1899"},
    };
    for (const auto& Case : Cases) {
        const TFormatSettings FS = Settings(Case.Format, Case.Separator, u"HH:mm:ss");
        const QString Format = QString::fromUtf16(Case.Format);
        // The time of day does not count; before 1900 the day number is negative.
        const TDateTime Moment = Case.Day + (Case.Day < 0 ? -0.75 : 0.75);
        // With 0.75 added, 36526.75 must still be written as 01/01/2000. For the 1066 row,
        // -304324.75 must still give 14 October.
        EXPECT_EQ(DateToText(Moment, FS), QString::fromUtf16(Case.Text)) << Format.toStdString();
        // Read starts at -1, which is no day in the table, so a call that leaves it untouched
        // cannot pass.
        TDateTime Read = -1;
        EXPECT_TRUE(TryTextToDate(QString::fromUtf16(Case.Text), Read, FS)) << Format.toStdString();
        // The text holds no time, so reading it back must give the whole day number exactly.
        EXPECT_EQ(Read, Case.Day) << Format.toStdString();
    }
}

// A text is read in the order of the record's format. Month names are accepted, and the US record
// also accepts '-' in place of '/'. Refused: 31 read as a month under the European order, 30
// February, a missing year, more than three parts, an empty text, and year 10000.
TEST(DateTexts, ReadsDatesByTheOrderOfTheFormat)
{
    const TFormatSettings Us = Settings(u"M/d/yyyy", u'/', u"HH:mm:ss");
    const TFormatSettings Eu = Settings(u"dd.MM.yyyy", u'.', u"HH:mm:ss");
    const struct {
        const TFormatSettings* FS;
        const char16_t* Text;
        TDateTime Expected; // -1: refused
    } Cases[] = {
        {&Us, u"12/31/2020", 44196},
        {&Eu, u"31.12.2020", 44196},
        {&Us, u"Dec 31, 2020", 44196},
        {&Eu, u"31 december 2020", 44196},
        {&Us, u"12-31-2020", 44196},
        {&Eu, u"12/31/2020", -1},
        {&Us, u"2/30/2020", -1},
        {&Us, u"12/31", -1},
        {&Us, u"abc", -1},
        {&Us, u"1/2/3/4", -1},
        {&Us, u"", -1},
        {&Us, u"1/1/10000", -1},
    };
    for (const auto& Case : Cases) {
        TDateTime Read = -1;
        const bool Ok = TryTextToDate(QString::fromUtf16(Case.Text), Read, *Case.FS);
        // Success must match whether a day was expected. The day read is compared only when the
        // read succeeded.
        EXPECT_EQ(Ok, Case.Expected != -1) << QString::fromUtf16(Case.Text).toStdString();
        if (Ok) {
            EXPECT_EQ(Read, Case.Expected) << QString::fromUtf16(Case.Text).toStdString();
        }
    }
}

// Only the fraction of the day is written. 44196.75 gives 18:00:00 with no date. 0.0 in a 12-hour
// format gives 12:00 am. In the zzz row, 1234 / 86400000 is 1234 ms as a fraction of a day.
TEST(DateTexts, TimesInTheLongFormatAndBack)
{
    const struct {
        const char16_t* Format;
        TDateTime Value;
        const char16_t* Text;
    } Cases[] = {
        {u"HH:mm:ss", 0.5, u"12:00:00"},
        {u"HH:mm:ss t", 44196.75, u"18:00:00"},
        {u"h:mm:ss AP", 0.75, u"6:00:00 PM"},
        {u"hh:mm ap", 0.0, u"12:00 am"},
        {u"H:mm:ss.zzz", 0.5 + 1234.0 / 86400000, u"12:00:01.234"},
    };
    for (const auto& Case : Cases) {
        const TFormatSettings FS = Settings(u"MM/dd/yyyy", u'/', Case.Format);
        const QString Format = QString::fromUtf16(Case.Format);
        EXPECT_EQ(TimeToText(Case.Value, FS), QString::fromUtf16(Case.Text))
            << Format.toStdString();
        TDateTime Read = -1;
        EXPECT_TRUE(TryTextToTime(QString::fromUtf16(Case.Text), Read, FS)) << Format.toStdString();
        // The read time is compared with the fraction alone, within 1e-12, because milliseconds as
        // day fractions are not exact in binary.
        EXPECT_NEAR(Read, Case.Value - std::trunc(Case.Value), 1e-12) << Format.toStdString();
    }
}

// Each text is out of range or malformed: hour 24, minute or second 60, 13 or 0 with a 12-hour
// marker, a word, an empty text, too many parts, a doubled marker.
TEST(DateTexts, RefusesTimesOutOfRange)
{
    const TFormatSettings FS = Settings(u"MM/dd/yyyy", u'/', u"HH:mm:ss");
    for (const char16_t* Text : {u"24:00", u"12:60", u"12:00:60", u"13 PM", u"0 AM", u"noon", u"",
                                 u"1:2:3.4:5", u"12:00 PM PM"}) {
        TDateTime Read = -1;
        EXPECT_FALSE(TryTextToTime(QString::fromUtf16(Text), Read, FS))
            << QString::fromUtf16(Text).toStdString();
    }
}

// The record is default-constructed, because the error comes from the value alone: NaN, a day far
// past the calendar's end, and -700000 all raise Invalid Date, and infinity raises Invalid Time.
TEST(DateTexts, ValuesThatAreNoMomentRaise)
{
    const TFormatSettings FS;
    for (const TDateTime Value : {TDateTime{NAN}, 1e300, -700000.0}) {
        SCOPED_TRACE(Value);
        EXPECT_THROW_MSG(DateToText(Value, FS), Exception, u"Invalid Date");
    }
    EXPECT_THROW_MSG(TimeToText(INFINITY, FS), Exception, u"Invalid Time");
}

} // namespace
