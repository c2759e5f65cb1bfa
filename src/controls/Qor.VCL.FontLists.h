// Font lists: the faces a device offers, each face name once, in the order the system reports
// them. The library keeps two for the whole run, the screen's and the default printer's. Each is
// built on its first use, never at start, so that a program that never shows a font pick list
// (like the calculator) never enumerates fonts or waits for a print service.
#pragma once

#include "Qor.Export.h"
#include "Qor.Platform.Classes.h"
#include "Qor.VCL.Globals.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

// One face as the system reports it.
class QOR_EXPORT TQorFontItem : public TPersistent {
public:
    // Font type values as the system reports them.
    static constexpr std::int32_t RasterFontType = 1;
    static constexpr std::int32_t DeviceFontType = 2;
    static constexpr std::int32_t TrueTypeFontType = 4;

    TQorFontItem() = default;

    void Assign(const TQorFontItem& Source);

    // The face name, in full (no length limit).
    const QString& FontName() const { return fFontName; }
    void SetFontName(const QString& Value) { fFontName = Value; }
    std::int32_t FontTypeInt() const { return fFontTypeInt; }
    void SetFontTypeInt(std::int32_t Value) { fFontTypeInt = Value; }
    // Pitch in the two low bits (1 fixed, 2 variable), family in the others (16 roman, 32 swiss,
    // 48 modern, 64 script, 80 decorative).
    std::uint8_t PitchAndFamily() const { return fPitchAndFamily; }
    void SetPitchAndFamily(std::uint8_t Value) { fPitchAndFamily = Value; }

    // 1 raster, 2 device, 4 TrueType (outline), anything else other.
    TQorFontType FontType() const;
    TQorFontPitch FontPitch() const;
    TQorFontFamily FontFamily() const;

private:
    QString fFontName;
    std::int32_t fFontTypeInt = 0;
    std::uint8_t fPitchAndFamily = 0;
};

class QOR_EXPORT TQorFontList : public TPersistent {
public:
    TQorFontList() = default;

    int Count() const { return static_cast<int>(FItems.size()); }
    // A new empty item at the end.
    TQorFontItem* Add();
    void Clear() { FItems.clear(); }
    // Index must be below Count (std::out_of_range otherwise).
    TQorFontItem* Items(int Index) const { return FItems.at(static_cast<size_t>(Index)).get(); }
    void SetItems(int Index, const TQorFontItem& Value) { Items(Index)->Assign(Value); }

    // Index of the first item named exactly FName (case counts), or -1.
    int FontIndex(const QString& FName) const;
    bool IsFontListed(const QString& FName) const { return FontIndex(FName) >= 0; }

private:
    std::vector<std::unique_ptr<TQorFontItem>> FItems;
};

// Appends an item for each of Families not yet listed (exact comparison), with the type and
// pitch that Qt's font database reports for it.
QOR_EXPORT void FillFontList(TQorFontList& List, const QStringList& Families);

// The fonts of the screen, from Qt's font database; built on first use.
QOR_EXPORT TQorFontList& ScreenFontList();
// The fonts of the default printer; empty when there is no printer or no print system. Qt embeds
// the screen's fonts in what it prints, so a printer offers the screen's faces. Built on first
// use.
QOR_EXPORT TQorFontList& PrinterFontList();

// How often each list has been built: 0 until its first use, 1 afterwards.
QOR_EXPORT int ScreenFontListBuilds();
QOR_EXPORT int PrinterFontListBuilds();
