// Nothing depends on the C library's locale: the same texts and values under a C locale whose
// decimal point is a comma, switched mid-test as a QCoreApplication would.
#include "ConversionTestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

namespace {

// Switches the process C locale to the parameter for one test, and TearDown restores the locale
// that was in place before.
class HostileCLocale : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        // setlocale with nullptr returns text that a later setlocale call may overwrite, so it is
        // copied into a std::string before the locale is switched.
        FSaved = std::setlocale(LC_ALL, nullptr);
        // The locale must exist, or this test would pass for the wrong reason.
        ASSERT_NE(std::setlocale(LC_ALL, GetParam()), nullptr)
            << GetParam() << " is not generated on this machine";
        // Without a comma decimal point the locale would not be hostile, and a pass would prove
        // nothing.
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    void TearDown() override { std::setlocale(LC_ALL, FSaved.c_str()); }

private:
    std::string FSaved;
};

// The defaulted == compares every member, so one check covers both runs. Floating values are
// compared exactly, not within a tolerance.
struct TResults {
    QString Fixed, FixedExt, Grouped, Sci, SciExt, Currency;
    double Short = 0, Long = 0, Tiny = 0;
    Extended ShortExt = 0, LongExt = 0, Huge = 0;
    std::int64_t Scaled = 0;

    bool operator==(const TResults&) const = default;
};

// Every conversion uses the same fixed US settings, so the C locale is the only thing that differs
// between two calls.
TResults ConvertAll()
{
    const TFormatSettings FS = UsSettings();
    TResults R;
    R.Fixed = FloatToFixedText(1234.5, 2, FS, false, false, false, false);
    R.FixedExt = FloatToFixedText(1.0L / 3, 18, FS, false, false, false, false);
    R.Grouped = FloatToGroupedText(-1234567.891, 2, FS, false, false, true, false, false);
    R.Sci = FloatToSciText(1e-7, 4, FS, false, false, false);
    R.SciExt = FloatToSciText(1e300L, 17, FS, false, false, false);
    R.Currency = CurrencyToText(Currency{12345000}, 2, false, FS, true, false, false);
    // Short texts take the exact fast path, long and extreme ones the library's reader.
    R.Short = TextToFloat<double>(Q(u"1234.5"), FS);
    R.Long = TextToFloat<double>(Q(u"0.12345678901234567890123"), FS);
    R.Tiny = TextToFloat<double>(Q(u"4.9e-324"), FS);
    R.ShortExt = TextToFloat(Q(u"-1,234.5"), FS);
    R.LongExt = TextToFloat(Q(u"0.12345678901234567890123"), FS);
    R.Huge = TextToFloat(Q(u"1.5e4000"), FS);
    // Scaled keeps four decimal places, so "$1,234.5678" gives 12345678.
    R.Scaled = TextToCurrency(Q(u"$1,234.5678"), FS).Scaled;
    return R;
}

// Runs every conversion under the comma locale, switches to "C" mid-test and runs them again. Both
// result sets must be identical and must match the exact expected texts and values. TearDown still
// restores the original locale afterwards.
TEST_P(HostileCLocale, SameTextsAndValues)
{
    const TResults Hostile = ConvertAll();
    std::setlocale(LC_ALL, "C");
    const TResults Plain = ConvertAll();
    EXPECT_TRUE(Hostile == Plain);
    EXPECT_EQ(Hostile.Fixed, Q(u"1234.50"));
    EXPECT_EQ(Hostile.FixedExt, Q(u"0.333333333333333333"));
    EXPECT_EQ(Hostile.Grouped, Q(u"(1,234,567.89)"));
    EXPECT_EQ(Hostile.Sci, Q(u"1.0000E-7"));
    EXPECT_EQ(Hostile.SciExt, Q(u"1.00000000000000000E+300"));
    EXPECT_EQ(Hostile.Currency, Q(u"$1234.50"));
    EXPECT_EQ(Hostile.Short, 1234.5);
    EXPECT_EQ(Hostile.Long, 0.12345678901234567890123);
    EXPECT_EQ(Hostile.Tiny, 4.9e-324);
    EXPECT_EQ(Hostile.ShortExt, -1234.5L);
    EXPECT_EQ(Hostile.LongExt, 0.12345678901234567890123L);
    EXPECT_EQ(Hostile.Huge, 1.5e4000L);
    EXPECT_EQ(Hostile.Scaled, 12345678);
}

// Test names are taken from the first two letters of the locale parameter: "de" gives German,
// anything else gives French.
INSTANTIATE_TEST_SUITE_P(Locales, HostileCLocale, testing::Values("de_DE.UTF-8", "fr_FR.UTF-8"),
                         [](const auto& Info) {
                             return std::string(std::strncmp(Info.param, "de", 2) == 0 ? "German"
                                                                                       : "French");
                         });

} // namespace
