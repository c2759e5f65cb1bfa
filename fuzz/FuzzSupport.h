// Shared by the fuzz targets of the readers: settings and text taken from the fuzzer's bytes.
#pragma once

#include "FuzzCheck.h"
#include "Qor.Formatters.Conversion.h"

#include <QString>

#include <cstddef>
#include <cstdint>

// The first three bytes choose the decimal and thousand separators and the currency text, mostly
// among the characters that the readers treat specially; the rest is the text, in UTF-8.
struct TFuzzInput {
    TFormatSettings Settings;
    QString Text;
    bool SaneSeparators = false; // separators that a writer's text can be read back with
};

inline TFuzzInput TakeFuzzInput(const std::uint8_t* Data, std::size_t Size)
{
    static constexpr char16_t Specials[] = {u'.', u',',  u' ',  u'\'',  u'e',   u'E',   u'-',
                                            u'+', u'(',  u')',  u'%',   u'$',   u'0',   u'5',
                                            u'x', u'\t', u'\0', 0x00A0, 0x202F, 0x066B, 0xFFFF};
    constexpr std::size_t SpecialCount = sizeof Specials / sizeof Specials[0];
    auto Pick = [&](std::size_t Index, char16_t Default) -> QChar {
        if (Index >= Size)
            return QChar(Default);
        const std::uint8_t B = Data[Index];
        return QChar(B < 2 * SpecialCount ? Specials[B % SpecialCount] : char16_t(B));
    };
    TFuzzInput In;
    In.Settings.DecimalSeparator = Pick(0, u'.');
    In.Settings.ThousandSeparator = Pick(1, u',');
    static const QString Currencies[] = {QStringLiteral("$"),      QStringLiteral("EUR"),
                                         QStringLiteral("\u20AC"), QString(),
                                         QStringLiteral("e"),      QStringLiteral("-")};
    In.Settings.CurrencyString = Currencies[Size > 2 ? Data[2] % 6 : 0];
    const std::size_t Skip = Size < 3 ? Size : 3;
    In.Text = QString::fromUtf8(reinterpret_cast<const char*>(Data) + Skip,
                                static_cast<qsizetype>(Size - Skip));
    const auto Special = [](QChar C) {
        return C.isDigit() || C.unicode() <= 32 || QStringLiteral("eE+-()%$").contains(C);
    };
    const QChar D = In.Settings.DecimalSeparator, T = In.Settings.ThousandSeparator;
    const QString& Symbol = In.Settings.CurrencyString;
    In.SaneSeparators = D != T && !Special(D) && !Symbol.contains(D, Qt::CaseInsensitive) &&
                        !(T.isDigit() || QStringLiteral("eE+-()%$").contains(T)) &&
                        !Symbol.contains(T, Qt::CaseInsensitive) && Symbol != QStringLiteral("e") &&
                        Symbol != QStringLiteral("-");
    return In;
}
