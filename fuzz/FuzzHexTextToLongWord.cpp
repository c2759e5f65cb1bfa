// The hexadecimal LongWord reader and its companions on any text and separators.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const TFuzzInput In = TakeFuzzInput(Data, Size);
    const TFormatSettings& FS = In.Settings;

    std::uint32_t V = 1;
    const bool Ok = TryHexTextToLongWord(In.Text, V, FS);
    FUZZ_CHECK(HexTextToLongWord(In.Text, FS) == V);
    FUZZ_CHECK(HexTextToLongWordDef(In.Text, 7, FS) == (Ok ? V : 7u));
    FUZZ_CHECK(HexTextToNLongWord(In.Text, FS).HasValue() == Ok);

    // The round trip is checked only when the thousand separator is not a hex digit, so that a
    // separator in the written text cannot be read back as part of the number.
    const bool HexSafe = !QStringLiteral("0123456789abcdefABCDEF").contains(FS.ThousandSeparator);
    if (Ok && HexSafe) {
        const QString Text =
            LongWordToZeroPaddedHexText(V, static_cast<std::int32_t>(8 + Size % 4), FS, false);
        std::uint32_t Back = 0;
        FUZZ_CHECK(TryHexTextToLongWord(Text, Back, FS));
        FUZZ_CHECK(Back == V);
    }
    return 0;
}
