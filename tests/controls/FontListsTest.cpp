// Font lists: each face once, exact-case look-up, and the library-wide lists built only on use.
#include "Qor.VCL.FontLists.h"
#include "Qor.VCL.UICtrls.h"
#include "QorTestSupport.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QPrinterInfo>

#include <cstdlib>

namespace {

// FillFontList adds only the names not yet listed, and the comparison is case-sensitive. So
// "dejavu sans" is a third entry, while the repeated names and the second fill add nothing.
TEST(FontList, EachFaceOnceAndExactCaseLookUp)
{
    TQorFontList List;
    FillFontList(List, {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans Mono"),
                        QStringLiteral("DejaVu Sans"), QStringLiteral("dejavu sans")});
    FillFontList(List, {QStringLiteral("DejaVu Sans Mono")});
    ASSERT_EQ(List.Count(), 3);
    const struct {
        const char* Name;
        int Index;
    } Table[] = {{"DejaVu Sans", 0},  {"DejaVu Sans Mono", 1}, {"dejavu sans", 2},
                 {"DEJAVU SANS", -1}, {"DejaVu", -1},          {"", -1}};
    for (const auto& Row : Table) {
        EXPECT_EQ(List.FontIndex(QString::fromUtf8(Row.Name)), Row.Index) << Row.Name;
        EXPECT_EQ(List.IsFontListed(QString::fromUtf8(Row.Name)), Row.Index >= 0) << Row.Name;
    }
    // Filling also records the face's kind: the mono face is fixed pitch in the modern family, and
    // the plain one is variable pitch and TrueType.
    EXPECT_EQ(List.Items(1)->FontPitch(), efpFixed);
    EXPECT_EQ(List.Items(1)->FontFamily(), effModern);
    EXPECT_EQ(List.Items(0)->FontPitch(), efpVariable);
    EXPECT_EQ(List.Items(0)->FontType(), eftTrueType);
}

// SetItems copies the source item, so renaming Source to "C" afterwards leaves "B" in the list.
// Asking for index 1 of a one-item list throws std::out_of_range.
TEST(FontList, ItemsAreWrittenByCopy)
{
    TQorFontList List;
    List.Add()->SetFontName(QStringLiteral("A"));
    TQorFontItem Source;
    Source.SetFontName(QStringLiteral("B"));
    Source.SetFontTypeInt(TQorFontItem::DeviceFontType);
    List.SetItems(0, Source);
    Source.SetFontName(QStringLiteral("C"));
    EXPECT_EQ(List.Items(0)->FontName(), u"B");
    EXPECT_EQ(List.Items(0)->FontType(), eftDevice);
    EXPECT_THROW(List.Items(1), std::out_of_range);
}

// Type numbers 1, 2 and 4 map to raster, device and TrueType, and any other number, 0 and 3
// included, maps to other. In the byte table the low two bits give the pitch (1 fixed, 2 variable,
// 0 and 3 default), and the part from 16 to 80, in steps of 16, gives the family from Roman to
// decorative; 0 and 96 map to unknown.
TEST(FontItem, TypePitchAndFamilyFromTheReportedNumbers)
{
    const struct {
        std::int32_t TypeInt;
        TQorFontType Type;
    } Types[] = {{1, eftRaster}, {2, eftDevice}, {4, eftTrueType}, {3, eftOther}, {0, eftOther}};
    for (const auto& Row : Types) {
        TQorFontItem Item;
        Item.SetFontTypeInt(Row.TypeInt);
        EXPECT_EQ(Item.FontType(), Row.Type) << Row.TypeInt;
    }
    const struct {
        std::uint8_t PitchAndFamily;
        TQorFontPitch Pitch;
        TQorFontFamily Family;
    } Bytes[] = {{0, efpDefault, effUnknown},     {1 | 16, efpFixed, effRoman},
                 {2 | 32, efpVariable, effSwiss}, {3 | 48, efpDefault, effModern},
                 {64, efpDefault, effScript},     {2 | 80, efpVariable, effDecorative},
                 {96, efpDefault, effUnknown}};
    for (const auto& Row : Bytes) {
        TQorFontItem Item;
        Item.SetPitchAndFamily(Row.PitchAndFamily);
        EXPECT_EQ(Item.FontPitch(), Row.Pitch) << int(Row.PitchAndFamily);
        EXPECT_EQ(Item.FontFamily(), Row.Family) << int(Row.PitchAndFamily);
    }
}

// Run in a fresh copy of the test program, where nothing has touched the font lists yet: a UI
// settings component, used fully, enumerates no font and asks no printer.
TEST(LibraryFontLists, CreatingUISettingsBuildsNoList)
{
    // The threadsafe style runs the death test in a fresh copy of the program, so no earlier test
    // in this process has built a list there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child uses the header font, the dialog font and the font list settings inside a scope,
    // then exits with screen builds plus ten times printer builds. Exit code 0 therefore means
    // neither list was built.
    EXPECT_EXIT(
        {
            {
                TQorUICtrl U(nullptr);
                U.DrawSettings()->HeaderFont()->SetSize(12);
                U.CalcDlgSettings()->SetDisplayFont(MakeFont(QStringLiteral("Tahoma"), -11));
                U.FontListSettings()->Reset();
            }
            std::exit(ScreenFontListBuilds() + 10 * PrinterFontListBuilds());
        },
        testing::ExitedWithCode(0), "");
}

TEST(LibraryFontLists, ScreenListHoldsTheDatabaseFacesAndIsBuiltOnce)
{
    // Each call returns the same object, built once, so the build counter reads 1.
    const TQorFontList& List = ScreenFontList();
    EXPECT_EQ(&ScreenFontList(), &List);
    EXPECT_EQ(ScreenFontListBuilds(), 1);
    for (const QString& Family : QFontDatabase::families())
        EXPECT_TRUE(List.IsFontListed(Family)) << Family.toStdString();
    EXPECT_TRUE(List.IsFontListed(QStringLiteral("DejaVu Sans")));
    // FontIndex returns the first match, so a name listed twice would give back an earlier index
    // than I.
    for (int I = 0; I < List.Count(); ++I)
        EXPECT_EQ(List.FontIndex(List.Items(I)->FontName()), I) << "each face once";
}

TEST(LibraryFontLists, PrinterListIsEmptyExactlyWithoutAPrinter)
{
    // The printer list is likewise one object built once. It is empty exactly when Qt reports no
    // default printer.
    const TQorFontList& List = PrinterFontList();
    EXPECT_EQ(&PrinterFontList(), &List);
    EXPECT_EQ(PrinterFontListBuilds(), 1);
    EXPECT_EQ(List.Count() == 0, QPrinterInfo::defaultPrinter().isNull());
}

} // namespace
