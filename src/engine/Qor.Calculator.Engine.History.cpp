// The paper history: appending lines and reading them back.
#include "Qor.Calculator.Engine.h"

#include <array>
#include <typeinfo>
#include <utility>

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
    // Operators, brackets and "=" come at nearly every key: their one-character texts are
    // shared rather than made anew each time.
    static const std::array<QString, 128> Ascii = [] {
        std::array<QString, 128> Texts;
        for (char16_t C = 0; C < Texts.size(); ++C)
            Texts[C] = QString(QChar(C));
        return Texts;
    }();
    AddHistoryText(Ch.unicode() < Ascii.size() ? Ascii[Ch.unicode()] : QString(Ch), Hold);
}

void TQorCalcEngine::AddHistoryValue(Extended Value)
{
    // An engine of a derived class may watch the lines in AddHistoryText: it gets the text.
    if (typeid(*this) != typeid(TQorCalcEngine))
        return AddHistoryText(FormatValue(Value), false);
    // Otherwise the line is written when it is read, in the style of this moment: the operands
    // of a replayed expression are rarely read.
    FHistoryValues.push_back(
        {FHistoryStack.size(), std::exchange(FHistoryHold, QString()), ValueText(Value)});
    FHistoryStack.append(QString());
    RaiseEvent(FOnHistoryChange);
}

void TQorCalcEngine::MakeHistoryTexts() const
{
    for (const THistoryValue& Pending : FHistoryValues) {
        const QString Text = Pending.Value.Text();
        FHistoryStack[Pending.Line] = Pending.Held.isEmpty() ? Text : Pending.Held + u' ' + Text;
    }
    FHistoryValues.clear();
}

void TQorCalcEngine::ClearHistory()
{
    FHistoryValues.clear();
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
    if (!FHistoryValues.empty())
        MakeHistoryTexts();
    return FHistoryStack.at(FLastHistoryAccess);
}

QString TQorCalcEngine::GetHistoryEntry(std::uint16_t Index) const
{
    Q_ASSERT_X(Index < GetHistoryLength(), "GetHistoryEntry", "index beyond the history");
    if (Index >= GetHistoryLength())
        return QString();
    if (!FHistoryValues.empty())
        MakeHistoryTexts();
    return FHistoryStack.at(Index);
}

QString TQorCalcEngine::GetLastHistoryEntry() const
{
    if (!FHistoryValues.empty())
        MakeHistoryTexts();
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
