// The floating-point readers, both types and all four forms, on any text and any separators;
// and the text routines that the engine runs on typed text.
#include "FuzzSupport.h"

#include <cmath>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const TFuzzInput In = TakeFuzzInput(Data, Size);
    const TFormatSettings& FS = In.Settings;

    double D = 1;
    const bool OkD = TryTextToFloat(In.Text, D, FS);
    FUZZ_CHECK(std::isfinite(D));
    FUZZ_CHECK(OkD || D == 0);
    FUZZ_CHECK(TextToFloat<double>(In.Text, FS) == D);
    FUZZ_CHECK(TextToFloatDef(In.Text, 0.25, FS) == (OkD ? D : 0.25));
    FUZZ_CHECK(TextToNFloat<double>(In.Text, FS).HasValue() == OkD);

    Extended X = 1;
    const bool OkX = TryTextToFloat(In.Text, X, FS);
    FUZZ_CHECK(std::isfinite(X));
    FUZZ_CHECK(OkX || X == 0);
    FUZZ_CHECK(TextToFloat(In.Text, FS) == X);
    FUZZ_CHECK(TextToFloatDef(In.Text, 0.25L, FS) == (OkX ? X : 0.25L));
    FUZZ_CHECK(TextToNFloat(In.Text, FS).HasValue() == OkX);
    // A text the Double reader takes, the Extended reader takes too (it has the wider range).
    FUZZ_CHECK(!OkD || OkX);

    if (In.SaneSeparators) {
        // 18 significant digits give a Double back exactly.
        if (OkD) {
            const QString Text = FloatToSciText(D, 17, FS, false, false, false);
            double Back = 0;
            FUZZ_CHECK(TryTextToFloat(Text, Back, FS));
            FUZZ_CHECK(Back == D);
        }
        // An Extended's text reads back to a value with the same text (a zero aside: "-0" reads
        // as a negative zero, which is written "0").
        if (OkX) {
            const QString Text = FloatToGroupedText(X, 18, FS, false, true, true, true, true);
            Extended Back = 0;
            FUZZ_CHECK(TryTextToFloat(Text, Back, FS));
            FUZZ_CHECK(Back == 0 ||
                       FloatToGroupedText(Back, 18, FS, false, true, true, true, true) == Text);
        }
    }

    // Grouping the typed text changes nothing but the separators.
    const QString Grouped = GroupNumberText(In.Text, FS, Size % 2 == 0);
    FUZZ_CHECK(StripGroupSeparators(Grouped, FS) == StripGroupSeparators(In.Text, FS));
    bool Negative = false;
    const QString Clean = TakeNegativeMarkers(In.Text, Negative);
    FUZZ_CHECK(!Clean.contains(u'(') && !Clean.contains(u')'));
    return 0;
}
