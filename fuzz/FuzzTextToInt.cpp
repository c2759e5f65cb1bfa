// The Integer and Int64 readers and their companions on any text and separators.
#include "FuzzSupport.h"

#include <limits>

// The readers are checked against each other on the same bytes: the Try form, the plain form, the
// Def form with default 7 and the N form must agree on whether the text reads and on its value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const TFuzzInput In = TakeFuzzInput(Data, Size);
    const TFormatSettings& FS = In.Settings;

    // Starting at 1 rather than 0 makes the next check compare whatever TryTextToInt64 left here,
    // success or not, with what TextToInt64 returns.
    std::int64_t V64 = 1;
    const bool Ok64 = TryTextToInt64(In.Text, V64, FS);
    FUZZ_CHECK(TextToInt64(In.Text, FS) == V64);
    FUZZ_CHECK(TextToInt64Def(In.Text, 7, FS) == (Ok64 ? V64 : 7));
    FUZZ_CHECK(TextToNInt64(In.Text, FS).HasValue() == Ok64);

    std::int32_t V32 = 1;
    const bool Ok32 = TryTextToInt(In.Text, V32, FS);
    FUZZ_CHECK(TextToInt(In.Text, FS) == V32);
    FUZZ_CHECK(TextToIntDef(In.Text, 7, FS) == (Ok32 ? V32 : 7));
    FUZZ_CHECK(TextToNInt(In.Text, FS).HasValue() == Ok32);
    // The Integer reader is the Int64 reader held to the Integer range.
    const bool Fits = V64 >= std::numeric_limits<std::int32_t>::min() &&
                      V64 <= std::numeric_limits<std::int32_t>::max();
    // For "3000000000", V64 is 3000000000, above 2147483647, so Fits is false, Ok32 must be false
    // and V32 must hold 2147483647; a value below -2147483648 must give -2147483648.
    FUZZ_CHECK(Ok32 == (Ok64 && Fits));
    FUZZ_CHECK(V32 == (Fits      ? V64
                       : V64 < 0 ? std::numeric_limits<std::int32_t>::min()
                                 : std::numeric_limits<std::int32_t>::max()));

    // Only separators that a written text can be read back with are round-tripped; Size % 2 flips
    // one writer option so both settings get inputs.
    if (Ok64 && In.SaneSeparators) {
        const QString Text = Int64ToGroupedText(V64, FS, false, Size % 2 == 0, true);
        std::int64_t Back = 0;
        FUZZ_CHECK(TryTextToInt64(Text, Back, FS));
        FUZZ_CHECK(Back == V64);
    }
    return 0;
}
