// The currency reader and its companions on any text, separators and currency string.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const TFuzzInput In = TakeFuzzInput(Data, Size);
    const TFormatSettings& FS = In.Settings;

    Currency V{1};
    const bool Ok = TryTextToCurrency(In.Text, V, FS);
    FUZZ_CHECK(Ok || V.Scaled == 0);
    FUZZ_CHECK(TextToCurrency(In.Text, FS) == V);
    FUZZ_CHECK(TextToCurrencyDef(In.Text, Currency{7}, FS) == (Ok ? V : Currency{7}));
    FUZZ_CHECK(TextToNCurrency(In.Text, FS).HasValue() == Ok);

    // Below 10^11 the writer's fifteen digits keep all four decimals.
    if (Ok && In.SaneSeparators && V.Scaled > -1000000000000000 && V.Scaled < 1000000000000000) {
        const QString Text =
            CurrencyToGroupedText(V, 4, false, FS, Size % 2 == 0, true, true, false);
        Currency Back{1};
        FUZZ_CHECK(TryTextToCurrency(Text, Back, FS));
        FUZZ_CHECK(Back == V);
    }
    return 0;
}
