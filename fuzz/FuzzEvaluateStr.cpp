// EvaluateStr on any text, with any options and separators: it never raises, crashes or hangs.
#include "FuzzEngineSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    TQorCalcEngine Engine;
    const TFuzzEngineInput In = ConfigureFuzzEngine(Engine, Data, Size);
    CheckEvaluated(Engine, Engine.EvaluateStr(In.Text));
    return 0;
}
