// Shared by the engine's fuzz targets: an engine configured from the fuzzer's first bytes, and
// the checks that hold after any evaluation.
#pragma once

#include "FuzzCheck.h"
#include "Qor.Calculator.Engine.h"
#include "Qor.Platform.FormatSettings.h"

#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>

struct TFuzzEngineInput {
    QString Text;
};

// Byte 0: options; bytes 1 and 2: the decimal and thousand separators, mostly among characters
// that mean something to the evaluators; byte 3: the currency text. The rest is the text.
inline TFuzzEngineInput ConfigureFuzzEngine(TQorCalcEngine& Engine, const std::uint8_t* Data,
                                            std::size_t Size)
{
    static constexpr char16_t Specials[] = {u'.', u',', u' ', u'\'', u'e',   u'x',  u'-', u'+',
                                            u'(', u')', u'%', u'$',  u'0',   u'5',  u'p', u'i',
                                            u'=', u'@', u'^', u'/',  0x066B, 0x00A0};
    constexpr std::size_t SpecialCount = sizeof Specials / sizeof Specials[0];
    const auto Byte = [&](std::size_t Index) -> std::uint8_t {
        return Index < Size ? Data[Index] : 0;
    };
    const auto Separator = [&](std::size_t Index, char16_t Default) -> QChar {
        if (Index >= Size)
            return QChar(Default);
        const std::uint8_t B = Data[Index];
        return QChar(B < 2 * SpecialCount ? Specials[B % SpecialCount] : char16_t(B));
    };

    const std::uint8_t Options = Byte(0);
    Engine.SetPrecedence((Options & 1) != 0);
    Engine.SetPrefixFunctions((Options & 2) != 0);
    Engine.SetBinaryPercent((Options & 4) != 0);
    Engine.SetIgnoreError((Options & 8) != 0);
    Engine.SetOperatorSameLine((Options & 16) != 0);
    Engine.SetGradMode((Options & 32) != 0);
    Engine.SetAngleMode(static_cast<TQorAngleMode>((Options >> 6) % 3));
    Engine.SetMemoryHistory((Options & 1) == 0);

    FormatSettings = TFormatSettings();
    FormatSettings.DecimalSeparator = Separator(1, u'.');
    FormatSettings.ThousandSeparator = Separator(2, u',');
    static const QString Currencies[] = {QStringLiteral("$"), QStringLiteral("EUR"),
                                         QString(),           QStringLiteral("e"),
                                         QStringLiteral("x"), QStringLiteral("var")};
    FormatSettings.CurrencyString = Currencies[Byte(3) % 6];
    for (std::int32_t I = 0; I < 10; ++I)
        Engine.SetVariable(I, I % 2 == 0 ? I * 1.5L : -I * 1E300L);

    const std::size_t Skip = Size < 4 ? Size : 4;
    return {QString::fromUtf8(reinterpret_cast<const char*>(Data) + Skip,
                              static_cast<qsizetype>(Size - Skip))};
}

// What holds after any evaluation: a finite result that the engine also holds, and a display.
inline void CheckEvaluated(TQorCalcEngine& Engine, Extended Result)
{
    FUZZ_CHECK(std::isfinite(Result));
    FUZZ_CHECK(Result == Engine.AsFloat());
    FUZZ_CHECK(!Engine.GetDisplayStr().isEmpty() || Engine.GetLastError().isEmpty());
    // The engine goes on working after whatever the text did.
    Engine.DoAdd();
    Engine.InputDigit(1);
    Engine.DoEquals();
    FUZZ_CHECK(std::isfinite(Engine.AsFloat()));
}
