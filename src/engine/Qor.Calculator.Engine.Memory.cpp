// The memory keys and the paper history.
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

// ---- History ----

void TQorCalcEngine::AddHistoryText(const QString& Text, bool Hold)
{
    if (Hold && FOperatorSameLine) {
        // Two held texts in a row ("+" then "(") both belong to the next line.
        if (FHistoryHold.isEmpty())
            FHistoryHold = Text;
        else
            FHistoryHold += u' ' + Text;
        return;
    }
    if (FHistoryHold.isEmpty()) {
        FHistoryStack.append(Text);
    } else {
        FHistoryStack.append(FHistoryHold + u' ' + Text);
        FHistoryHold.clear();
    }
    RaiseEvent(FOnHistoryChange);
}

void TQorCalcEngine::AddHistoryChar(QChar Ch, bool Hold)
{
    AddHistoryText(QString(Ch), Hold);
}

void TQorCalcEngine::AddHistoryValue(Extended Value)
{
    AddHistoryText(FormatValue(Value), false);
}

void TQorCalcEngine::ClearHistory()
{
    FHistoryStack.clear();
    FLastHistoryAccess = -1;
}

void TQorCalcEngine::HistoryStart()
{
    FLastHistoryAccess = -1;
}

QString TQorCalcEngine::GetNextHistoryEntry()
{
    const std::int32_t Length = GetHistoryLength();
    // A position set beyond the last line stays there, as at the last line: moving it on would
    // overflow at the largest position.
    if (Length == 0 || FLastHistoryAccess >= Length - 1)
        return QString();
    ++FLastHistoryAccess;
    // A position set below -1 reads nothing until it reaches the history.
    if (FLastHistoryAccess < 0)
        return QString();
    return FHistoryStack.at(FLastHistoryAccess);
}

QString TQorCalcEngine::GetHistoryEntry(std::uint16_t Index) const
{
    Q_ASSERT_X(Index < GetHistoryLength(), "GetHistoryEntry", "index beyond the history");
    if (Index >= GetHistoryLength())
        return QString();
    return FHistoryStack.at(Index);
}

QString TQorCalcEngine::GetLastHistoryEntry() const
{
    return FHistoryStack.isEmpty() ? QString() : FHistoryStack.constLast();
}

std::int32_t TQorCalcEngine::GetHistoryLength() const
{
    return static_cast<std::int32_t>(FHistoryStack.size());
}

void TQorCalcEngine::PaperLine()
{
    AddHistoryText(GetName(ectPaperLine), false);
}
