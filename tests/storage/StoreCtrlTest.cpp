// The store control: the value encodings, the four storage types with their opening and closing,
// the setters, custom colours, and failures that reach the caller.
#include "Qor.System.Tools.h"
#include "Qor.VCL.StoreCtrls.h"
#include "QorTestSupport.h"
#include "RegionalScope.h"
#include "StorageTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// A store control on an INI file in a temporary folder, with regional settings that differ from
// the C locale's: "," as decimal and "." as thousands separator.
class StoreCtrlTest : public testing::Test {
protected:
    // The control is pointed at the temporary file before any test body runs, so no test reads or
    // writes the default file in the application folder; the storage type stays whatever a new
    // control starts with.
    StoreCtrlTest() { Store.SetIniFile(File); }

    // Copies the global FormatSettings and swaps only the two separators, so any value written or
    // read with a hard-coded "." shows up as a failure in these tests.
    static TFormatSettings CommaDecimals()
    {
        TFormatSettings FS = FormatSettings;
        FS.DecimalSeparator = u',';
        FS.ThousandSeparator = u'.';
        return FS;
    }

    // The text stored for Ident in [Defaults] of the file on disk.
    QString OnDisk(const QString& Ident) const
    {
        // A direct reader made anew on each call reports what is on disk, not what the control
        // holds in memory; "<absent>" tells a missing value from an empty one.
        return TQorIniFile(File).ReadString(QStringLiteral("Defaults"), Ident,
                                            QStringLiteral("<absent>"));
    }

    // Member order matters: File is built from Dir, and Store is declared after Regional, so it is
    // destroyed first, while the comma settings still apply to anything its destructor saves.
    QTemporaryDir Dir;
    QString File = Dir.filePath(QStringLiteral("settings.ini"));
    RegionalSettingsScope Regional{CommaDecimals()};
    TQorStoreCtrl Store{nullptr};
};

// Checks what a control made with no owner starts with, before any setter runs.
TEST(StoreCtrlDefaults, AreTheDocumentedOnes)
{
    TQorStoreCtrl Store(nullptr);
    EXPECT_EQ(Store.StorageType(), stIniFile);
    EXPECT_EQ(Store.RegPath(), u"\\Software\\Ulvwood");
    EXPECT_EQ(Store.RegSection(), u"Defaults");
    EXPECT_EQ(Store.IniFile(), u"%AppDir%\\qorkit.ini");
    EXPECT_EQ(Store.IniSection(), u"Defaults");
    EXPECT_TRUE(Store.StoreValue());
    EXPECT_TRUE(Store.CustomColors().isEmpty());
    EXPECT_EQ(Store.Version(), u"7.0.0 (Beta 1)");
    // The "%AppDir%" placeholder becomes the application folder, and the backslash before the file
    // name becomes "/".
    EXPECT_EQ(Store.ExpandIniFile(),
              QCoreApplication::applicationDirPath() + QStringLiteral("/qorkit.ini"));
    EXPECT_EQ(Store.ExpandRegPath(), u"\\Software\\Ulvwood");

    // DefaultStorageType is read when a control is constructed, so only Other sees the buffered
    // type; it is set back at once so later tests start from stIniFile again.
    DefaultStorageType = stBufferedIniFile;
    TQorStoreCtrl Other(nullptr);
    DefaultStorageType = stIniFile;
    EXPECT_EQ(Other.StorageType(), stBufferedIniFile);
}

// Every case writes the same value V and checks the file right after, so each expected text is
// what that one write left on disk.
TEST_F(StoreCtrlTest, WritesTheExpectedTexts)
{
    // Settings passed explicitly override the regional comma settings of the fixture for that one
    // call.
    TFormatSettings Dot = FormatSettings;
    Dot.DecimalSeparator = u'.';
    Dot.ThousandSeparator = u',';
    // Only the date and time fields differ, so the Date and Time cases show that the explicit
    // settings, not the regional ones, choose separators and order.
    TFormatSettings German = FormatSettings;
    German.ShortDateFormat = QStringLiteral("dd/MM/yyyy");
    German.DateSeparator = u'.';
    German.LongTimeFormat = QStringLiteral("HH:mm:ss");
    German.TimeSeparator = u':';
    // Worked examples in the table: 0xFF00000F read as a signed 32-bit number is -16777201;
    // 0x00D4FF7F is 13959039; 0.123456 at 4 decimals rounds to "0,1235"; trailing zeros go, so 3.0
    // gives "3"; 1e20 switches to exponent form; no thousands separator is ever inserted.
    const struct {
        const char* Name;
        std::function<void(TQorStoreCtrl&)> Write;
        const char16_t* Expected;
    } Cases[] = {
        {"True", [](auto& S) { S.WriteBoolean(QStringLiteral("V"), true); }, u"1"},
        {"False", [](auto& S) { S.WriteBoolean(QStringLiteral("V"), false); }, u"0"},
        {"Integer", [](auto& S) { S.WriteInteger(QStringLiteral("V"), -42); }, u"-42"},
        {"IntegerMin",
         [](auto& S) { S.WriteInteger(QStringLiteral("V"), std::numeric_limits<int>::min()); },
         u"-2147483648"},
        {"SystemColor", [](auto& S) { S.WriteColor(QStringLiteral("V"), 0xFF00000Fu); },
         u"-16777201"},
        {"Color", [](auto& S) { S.WriteColor(QStringLiteral("V"), 0x00D4FF7Fu); }, u"13959039"},
        {"RefDate", [](auto& S) { S.WriteRefDate(QStringLiteral("V"), 730120); }, u"730120"},
        {"Half", [](auto& S) { S.WriteDouble(QStringLiteral("V"), 2.5, 4); }, u"2,5"},
        {"Whole", [](auto& S) { S.WriteDouble(QStringLiteral("V"), 3.0, 4); }, u"3"},
        {"Rounded", [](auto& S) { S.WriteDouble(QStringLiteral("V"), 0.123456, 4); }, u"0,1235"},
        {"NoGrouping", [](auto& S) { S.WriteDouble(QStringLiteral("V"), -1234567.5, 2); },
         u"-1234567,5"},
        {"Zero", [](auto& S) { S.WriteDouble(QStringLiteral("V"), 0.0, 4); }, u"0"},
        {"TooLarge", [](auto& S) { S.WriteDouble(QStringLiteral("V"), 1e20, 2); }, u"1E+20"},
        // Rounded to their decimals these would lie beyond the range ("1,7977E+308",
        // "1,1897315E+4932"): all 18 digits instead, and where those too round beyond it, one
        // lower in the last.
        {"LargestDouble",
         [](auto& S) { S.WriteDouble(QStringLiteral("V"), std::numeric_limits<double>::max(), 4); },
         u"1,79769313486231571E+308"},
        {"LowestDouble",
         [](auto& S) {
             S.WriteDouble(QStringLiteral("V"), std::numeric_limits<double>::lowest(), 4);
         },
         u"-1,79769313486231571E+308"},
        {"LargestExtended",
         [](auto& S) {
             S.WriteExtended(QStringLiteral("V"), std::numeric_limits<Extended>::max(), 7);
         },
         u"1,18973149535723176E+4932"},
        {"DoubleDigits", [](auto& S) { S.WriteDouble(QStringLiteral("V"), 1.0 / 3, 20); },
         u"0,333333333333333"},
        {"ExtendedDigits",
         [](auto& S) { S.WriteExtended(QStringLiteral("V"), Extended{1} / 3, 20); },
         u"0,333333333333333333"},
        {"CustomSettings", [&](auto& S) { S.WriteDouble(QStringLiteral("V"), 2.5, Dot, 4); },
         u"2.5"},
        {"ExtendedCustom",
         [&](auto& S) { S.WriteExtended(QStringLiteral("V"), Extended{-0.75}, Dot, 1); }, u"-0.8"},
        {"Date", [&](auto& S) { S.WriteDate(QStringLiteral("V"), 44196.75, German); },
         u"31.12.2020"},
        {"Time", [&](auto& S) { S.WriteTime(QStringLiteral("V"), 44196.5732638889, German); },
         u"13:45:30"},
        {"String", [](auto& S) { S.WriteString(QStringLiteral("V"), QStringLiteral("a b")); },
         u"a b"},
    };
    // Each Write lambda takes the control by auto&, so it works on the fixture's own Store and,
    // with the default ini type, on the file at once.
    for (const auto& Case : Cases) {
        Case.Write(Store);
        EXPECT_EQ(OnDisk(QStringLiteral("V")), QString::fromUtf16(Case.Expected)) << Case.Name;
    }
}

// ReadInteger and ReadRefDate take the same texts: "$", "0x", "0X" or "x" mark hexadecimal; any
// trailing character, separator, empty text or value beyond 32 bits gives the default 99, while
// "$FFFFFFFF" wraps to -1.
TEST_F(StoreCtrlTest, ReadsIntegersInDecimalAndHexadecimal)
{
    const struct {
        const char* Stored;
        std::int32_t Expected;
    } Cases[] = {
        {"0x1F", 31},      {"$1F", 31},        {"0X1f", 31},       {"x1F", 31},
        {"-$1F", -31},     {"12", 12},         {"-7", -7},         {"12abc", 99},
        {"abc", 99},       {"", 99},           {"0x", 99},         {"$", 99},
        {"1,234", 99},     {"1.5", 99},        {"2147483648", 99}, {"-2147483648", INT32_MIN},
        {"$FFFFFFFF", -1}, {"$100000000", 99},
    };
    // The text is stored as a string so the reader sees it exactly as given, not as WriteInteger
    // would format it.
    for (const auto& Case : Cases) {
        Store.WriteString(QStringLiteral("V"), QString::fromLatin1(Case.Stored));
        EXPECT_EQ(Store.ReadInteger(QStringLiteral("V"), 99), Case.Expected) << Case.Stored;
        EXPECT_EQ(Store.ReadRefDate(QStringLiteral("V"), 99), Case.Expected) << Case.Stored;
    }
    EXPECT_EQ(Store.ReadInteger(QStringLiteral("Absent"), 99), 99);
}

// Booleans are read as integers: any nonzero number is true, 0 is false, and a text that is no
// number, like "true", gives back whichever default was passed.
TEST_F(StoreCtrlTest, ReadsBooleansAsIntegers)
{
    const struct {
        const char* Stored;
        bool WithFalse;
        bool WithTrue;
    } Cases[] = {
        {"1", true, true},   {"0", false, false},   {"-1", true, true},     {"2", true, true},
        {"$10", true, true}, {"true", false, true}, {"False", false, true}, {"", false, true},
    };
    // Each text is read twice, once with each default, which separates values parsed from values
    // defaulted.
    for (const auto& Case : Cases) {
        Store.WriteString(QStringLiteral("V"), QString::fromLatin1(Case.Stored));
        EXPECT_EQ(Store.ReadBoolean(QStringLiteral("V"), false), Case.WithFalse) << Case.Stored;
        EXPECT_EQ(Store.ReadBoolean(QStringLiteral("V"), true), Case.WithTrue) << Case.Stored;
    }
    EXPECT_TRUE(Store.ReadBoolean(QStringLiteral("Absent"), true));
}

// With the regional "," as decimal, "2.5" reads as 25, since "." is then the thousands separator;
// with the Dot settings the roles swap, so "2,5" reads as 25.
TEST_F(StoreCtrlTest, ReadsFloatsWithTheRegionalSeparator)
{
    TFormatSettings Dot = FormatSettings;
    Dot.DecimalSeparator = u'.';
    Dot.ThousandSeparator = u',';
    const struct {
        const char* Stored;
        double Regional;
        double Custom;
    } Cases[] = {
        {"2,5", 2.5, 25}, {"-0,25", -0.25, -25}, {"2.5", 25, 2.5}, {"1E3", 1000, 1000},
        {"abc", -1, -1},  {"", -1, -1},          {"1,5x", -1, -1},
    };
    // Double and Extended readers are checked on the same text with both settings; a trailing "x"
    // makes the whole value fall back to -1.
    for (const auto& Case : Cases) {
        Store.WriteString(QStringLiteral("V"), QString::fromLatin1(Case.Stored));
        EXPECT_EQ(Store.ReadDouble(QStringLiteral("V"), -1), Case.Regional) << Case.Stored;
        EXPECT_EQ(Store.ReadDouble(QStringLiteral("V"), -1, Dot), Case.Custom) << Case.Stored;
        EXPECT_EQ(Store.ReadExtended(QStringLiteral("V"), -1), Extended{Case.Regional})
            << Case.Stored;
        EXPECT_EQ(Store.ReadExtended(QStringLiteral("V"), -1, Dot), Extended{Case.Custom})
            << Case.Stored;
    }
    EXPECT_EQ(Store.ReadDouble(QStringLiteral("Absent"), 4.25), 4.25);
}

TEST_F(StoreCtrlTest, ValuesReadBackAsWritten)
{
    // A colour with its high byte set comes back bit for bit, although it is stored as a negative
    // number.
    Store.WriteColor(QStringLiteral("Color"), 0xFF000005u);
    EXPECT_EQ(Store.ReadColor(QStringLiteral("Color"), 0), 0xFF000005u);
    EXPECT_EQ(Store.ReadColor(QStringLiteral("Absent"), 0x1FFFFFFFu), 0x1FFFFFFFu);
    // Eighteen decimals of one third read back equal to the literal with eighteen threes.
    Store.WriteExtended(QStringLiteral("Third"), Extended{1} / 3, 18);
    EXPECT_EQ(Store.ReadExtended(QStringLiteral("Third"), 0), Extended{0.333333333333333333L});
    // Reading back -9.88e200 shows that in exponent form the 2 decimals count digits of the
    // mantissa.
    Store.WriteDouble(QStringLiteral("Big"), -9.87654321e200, 2);
    EXPECT_DOUBLE_EQ(Store.ReadDouble(QStringLiteral("Big"), 0), -9.88e200);
    // The time part is dropped: -304324.75 gives the whole day -304324, not -304325.
    Store.WriteDate(QStringLiteral("Date"), -304324.75); // 14 October 1066, 18:00
    EXPECT_EQ(Store.ReadDate(QStringLiteral("Date"), 0), -304324.0);
    // ReadTime keeps only the fraction of the day, 0.5; what WriteTime stored is no date, so
    // ReadDate on it gives its default -2.
    Store.WriteTime(QStringLiteral("Time"), 44196.5);
    EXPECT_DOUBLE_EQ(Store.ReadTime(QStringLiteral("Time"), 0), 0.5);
    EXPECT_EQ(Store.ReadDate(QStringLiteral("Time"), -2), -2);
    EXPECT_EQ(Store.ReadTime(QStringLiteral("Absent"), 0.25), 0.25);
    // A NaN date is refused with an exception rather than written.
    EXPECT_EQ(MessageOf<Exception>([&] { Store.WriteDate(QStringLiteral("Date"), NAN); }),
              u"Invalid Date");

    // Every finite value reads back as itself within the decimals it was written with, also
    // where rounding would carry it beyond the range.
    const double Doubles[] = {std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::lowest(), 1.79766e308, 1e308};
    // With 4 decimals the ratio of read to written stays within 1e-4, including the two extremes
    // whose rounding would otherwise leave the range of double.
    for (const double Value : Doubles) {
        SCOPED_TRACE(Value);
        Store.WriteDouble(QStringLiteral("D"), Value, 4);
        const double Back = Store.ReadDouble(QStringLiteral("D"), 0);
        EXPECT_NEAR(Back / Value, 1, 1e-4);
    }
    // D still holds 1e308, the last value of the loop, which reads back exactly.
    EXPECT_EQ(Store.ReadDouble(QStringLiteral("D"), 0), 1e308);
    // Zero decimals of the largest double still read back as that very number.
    Store.WriteDouble(QStringLiteral("D"), std::numeric_limits<double>::max(), 0);
    EXPECT_EQ(Store.ReadDouble(QStringLiteral("D"), 0), std::numeric_limits<double>::max());
    const Extended Extendeds[] = {std::numeric_limits<Extended>::max(),
                                  std::numeric_limits<Extended>::lowest(), 1.18973e4932L};
    for (const Extended Value : Extendeds) {
        // Dividing by 1e4900 brings the value into the range of double so the trace can print it.
        SCOPED_TRACE(static_cast<double>(Value / 1e4900L));
        Store.WriteExtended(QStringLiteral("X"), Value, 7);
        const Extended Back = Store.ReadExtended(QStringLiteral("X"), 0);
        EXPECT_NEAR(static_cast<double>(Back / Value), 1, 1e-7);
    }

    // What no reader takes is refused, and nothing is written.
    const double Unstorable[] = {NAN, INFINITY, -INFINITY};
    // NaN and both infinities are refused by both writers with the same message, naming the value,
    // section and file.
    for (const double Value : Unstorable) {
        SCOPED_TRACE(Value);
        EXPECT_EQ(MessageOf<EIniFileException>(
                      [&] { Store.WriteDouble(QStringLiteral("Bad"), Value, 4); }),
                  QStringLiteral("Cannot write \"Bad\" in section [Defaults] of \"%1\": a number "
                                 "must be finite, not infinite or NaN")
                      .arg(File));
        EXPECT_EQ(MessageOf<EIniFileException>(
                      [&] { Store.WriteExtended(QStringLiteral("Bad"), Value, 4); }),
                  QStringLiteral("Cannot write \"Bad\" in section [Defaults] of \"%1\": a number "
                                 "must be finite, not infinite or NaN")
                      .arg(File));
    }
    // None of the six refused writes left anything behind.
    EXPECT_FALSE(Store.ValueExists(QStringLiteral("Bad")));
}

// In buffered mode CloseStorage keeps the changes in memory and leaves the file alone; only
// ForceCloseStorage writes, and then "Memory = 1" is rewritten as "Memory=2" while the comment and
// [Other] stay.
TEST_F(StoreCtrlTest, BufferedFileChangesStayInMemoryUntilForceClosed)
{
    const QByteArray Before = "; mine\n[Defaults]\nMemory = 1\n[Other]\nX=1\n";
    ASSERT_TRUE(WriteBytes(File, Before));
    Store.SetStorageType(stBufferedIniFile);
    Store.WriteInteger(QStringLiteral("Memory"), 2);
    Store.WriteBoolean(QStringLiteral("Show Thousands Separators"), true);
    Store.CloseStorage();
    EXPECT_EQ(Store.ReadInteger(QStringLiteral("Memory"), 0), 2);
    EXPECT_EQ(ReadBytes(File), Before);
    Store.ForceCloseStorage();
    EXPECT_EQ(ReadBytes(File),
              "; mine\n[Defaults]\nMemory=2\nShow Thousands Separators=1\n[Other]\nX=1\n");
}

// The buffered file is read once when opened; edits made on disk afterwards are not seen, even
// across CloseStorage and OpenStorage.
TEST_F(StoreCtrlTest, BufferedFileIsReadOnceAndMergedAtForceClose)
{
    ASSERT_TRUE(WriteBytes(File, "[A]\nK=a\n[Defaults]\nK=d\n"));
    Store.SetStorageType(stBufferedIniFile);
    EXPECT_EQ(Store.ReadString(QStringLiteral("K"), QString()), u"d");
    ASSERT_TRUE(WriteBytes(File, "[A]\nK=changed\n[Defaults]\nK=changed\n"));
    Store.CloseStorage();
    Store.OpenStorage();
    EXPECT_EQ(Store.ReadString(QStringLiteral("K"), QString()), u"d");
    // A new section applies at once, to the memory copy.
    Store.SetIniSection(QStringLiteral("A"));
    EXPECT_EQ(Store.ReadString(QStringLiteral("K"), QString()), u"a");
    // Writing back the value as held in memory counts as no change, so the file's "changed" for K
    // survives the merge.
    Store.WriteString(QStringLiteral("K"), QStringLiteral("a")); // as read: no change
    Store.WriteString(QStringLiteral("Mine"), QStringLiteral("1"));
    // Only what this program changed reaches the file; the changes made meanwhile stay.
    Store.ForceCloseStorage();
    EXPECT_EQ(ReadBytes(File), "[A]\nK=changed\nMine=1\n[Defaults]\nK=changed\n");
    // Opened again, it reads the file anew.
    ASSERT_TRUE(WriteBytes(File, "[A]\nK=new\n"));
    EXPECT_EQ(Store.ReadString(QStringLiteral("K"), QString()), u"new");
}

// Owner takes Owned as its child; destroying Owner at the end of the block destroys Owned, and
// that destruction saves the buffer that nothing had written before.
TEST_F(StoreCtrlTest, DestructionSavesABufferedFile)
{
    {
        TQorStoreCtrl Owner(nullptr);
        auto* Owned = new TQorStoreCtrl(&Owner);
        Owned->SetStorageType(stBufferedIniFile);
        Owned->SetIniFile(File);
        Owned->WriteInteger(QStringLiteral("Decimal Places"), 4);
        EXPECT_FALSE(QFile::exists(File));
    }
    EXPECT_EQ(OnDisk(QStringLiteral("Decimal Places")), u"4");
}

// A direct file is written on each call and read anew on each call, so an edit made by hand is
// seen at once.
TEST_F(StoreCtrlTest, DirectFileIsWrittenAtOnceAndReadAnew)
{
    Store.WriteInteger(QStringLiteral("Memory"), 5);
    EXPECT_EQ(OnDisk(QStringLiteral("Memory")), u"5");
    ASSERT_TRUE(WriteBytes(File, "[Defaults]\nMemory=6\n"));
    EXPECT_EQ(Store.ReadInteger(QStringLiteral("Memory"), 0), 6);
    // Changing the section of a closed direct file takes effect at the next open.
    Store.CloseStorage();
    Store.SetIniSection(QStringLiteral("Other"));
    Store.WriteInteger(QStringLiteral("Memory"), 7);
    // The new section is appended after a blank line, leaving the existing section as it was.
    EXPECT_EQ(ReadBytes(File), "[Defaults]\nMemory=6\n\n[Other]\nMemory=7\n");
}

// Value names ignore letter case, and a value with empty text still exists; both are checked for
// both file types on one file.
TEST_F(StoreCtrlTest, ExistsAndDeleteConcernOneValueOfTheSection)
{
    ASSERT_TRUE(WriteBytes(File, "[Defaults]\nA=1\nB=\n[Other]\nA=2\n"));
    for (const TQorStorageType Type : {stIniFile, stBufferedIniFile}) {
        Store.SetStorageType(Type);
        EXPECT_TRUE(Store.ValueExists(QStringLiteral("a"))) << static_cast<int>(Type);
        EXPECT_TRUE(Store.ValueExists(QStringLiteral("B"))) << static_cast<int>(Type);
        EXPECT_FALSE(Store.ValueExists(QStringLiteral("C"))) << static_cast<int>(Type);
    }
    // The storage is buffered at this point, so the delete stays in memory until the force close;
    // deleting a name that is absent changes nothing.
    Store.DeleteKey(QStringLiteral("A"));
    Store.DeleteKey(QStringLiteral("Nothing"));
    EXPECT_FALSE(Store.ValueExists(QStringLiteral("A")));
    Store.ForceCloseStorage();
    EXPECT_EQ(ReadBytes(File), "[Defaults]\nB=\n[Other]\nA=2\n");
}

// With stNone nothing reaches any file; most reads give their default back, but ReadString gives
// an empty string and ReadBoolean false whatever default is passed.
TEST_F(StoreCtrlTest, NoneStoresNothing)
{
    Store.SetStorageType(stNone);
    Store.WriteString(QStringLiteral("S"), QStringLiteral("x"));
    Store.WriteInteger(QStringLiteral("I"), 1);
    Store.SetCustomColors({QStringLiteral("FFFFFF")});
    Store.WriteCustomColors();
    Store.DeleteKey(QStringLiteral("S"));
    EXPECT_EQ(Store.ReadString(QStringLiteral("S"), QStringLiteral("default")), QString());
    EXPECT_FALSE(Store.ReadBoolean(QStringLiteral("B"), true));
    EXPECT_EQ(Store.ReadInteger(QStringLiteral("I"), 7), 7);
    EXPECT_EQ(Store.ReadColor(QStringLiteral("C"), 0xFF000005u), 0xFF000005u);
    EXPECT_EQ(Store.ReadDouble(QStringLiteral("D"), 1.5), 1.5);
    EXPECT_EQ(Store.ReadExtended(QStringLiteral("D"), 2.5L), 2.5L);
    EXPECT_EQ(Store.ReadDate(QStringLiteral("D"), 3), 3);
    EXPECT_EQ(Store.ReadTime(QStringLiteral("T"), 0.5), 0.5);
    EXPECT_EQ(Store.ReadRefDate(QStringLiteral("R"), 8), 8);
    EXPECT_FALSE(Store.ValueExists(QStringLiteral("S")));
    Store.ReadCustomColors();
    EXPECT_TRUE(Store.CustomColors().isEmpty());
    EXPECT_FALSE(QFile::exists(File));
}

// Each setter here empties one name needed by the chosen storage type; writes are then dropped,
// reads give defaults, and the file keeps its bytes.
TEST_F(StoreCtrlTest, EmptyNamesLeaveTheStorageClosed)
{
    ASSERT_TRUE(WriteBytes(File, "[Defaults]\nS=stored\n"));
    const struct {
        const char* Name;
        TQorStorageType Type;
        std::function<void(TQorStoreCtrl&)> Empty;
    } Cases[] = {
        {"IniFile", stIniFile, [](auto& S) { S.SetIniFile(QString()); }},
        {"IniSection", stBufferedIniFile, [](auto& S) { S.SetIniSection(QString()); }},
        {"RegPath", stRegistry, [](auto& S) { S.SetRegPath(QString()); }},
        {"RegSection", stRegistry, [](auto& S) { S.SetRegSection(QString()); }},
    };
    for (const auto& Case : Cases) {
        TQorStoreCtrl S(nullptr);
        S.SetIniFile(File);
        S.SetStorageType(Case.Type);
        Case.Empty(S);
        S.WriteString(QStringLiteral("S"), QStringLiteral("dropped"));
        EXPECT_EQ(S.ReadString(QStringLiteral("S"), QStringLiteral("default")), u"default")
            << Case.Name;
        EXPECT_TRUE(S.ReadBoolean(QStringLiteral("S"), true)) << Case.Name;
        EXPECT_FALSE(S.ValueExists(QStringLiteral("S"))) << Case.Name;
        S.ForceCloseStorage();
        EXPECT_EQ(ReadBytes(File), "[Defaults]\nS=stored\n") << Case.Name;
    }
}

// Emptying the section of an open buffered file keeps what was already written but selects no
// section for later writes and reads.
TEST_F(StoreCtrlTest, SectionEmptiedWhileBufferedOpenSelectsNothing)
{
    Store.SetStorageType(stBufferedIniFile);
    Store.WriteString(QStringLiteral("S"), QStringLiteral("kept"));
    Store.SetIniSection(QString());
    Store.WriteString(QStringLiteral("S"), QStringLiteral("dropped"));
    EXPECT_EQ(Store.ReadString(QStringLiteral("S"), QStringLiteral("default")), u"default");
    Store.ForceCloseStorage();
    EXPECT_EQ(ReadBytes(File), "[Defaults]\nS=kept\n");
}

// Only the first sixteen colours, numbers 0 to 15, are written; the old number 3 is overwritten
// and number 17 is left alone.
TEST_F(StoreCtrlTest, CustomColorsAreSixteenValues)
{
    ASSERT_TRUE(WriteBytes(File, "[Defaults]\nCustomColour 3=old\nCustomColour 17=kept\n"));
    QStringList Colors;
    for (int I = 0; I < 20; ++I)
        Colors.append(QStringLiteral("C%1").arg(I));
    Store.SetCustomColors(Colors);
    // Clearing the caller's list after SetCustomColors must not change what WriteCustomColors
    // writes.
    Colors.clear(); // the control holds its own copy
    Store.WriteCustomColors();
    for (int I = 0; I < 16; ++I)
        EXPECT_EQ(OnDisk(QStringLiteral("CustomColour %1").arg(I)), QStringLiteral("C%1").arg(I));
    EXPECT_EQ(OnDisk(QStringLiteral("CustomColour 16")), u"<absent>");
    EXPECT_EQ(OnDisk(QStringLiteral("CustomColour 17")), u"kept");

    ASSERT_TRUE(WriteBytes(File, "[Defaults]\nCustomColour 0=A\nCustomColour 2=\n"
                                 "CustomColour 5=B\nCustomColour 16=C\n"));
    // Reading keeps only the non-empty values among numbers 0 to 15 in order, so the empty number
    // 2 and number 16 are skipped.
    Store.ReadCustomColors();
    EXPECT_EQ(Store.CustomColors(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
}

// A setter force-closes the storage only when its value actually changes, and only then does a
// buffered file get saved.
TEST_F(StoreCtrlTest, SettersForceCloseOnlyWhatTheyChange)
{
    const QString Second = Dir.filePath(QStringLiteral("second.ini"));
    Store.SetStorageType(stBufferedIniFile);
    Store.WriteInteger(QStringLiteral("A"), 1);
    Store.SetIniFile(File); // unchanged: nothing happens
    Store.SetStorageType(stBufferedIniFile);
    EXPECT_FALSE(QFile::exists(File));
    // A new file name saves the buffer of the old file first, so A lands in File, not in Second.
    Store.SetIniFile(Second); // writes the first file
    EXPECT_EQ(OnDisk(QStringLiteral("A")), u"1");
    Store.WriteInteger(QStringLiteral("B"), 2);
    EXPECT_FALSE(QFile::exists(Second));
    // Switching the type saves the buffered Second; later writes go straight to disk.
    Store.SetStorageType(stIniFile); // writes the second file
    EXPECT_EQ(ReadBytes(Second), "[Defaults]\nB=2\n");
    // A registry path change does not touch an ini storage, so C lands in Second like B.
    Store.SetRegPath(QStringLiteral("\\Software\\Elsewhere")); // no registry open: no effect
    Store.WriteInteger(QStringLiteral("C"), 3);
    EXPECT_EQ(ReadBytes(Second), "[Defaults]\nB=2\nC=3\n");
}

// The user placeholder matches in any letter case, in both the file and the section name.
TEST_F(StoreCtrlTest, UserNameGoesIntoFileAndSectionNames)
{
    const QString User = GetLogonUserName();
    Store.SetIniFile(Dir.path() + QStringLiteral("\\%USER%.ini"));
    Store.SetIniSection(QStringLiteral("For %User%"));
    EXPECT_EQ(Store.ExpandIniFile(), Dir.path() + u'/' + User + QStringLiteral(".ini"));
    EXPECT_EQ(Store.ExpandIniSection(), QStringLiteral("For ") + User);
    Store.WriteInteger(QStringLiteral("A"), 1);
    EXPECT_EQ(ReadBytes(Dir.path() + u'/' + User + QStringLiteral(".ini")),
              "[For " + User.toUtf8() + "]\nA=1\n");
}

// Only the backslash written after the placeholder turns into "/"; the one inside the expanded
// folder name stays a character of that name.
TEST_F(StoreCtrlTest, FolderWithABackslashInItsNameHoldsTheFile)
{
    // On this system "\" is an ordinary character of a folder's name.
    const QString Odd = Dir.filePath(QStringLiteral("we\\ird"));
    ASSERT_TRUE(QDir().mkpath(Odd));
    // TMPDIR is set only for this test; the scope restores or removes it afterwards.
    EnvironmentScope Temp("TMPDIR", Odd);
    Store.SetIniFile(QStringLiteral("%TEMPDIR%\\settings.ini"));
    EXPECT_EQ(Store.ExpandIniFile(), Odd + QStringLiteral("/settings.ini"));
    EXPECT_NO_THROW(Store.WriteInteger(QStringLiteral("A"), 1));
    EXPECT_EQ(ReadBytes(Odd + QStringLiteral("/settings.ini")), "[Defaults]\nA=1\n");
}

// Files that no INI writer made, each with the value Defaults/A = 1 first of its duplicates.
QList<std::pair<const char*, QByteArray>> HostileFiles()
{
    // A fixed seed makes the same bytes on every run; the top byte of each step becomes one byte
    // of garbage.
    QByteArray Garbage;
    quint32 Seed = 12345;
    for (int I = 0; I < 20000; ++I) {
        Seed = Seed * 1103515245u + 12345u;
        Garbage += static_cast<char>(Seed >> 24);
    }
    // Each file opens with [Defaults] and A=1, so a reader must find that value before reaching
    // the hostile part.
    return {
        {"Garbage", "[Defaults]\nA=1\n" + Garbage},
        {"LongLines",
         "[Defaults]\nA=1\nB=" + QByteArray(1 << 20, 'b') + "\n" + QByteArray(1 << 20, '[') + "\n"},
        {"Duplicates", "[Defaults]\nA=1\na=2\n[defaults]\nA=3\n[Defaults]\n"},
        {"NoLineEnd", "[Defaults]\r\nA=1\r\n; last"},
        {"Latin1", "[Defaults]\nA=1\nGr\xF6\xDF"
                   "e=\xE4\n"},
    };
}

// Writing into a new section must append after the old bytes, whatever they are, with or without a
// final line end, for both the direct and the buffered type.
TEST_F(StoreCtrlTest, WritingKeepsEveryByteOfAFileNoWriterMade)
{
    for (const TQorStorageType Type : {stIniFile, stBufferedIniFile}) {
        for (const auto& [Name, Before] : HostileFiles()) {
            ASSERT_TRUE(WriteBytes(File, Before));
            {
                TQorStoreCtrl S(nullptr);
                S.SetStorageType(Type);
                S.SetIniFile(File);
                // Reading A first shows the file was parsed as far as that value despite what
                // follows.
                EXPECT_EQ(S.ReadInteger(QStringLiteral("A"), 0), 1) << Name;
                S.SetIniSection(QStringLiteral("Mine"));
                S.WriteInteger(QStringLiteral("New"), 5);
                S.ForceCloseStorage();
            }
            const QByteArray After = ReadBytes(File);
            // The old bytes must be a prefix of the new file: nothing before the appended section
            // may be rewritten.
            EXPECT_TRUE(After.startsWith(Before)) << Name << " " << static_cast<int>(Type);
            EXPECT_EQ(TQorIniFile(File).ReadString(QStringLiteral("Mine"), QStringLiteral("New"),
                                                   QString()),
                      u"5")
                << Name << " " << static_cast<int>(Type);
        }
    }
}

// A plain file stands where the folder of the settings file should be, so the save cannot succeed.
TEST_F(StoreCtrlTest, FailedBufferedSaveIsReportedAndKeepsTheValues)
{
    ASSERT_TRUE(WriteBytes(Dir.filePath(QStringLiteral("plain")), "x"));
    const QString Bad = Dir.filePath(QStringLiteral("plain")) + QStringLiteral("/settings.ini");
    Store.SetStorageType(stBufferedIniFile);
    Store.SetIniFile(Bad);
    Store.WriteInteger(QStringLiteral("Memory"), 5);
    // The failure reaches the caller from ForceCloseStorage, and the value written stays readable
    // from memory.
    const QString Message = MessageOf<EIniFileException>([&] { Store.ForceCloseStorage(); });
    EXPECT_TRUE(Message.startsWith(QStringLiteral("Cannot save \"%1\": ").arg(Bad)))
        << Message.toStdString();
    EXPECT_EQ(Store.ReadInteger(QStringLiteral("Memory"), 0), 5);
    // The destructor cannot raise; it warns and frees.
}

TEST_F(StoreCtrlTest, FailedDirectWriteIsReported)
{
    // A folder at the file's path makes the direct write fail and leaves the folder as it was.
    ASSERT_TRUE(QDir().mkpath(File));
    EXPECT_EQ(MessageOf<EIniFileException>(
                  [&] { Store.WriteString(QStringLiteral("A"), QStringLiteral("1")); }),
              QStringLiteral("Cannot save \"%1\": it could not be read (it is a folder), so it "
                             "was left unchanged")
                  .arg(File));
    EXPECT_EQ(Store.ReadString(QStringLiteral("A"), QStringLiteral("default")), u"default");
    QDir(File).removeRecursively();
    // A name holding a line break is refused before anything is written, so the file is never
    // created.
    EXPECT_EQ(MessageOf<EIniFileException>(
                  [&] { Store.WriteString(QStringLiteral("A\nB"), QStringLiteral("1")); }),
              QStringLiteral("Cannot write \"A\nB\" in section [Defaults] of \"%1\": a value "
                             "name cannot hold \"=\", control characters or outer blanks, nor "
                             "begin with \"[\", \";\" or \"#\"")
                  .arg(File));
    EXPECT_FALSE(QFile::exists(File));
}

// The registry stand-in, in a home folder of the test's own.
class RegistryTest : public testing::Test {
protected:
    // HomeScope is declared after Home and before Store, so HOME points into the temporary folder
    // before the control is built.
    RegistryTest()
    {
        Store.SetStorageType(stRegistry);
        Store.SetRegPath(KeyPath);
    }

    QTemporaryDir Home;
    EnvironmentScope HomeScope{"HOME", Home.path()};
    QString KeyPath = QStringLiteral("\\Software\\QorTest");
    TQorStoreCtrl Store{nullptr};
};

TEST_F(RegistryTest, KeysAreFilesInTheUsersConfigurationFolder)
{
    // The configuration folder comes from HOME, so each key file of this test lies under the
    // temporary home.
    const QString Config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    ASSERT_TRUE(Config.startsWith(Home.path()));
    const QString KeyFile =
        Config + QStringLiteral("/qorkit/registry/HKEY_CURRENT_USER/software/qortest.ini");
    // The key path maps to a lower-case file path under HKEY_CURRENT_USER, one ini file per key.
    EXPECT_EQ(RegistryKeyFile(KeyPath), KeyFile);
    // Opening alone creates the key's file even before any value is written.
    Store.OpenStorage();
    EXPECT_TRUE(QFile::exists(KeyFile)) << "opening creates the key";
    Store.WriteInteger(QStringLiteral("Decimal Places"), 4);
    EXPECT_EQ(ReadBytes(KeyFile), "[Defaults]\nDecimal Places=4\n") << "written at once";

    // Key paths and names ignore letter case, as in the registry.
    TQorStoreCtrl Other(nullptr);
    Other.SetStorageType(stRegistry);
    // Upper case, a doubled backslash, a trailing one and a missing leading one all name the same
    // key.
    Other.SetRegPath(QStringLiteral("SOFTWARE\\\\qortest\\"));
    Other.SetRegSection(QStringLiteral("defaults"));
    EXPECT_EQ(Other.ReadInteger(QStringLiteral("DECIMAL PLACES"), 0), 4);

    // Beyond ASCII too.
    Store.SetRegSection(QStringLiteral("\u00C4nderungen"));
    Store.WriteString(QStringLiteral("\u00DCber"), QStringLiteral("first"));
    Other.SetRegSection(QStringLiteral("\u00E4NDERUNGEN"));
    EXPECT_EQ(Other.ReadString(QStringLiteral("\u00FCBER"), QString()), u"first");
    Other.WriteString(QStringLiteral("\u00FCber"), QStringLiteral("second"));
    EXPECT_EQ(Store.ReadString(QStringLiteral("\u00DCBER"), QString()), u"second");
    // Other's write replaces the data but keeps the name as Store first spelled it.
    EXPECT_TRUE(ReadBytes(KeyFile).endsWith(
        QStringLiteral("\n[\u00C4nderungen]\n\u00DCber=second\n").toUtf8()))
        << "one value under its first spelling";
    EXPECT_TRUE(Store.ValueExists(QStringLiteral("\u00FCber")));
    Other.DeleteKey(QStringLiteral("\u00DCBER"));
    EXPECT_FALSE(Store.ValueExists(QStringLiteral("\u00DCber")));

    // A key path cannot climb out of the folder.
    EXPECT_EQ(RegistryKeyFile(QStringLiteral("\\..\\..\\x")),
              RegistryRootFolder() + QStringLiteral("/%2E%2E/%2E%2E/x.ini"));
    EXPECT_EQ(RegistryKeyFile(QStringLiteral("\\a/b\\.")),
              RegistryRootFolder() + QStringLiteral("/a%2Fb/%2E.ini"));
}

// Every key here is written first and read back only after all exist, so any two keys sharing a
// file or folder would show up as a wrong value or a failure.
TEST_F(RegistryTest, KeysNamedLikeKeyFilesAreKeysOfTheirOwn)
{
    // Each key's file or folder must not stand where another key's one does.
    const QString Keys[] = {
        KeyPath,
        KeyPath + QStringLiteral(".ini\\Sub"),
        KeyPath + QStringLiteral(".INI"),
        KeyPath + QStringLiteral(".ini.ini\\Sub"),
        KeyPath + QStringLiteral("\\Sub"),
        KeyPath + QStringLiteral("%2Eini"),
        // Nor where the lock file of a key is, or the one QLockFile takes to remove it.
        KeyPath + QStringLiteral(".ini.lock\\Sub"),
        KeyPath + QStringLiteral(".ini.lock.rmlock\\Sub"),
    };
    for (const QString& Key : Keys) {
        TQorStoreCtrl S(nullptr);
        S.SetStorageType(stRegistry);
        S.SetRegPath(Key);
        EXPECT_NO_THROW(S.WriteString(QStringLiteral("Key"), Key)) << Key.toStdString();
    }
    for (const QString& Key : Keys) {
        TQorStoreCtrl S(nullptr);
        S.SetStorageType(stRegistry);
        S.SetRegPath(Key);
        EXPECT_EQ(S.ReadString(QStringLiteral("Key"), QStringLiteral("<absent>")), Key)
            << Key.toStdString();
        // Written again once all of them are there: every lock file can still be made.
        EXPECT_NO_THROW(S.WriteString(QStringLiteral("Again"), Key)) << Key.toStdString();
    }
}

// A symbolic link already at the key's place is neither followed to create its target nor
// replaced.
TEST_F(RegistryTest, OpeningCreatesOnlyAMissingKey)
{
    // Whatever stands at the key's place already, even a link to a file yet to come, is left as
    // it is: opening must never replace what another program may have put there.
    const QString KeyFile = RegistryKeyFile(KeyPath);
    const QString Target = Home.filePath(QStringLiteral("target.ini"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(KeyFile).absolutePath()));
    ASSERT_TRUE(QFile::link(Target, KeyFile));
    Store.OpenStorage();
    EXPECT_EQ(QFileInfo(KeyFile).symLinkTarget(), Target);
    EXPECT_FALSE(QFileInfo::exists(Target));
    Store.CloseStorage();
    ASSERT_TRUE(QFile::remove(KeyFile));
    // An existing key file keeps its content when opened and is read as it is.
    ASSERT_TRUE(WriteBytes(KeyFile, "[Defaults]\nA=1\n"));
    Store.OpenStorage();
    EXPECT_EQ(ReadBytes(KeyFile), "[Defaults]\nA=1\n");
    EXPECT_EQ(Store.ReadInteger(QStringLiteral("A"), 0), 1);
}

// As for ini files, values added in a new section leave every old byte of the key file in place.
TEST_F(RegistryTest, WritingKeepsEveryByteOfAKeyFileNoWriterMade)
{
    const QString KeyFile = RegistryKeyFile(KeyPath);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(KeyFile).absolutePath()));
    for (const auto& [Name, Before] : HostileFiles()) {
        ASSERT_TRUE(WriteBytes(KeyFile, Before));
        Store.SetRegSection(QStringLiteral("Defaults"));
        EXPECT_EQ(Store.ReadInteger(QStringLiteral("A"), 0), 1) << Name;
        Store.SetRegSection(QStringLiteral("Mine"));
        Store.WriteInteger(QStringLiteral("New"), 5);
        EXPECT_TRUE(ReadBytes(KeyFile).startsWith(Before)) << Name;
        EXPECT_EQ(Store.ReadInteger(QStringLiteral("New"), 0), 5) << Name;
    }
}

// Any text, including line breaks, "=", brackets, percent signs, outer blanks and the empty
// string, is stored as a name and as a value and read back unchanged, in two sections.
TEST_F(RegistryTest, AnyTextIsStoredAndReadBack)
{
    const QString Texts[] = {
        QStringLiteral("plain"),
        QStringLiteral(" outer blanks "),
        QStringLiteral("a=b"),
        QStringLiteral("line\nbreak\r\n[Other]\nx=1"),
        QStringLiteral("100%25 %"),
        QStringLiteral("[bracket]"),
        QStringLiteral(";comment"),
        QStringLiteral("Gr\u00F6\u00DFe \u20AC"),
        QString(),
    };
    for (const QString& Section : {QStringLiteral("Defaults"), QStringLiteral(" Sub]key ")}) {
        Store.SetRegSection(Section);
        for (const QString& Text : Texts) {
            Store.WriteString(Text, Text);
            EXPECT_EQ(Store.ReadString(Text, QStringLiteral("<absent>")), Text)
                << Section.toStdString() << ": " << Text.toStdString();
        }
    }
    Store.SetRegSection(QStringLiteral("Defaults"));
    EXPECT_TRUE(Store.ValueExists(QStringLiteral("a=b")));
    // "a=b" is a name of its own; no value "a" comes out of it.
    EXPECT_FALSE(Store.ValueExists(QStringLiteral("a")));
    Store.DeleteKey(QStringLiteral("a=b"));
    EXPECT_FALSE(Store.ValueExists(QStringLiteral("a=b")));
    // The subkey selects the section at once, opened or not.
    Store.SetRegSection(QStringLiteral(" Sub]key "));
    EXPECT_TRUE(Store.ValueExists(QStringLiteral("a=b")));
}

// A non-finite number and a lone surrogate are refused with a registry error naming the value and
// key, and nothing is stored.
TEST_F(RegistryTest, ValuesNoKeyFileCanHoldAreRefused)
{
    const QString Prefix =
        QStringLiteral("Failed to set data for \"Bad\" in key \"\\Software\\QorTest\": ");
    const QString Message = MessageOf<ERegistryException>(
        [&] { Store.WriteDouble(QStringLiteral("Bad"), INFINITY, 4); });
    EXPECT_EQ(Message, Prefix + u"a number must be finite, not infinite or NaN"_qs);
    EXPECT_EQ(MessageOf<ERegistryException>([&] {
                  Store.WriteString(QStringLiteral("Bad"), QStringLiteral("x") + QChar(0xD800));
              }),
              Prefix + u"a name or value cannot hold half of a UTF-16 surrogate pair"_qs);
    EXPECT_FALSE(Store.ValueExists(QStringLiteral("Bad")));
}

// A plain file where the key's folder should be stops the write; the file keeps its text and the
// value reads as absent.
TEST_F(RegistryTest, UnwritableKeyIsReported)
{
    // A file where the folder of the key belongs stops the write, for root as well.
    const QString Parent = QFileInfo(RegistryKeyFile(KeyPath)).absolutePath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(Parent).absolutePath()));
    ASSERT_TRUE(WriteBytes(Parent, "in the way"));
    const QString Message = MessageOf<ERegistryException>(
        [&] { Store.WriteString(QStringLiteral("Name"), QStringLiteral("1")); });
    const QString Prefix =
        QStringLiteral("Failed to set data for \"Name\" in key \"\\Software\\QorTest\": ");
    EXPECT_TRUE(Message.startsWith(Prefix)) << Message.toStdString();
    EXPECT_EQ(Store.ReadString(QStringLiteral("Name"), QStringLiteral("default")), u"default");
    EXPECT_EQ(ReadBytes(Parent), "in the way");
}

} // namespace
