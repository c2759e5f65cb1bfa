/*
 * Builds and serves the screen and default-printer font lists, each created once for the whole
 * run. FillFontList turns Qt font-database family names into items, skipping any name already
 * listed. ScreenFontList and PrinterFontList each build their list inside a function-local static
 * initializer, which runs on the first call only and bumps a counter, so the ...Builds functions
 * report 0 before first use and 1 afterwards. TQorFontItem decodes its stored type number and
 * pitch-and-family byte into the enums callers test.
 */
#include "Qor.VCL.FontLists.h"

#include <QFontDatabase>
#include <QPrinterInfo>

#include <algorithm>

namespace {
constexpr std::uint8_t FixedPitch = 1;
constexpr std::uint8_t VariablePitch = 2;
constexpr std::uint8_t ModernFamily = 48;

// Raised only inside the one-time initializers below, so each stays at 0 or 1.
int ScreenBuilds = 0;
int PrinterBuilds = 0;
} // namespace

// TQorFontItem

void TQorFontItem::Assign(const TQorFontItem& Source)
{
    fFontName = Source.fFontName;
    fFontTypeInt = Source.fFontTypeInt;
    fPitchAndFamily = Source.fPitchAndFamily;
}

TQorFontType TQorFontItem::FontType() const
{
    switch (fFontTypeInt) {
    case RasterFontType:
        return eftRaster;
    case DeviceFontType:
        return eftDevice;
    case TrueTypeFontType:
        return eftTrueType;
    default:
        return eftOther;
    }
}

TQorFontPitch TQorFontItem::FontPitch() const
{
    // The low two bits hold the pitch; a fixed-pitch face stored as 49 (1 | 48) gives 49 & 3 = 1,
    // fixed.
    switch (fPitchAndFamily & 3) {
    case FixedPitch:
        return efpFixed;
    case VariablePitch:
        return efpVariable;
    default:
        return efpDefault;
    }
}

TQorFontFamily TQorFontItem::FontFamily() const
{
    // Masking off the pitch bits leaves the family, so 49 & ~3 = 48 gives modern.
    switch (fPitchAndFamily & ~3) {
    case 16:
        return effRoman;
    case 32:
        return effSwiss;
    case 48:
        return effModern;
    case 64:
        return effScript;
    case 80:
        return effDecorative;
    default:
        return effUnknown;
    }
}

// TQorFontList

TQorFontItem* TQorFontList::Add()
{
    FItems.push_back(std::make_unique<TQorFontItem>());
    return FItems.back().get();
}

int TQorFontList::FontIndex(const QString& FName) const
{
    const auto It = std::find_if(FItems.begin(), FItems.end(), [&FName](const auto& Item) {
        return Item->FontName().compare(FName, Qt::CaseSensitive) == 0;
    });
    // The first exact match wins, since the search runs front to back.
    return It == FItems.end() ? -1 : static_cast<int>(It - FItems.begin());
}

void FillFontList(TQorFontList& List, const QStringList& Families)
{
    for (const QString& Family : Families) {
        // Keeps each name once, even when Families repeats it or the list already holds it.
        if (List.IsFontListed(Family))
            continue;
        TQorFontItem* Item = List.Add();
        Item->SetFontName(Family);
        // Outline fonts count as TrueType, everything else as raster.
        Item->SetFontTypeInt(QFontDatabase::isSmoothlyScalable(Family)
                                 ? TQorFontItem::TrueTypeFontType
                                 : TQorFontItem::RasterFontType);
        // The database tells only fixed from variable pitch; fixed-pitch faces are the modern
        // family, the others stay unknown.
        Item->SetPitchAndFamily(QFontDatabase::isFixedPitch(Family) ? FixedPitch | ModernFamily
                                                                    : VariablePitch);
    }
}

TQorFontList& ScreenFontList()
{
    // The lambda runs once, and C++ serialises that first run across threads. The list is never
    // deleted, so references to it stay valid to the end of the run.
    static TQorFontList* const List = [] {
        auto* Result = new TQorFontList;
        ++ScreenBuilds;
        FillFontList(*Result, QFontDatabase::families());
        return Result;
    }();
    return *List;
}

TQorFontList& PrinterFontList()
{
    static TQorFontList* const List = [] {
        auto* Result = new TQorFontList;
        ++PrinterBuilds;
        // With no default printer the list is still built, but it stays empty, and the build
        // counter still reads 1.
        if (!QPrinterInfo::defaultPrinter().isNull())
            FillFontList(*Result, QFontDatabase::families());
        return Result;
    }();
    return *List;
}

int ScreenFontListBuilds()
{
    return ScreenBuilds;
}

int PrinterFontListBuilds()
{
    return PrinterBuilds;
}
