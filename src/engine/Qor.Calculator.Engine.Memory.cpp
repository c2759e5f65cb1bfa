// The memory keys.
#include "Qor.Calculator.Engine.h"
#include "Qor.Math.Checked.h"

namespace {

// A fixed text of the program, the same in every language.
constexpr char16_t MemoryLinePrefix[] = u"M: ";

} // namespace

// ---- Memory ----

void TQorCalcEngine::MemoryAdd()
{
    MemoryKey(ectMemAddPaper, false);
}

void TQorCalcEngine::MemorySubtract()
{
    MemoryKey(ectMemSubPaper, true);
}

void TQorCalcEngine::MemoryKey(TQorResCalc Line, bool Subtract)
{
    DoResult();
    // An error in DoResult left no operand: the memory stays as it is.
    if (FOperandN >= 0)
        FMemory = Subtract ? QorMath::CheckedSub(FMemory, TopOperand())
                           : QorMath::CheckedAdd(FMemory, TopOperand());
    ClearToggles();
    AddHistoryText(GetName(Line), false);
    WriteMemoryLine();
    RaiseEvent(FOnMemoryChange);
}

void TQorCalcEngine::MemoryClear()
{
    FMemory = 0;
    ClearToggles();
    AddHistoryText(GetName(ectMemClrPaper), false);
    WriteMemoryLine();
    RaiseEvent(FOnMemoryChange);
}

void TQorCalcEngine::MemoryRecall()
{
    PushOperand(FMemory);
    SetDisplayValue(FormatValue(FMemory));
    FValue.clear();
    ClearToggles();
    AddHistoryText(GetName(ectMemRecPaper), false);
    WriteMemoryLine();
    FLastCh = u' ';
}

QString TQorCalcEngine::GetMemoryContents()
{
    return FormatValue(FMemory);
}

void TQorCalcEngine::WriteMemoryLine()
{
    if (!FMemoryHistory)
        return;
    QString Line = QStringLiteral("[");
    Line += QString::fromUtf16(MemoryLinePrefix);
    Line += FormatValue(FMemory);
    Line += QStringLiteral(" ]");
    AddHistoryText(Line, false);
}
