// Construction, settings, the display, number entry, constants and the error procedure.
#include "Qor.Calculator.Engine.h"

#include "Qor.Formatters.Conversion.h"
#include "Qor.Formatters.Numeric.h"
#include "Qor.Math.Constants.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <utility>

namespace {

using QorMath::ExtendedFromBits;

// The constants by their exact bits, so that every build shows the same digits.
constexpr Extended ConstPi = ExtendedFromBits(0x4000, 0xC90FDAA22168C234); // truncated, not rounded
constexpr Extended ConstE = ExtendedFromBits(0x4000, 0xADF85458A2BB4A9B);
constexpr Extended ConstEulerGamma = ExtendedFromBits(0x3FFE, 0x93C467E37DB0C7A5);
constexpr Extended ConstGoldenRatio = ExtendedFromBits(0x3FFF, 0xCF1BBCDCBFA53E0B);
constexpr Extended ConstCatalan = ExtendedFromBits(0x3FFE, 0xEA7CB89F409AE846);
constexpr Extended ConstSpeedOfLight = ExtendedFromBits(0x401B, 0x8EF3C25000000000);
constexpr Extended ConstGravity = ExtendedFromBits(0x4002, 0x9CE809D495182A99);

constexpr std::int32_t InitialStackLength = 20;

} // namespace

TQorCalcEngine::TQorCalcEngine()
    : FOperandStack(InitialStackLength), FOperatorStack(InitialStackLength),
      FOperatorStr(QStringLiteral("+-*/^@E(")), FFunctionStr(FunctionCodes() + u'%'),
      FUniaryStr(QStringLiteral("+-"))
{
    // No handler can be assigned yet, so this raises nothing.
    AllClear();
}

TQorCalcEngine::~TQorCalcEngine()
{
    if (FFormatterNotifier != nullptr)
        FFormatterNotifier->UnregisterForNotification(this);
}

void TQorCalcEngine::NotifierFreed(TQorBaseClass* Sender)
{
    // A formatter freed while linked would otherwise leave a dangling link behind.
    if (Sender != nullptr && Sender == FFormatterNotifier) {
        FFormatter = nullptr;
        FFormatterNotifier = nullptr;
    }
}

// ---- Clearing ----

void TQorCalcEngine::AllClear()
{
    FOperandN = -1;
    FOperatorN = -1;
    FLastError.clear();
    ClearHistory();
    ClearDisplay();
}

void TQorCalcEngine::ClearDisplay()
{
    ClearToggles();
    FLastCh = u' ';
    FValue.clear();
    SetDisplayValue(QStringLiteral("0"));
}

// ---- Display ----

QChar TQorCalcEngine::DecimalSeparator() const
{
    return FFormatter != nullptr ? FFormatter->CustomSettings()->DecimalSeparator()
                                 : FormatSettings.DecimalSeparator;
}

QChar TQorCalcEngine::ThousandSeparator() const
{
    return FFormatter != nullptr ? FFormatter->CustomSettings()->ThousandSeparator()
                                 : FormatSettings.ThousandSeparator;
}

const TFormatSettings& TQorCalcEngine::EntrySettings() const
{
    // The entry text holds the engine's separators, which are the formatter's when one is
    // linked: read and group it with those, or a typed "1,5" would read as 15. The readers read
    // no other field, so no copy of the whole process-wide record is made for every number.
    thread_local TFormatSettings Settings;
    Settings.DecimalSeparator = DecimalSeparator();
    Settings.ThousandSeparator = ThousandSeparator();
    return Settings;
}

TQorCalcEngine::TValueText TQorCalcEngine::ValueText(Extended Value)
{
    TValueText Text;
    Text.Value = Value;
    Text.Decimals = FDecimalPlaces;
    Text.Style = FFormatter != nullptr ? FFormatter->ExtendedTextStyle()
                                       : TQorFloatTextStyle::Fixed(FormatSettings);
    return Text;
}

void TQorCalcEngine::SetDisplayNumber(Extended Value)
{
    // Captured now, with the formatter's settings of this moment; written at the first read, so
    // that an operand replayed and never read is never written.
    FDisplayNumber = ValueText(Value);
    SetDisplay(QString(), true);
}

void TQorCalcEngine::MakeDisplayNumberText() const
{
    FDisplayNumberPending = false;
    (FDisplayGroupPending ? FDisplayPending : FDisplayValue) = FDisplayNumber.Text();
}

void TQorCalcEngine::SetDisplayValue(const QString& Value)
{
    SetDisplay(Value, false);
}

void TQorCalcEngine::SetDisplay(const QString& Value, bool NumberPending)
{
    FDisplayNumberPending = NumberPending;
    if (FFormatter != nullptr && FFormatter->ShowThousands()) {
        // Grouping touches every digit: a number typed or replayed digit by digit would cost
        // its length at each of them. Only a read groups, with the separators of this moment.
        FDisplayPending = Value;
        FDisplayGroupPending = true;
        FPendingDecimal = DecimalSeparator();
        FPendingThousand = ThousandSeparator();
        FPendingLakh = FFormatter->LakhFormatting();
    } else {
        FDisplayValue = Value;
        FDisplayPending.clear();
        FDisplayGroupPending = false;
    }
    FShowsError = false;
    RaiseEvent(FOnDisplayChange);
}

QString TQorCalcEngine::GetDisplayStr() const
{
    if (FDisplayNumberPending)
        MakeDisplayNumberText();
    if (FDisplayGroupPending)
        GroupPendingDisplay();
    return FDisplayValue;
}

void TQorCalcEngine::GroupPendingDisplay() const
{
    if (FDisplayNumberPending)
        MakeDisplayNumberText();
    const QString Text = std::exchange(FDisplayPending, QString());
    FDisplayGroupPending = false;
    if (!GroupIntoDisplay(Text, FPendingDecimal, FPendingThousand, FPendingLakh)) {
        TFormatSettings Settings = FormatSettings;
        Settings.DecimalSeparator = FPendingDecimal;
        Settings.ThousandSeparator = FPendingThousand;
        FDisplayValue = GroupNumberText(Text, Settings, FPendingLakh);
    }
}

bool TQorCalcEngine::GroupIntoDisplay(QStringView Text, QChar Decimal, QChar Thousand,
                                      bool Lakh) const
{
    // The same text as GroupNumberText, built in one pass for the texts a key shows: digits,
    // signs, exponent marks and the two separators. Anything else (blanks, brackets, letters, a
    // separator its trimming could remove) takes GroupNumberText itself.
    const auto IsDigit = [](char16_t C) { return C >= u'0' && C <= u'9'; };
    const auto IsMark = [IsDigit](char16_t C) {
        return IsDigit(C) || C == u'+' || C == u'-' || C == u'E' || C == u'e';
    };
    const char16_t Point = Decimal.unicode();
    const char16_t Separator = Thousand.unicode();
    if (Point == Separator || Point <= 32 || IsMark(Point) || IsMark(Separator))
        return false;
    const char16_t* S = Text.utf16();
    const qsizetype N = Text.size();
    qsizetype Kept = N;
    qsizetype End = -1; // where the integer part ends: the decimal separator, else the exponent
    qsizetype Exponent = -1;
    for (qsizetype I = 0; I < N; ++I) {
        const char16_t C = S[I];
        if (IsDigit(C) || C == u'+' || C == u'-')
            continue;
        if (C == Separator)
            --Kept;
        else if (C == Point)
            End = End < 0 ? I : End;
        else if (C == u'E' || C == u'e')
            Exponent = Exponent < 0 ? I : Exponent;
        else
            return false;
    }
    if (Kept == 0) {
        FDisplayValue = QString();
        return true;
    }
    if (End < 0)
        End = Exponent < 0 ? N : Exponent;
    // Right to left as GroupNumberText inserts: a separator before every fourth digit of a run
    // (third with Lakh once one is in); first counted, then written from the end.
    const auto Group = [&](auto&& Put) {
        int Count = 0;
        int Limit = 3;
        for (qsizetype I = End - 1; I >= 0; --I) {
            const char16_t C = S[I];
            if (C == Separator)
                continue;
            Count = IsDigit(C) ? Count + 1 : 0;
            if (Count > Limit) {
                Put(Separator);
                Count = 1;
                if (Lakh)
                    Limit = 2;
            }
            Put(C);
        }
    };
    qsizetype Inserted = 0;
    Group([&](char16_t C) { Inserted += C == Separator ? 1 : 0; });
    const qsizetype Size = Kept + Inserted;
    // The display of the key before is still held by whoever was told of it; the one before
    // that is normally free again, and its buffer is written over.
    if (!FDisplaySpare.isDetached() || FDisplaySpare.capacity() < Size) {
        FDisplaySpare = QString();
        FDisplaySpare.reserve(std::max<qsizetype>(2 * Size, 32));
    }
    FDisplaySpare.resize(Size);
    char16_t* Out = reinterpret_cast<char16_t*>(FDisplaySpare.data()) + Size;
    for (qsizetype I = N - 1; I >= End; --I) {
        if (S[I] != Separator)
            *--Out = S[I];
    }
    Group([&](char16_t C) { *--Out = C; });
    Q_ASSERT(Out == reinterpret_cast<char16_t*>(FDisplaySpare.data()));
    std::swap(FDisplayValue, FDisplaySpare);
    // A spare sharing the entry's text would cost the entry a copy at its next edit.
    if (FDisplaySpare.isSharedWith(FValue))
        FDisplaySpare.clear();
    return true;
}

void TQorCalcEngine::ShowError()
{
    FDisplayValue = GetName(ectErrorMsg);
    FDisplayNumberPending = false;
    FDisplayPending.clear();
    FDisplayGroupPending = false;
    FShowsError = true;
    RaiseEvent(FOnDisplayChange);
}

QString TQorCalcEngine::FormatValue(Extended Value)
{
    if (FFormatter != nullptr)
        return FFormatter->ExtendedToStr(Value, FDecimalPlaces);
    return FloatToFixedText(Value, FDecimalPlaces, false, false, false, false);
}

void TQorCalcEngine::ShowTopOperand()
{
    if (FOperandN >= 0)
        SetDisplayNumber(TopOperand());
    else
        SetDisplayValue(QStringLiteral("0"));
}

QString TQorCalcEngine::GetName(TQorResCalc ResCalc)
{
    return FStrings.GetName(FLanguage, ResCalc);
}

// ---- Number entry ----

void TQorCalcEngine::InputCharacter(QChar Ch)
{
    if (FLastCh == u'=') {
        // A result has just been shown: a new calculation starts.
        ClearToggles();
        FOperandN = -1;
        FOperatorN = -1;
        FValue.clear();
        FLastCh = u' ';
    }
    if (Ch == u'E') {
        InputNaturalConstant();
    } else {
        // A plain search: the signs are two characters, and this runs at every key.
        const bool Sign =
            std::find(FUniaryStr.cbegin(), FUniaryStr.cend(), Ch) != FUniaryStr.cend();
        if (Sign && FLastCh != u'E')
            EntryForEdit().prepend(Ch);
        else
            EntryForEdit().append(Ch);
        // Signs typed in a row cancel or combine; a repeated plus adds nothing (left as "++" it
        // would read as no number, 0).
        if (FValue.size() == 2) {
            if (FValue == u"--" || FValue == u"-+")
                FValue.clear();
            else if (FValue == u"+-")
                FValue = QStringLiteral("-");
            else if (FValue == u"++")
                FValue = QStringLiteral("+");
        }
    }
    SetDisplayValue(FValue);
    ClearToggles();
    FLastCh = Ch;
}

void TQorCalcEngine::InputDigit(TQorZeroToNine Digit)
{
    Q_ASSERT_X(Digit <= 9, "InputDigit", "a digit is 0 to 9");
    if (FValue.size() == 1 && FValue.front() == u'0')
        FValue.clear();
    InputCharacter(QChar(u'0' + Digit));
    // Only zeros collapse, so an entry with another digit or the decimal separator reads as a
    // number other than 0 and stays as typed (also "1E5000", which reads as 0 out of range).
    // The entry is not read back: that would cost a long number its length at every key.
    if (Digit == 0 && !EntryHasSignificantCharacter()) {
        // Leading zeros collapse; the display keeps what was typed until the next key.
        if (!FValue.isEmpty() && FValue.front() == u'-')
            FValue = QStringLiteral("-0");
        else
            FValue = QStringLiteral("0");
    }
}

bool TQorCalcEngine::EntryHasSignificantCharacter()
{
    const QChar Separator = DecimalSeparator();
    const auto Significant = [Separator](QChar C) {
        return (C >= u'1' && C <= u'9') || C == Separator;
    };
    // Where one was found last time is checked first: typing on keeps it in place, so the
    // search runs once per number rather than once per key.
    // Read only: the display shares the entry's text, which a write access would copy.
    const QString& Entry = FValue;
    if (FSignificantAt < Entry.size() && Significant(Entry[FSignificantAt]))
        return true;
    const auto Found = std::find_if(Entry.begin(), Entry.end(), Significant);
    if (Found == Entry.end())
        return false;
    FSignificantAt = Found - Entry.begin();
    return true;
}

QString& TQorCalcEngine::EntryForEdit()
{
    // Showing the entry ungrouped shares its text with the display; an edit in place would then
    // copy the whole entry at every key. The display is set again after every edit.
    if (FDisplayValue.isSharedWith(FValue))
        FDisplayValue.clear();
    // So does a display still to be grouped. A key sets the display again right after its edit;
    // only a toggle cleared in between lets anyone read it meanwhile, and then it is grouped now.
    if (FDisplayGroupPending && FDisplayPending.isSharedWith(FValue)) {
        if (FInv || FHyp)
            GroupPendingDisplay();
        else
            FDisplayPending.clear();
    }
    if (!FValue.isDetached()) {
        // Still shared with whoever was told of the last display (or a literal): continue in
        // the spare text, normally free again since the key before, instead of a new one.
        const qsizetype Size = FValue.size();
        if (!FEntrySpare.isDetached() || FEntrySpare.capacity() < Size + 1) {
            FEntrySpare = QString();
            FEntrySpare.reserve(std::max<qsizetype>(2 * Size, 32));
        }
        FEntrySpare.resize(Size);
        std::copy_n(FValue.constData(), Size, FEntrySpare.data());
        std::swap(FValue, FEntrySpare);
    }
    return FValue;
}

void TQorCalcEngine::InputDecimalSeparator()
{
    FLastCh = u'.';
    const QChar Separator = DecimalSeparator();
    if (!FValue.contains(Separator)) {
        if (FValue.isEmpty())
            FValue = QStringLiteral("0");
        EntryForEdit().append(Separator);
    }
    ClearToggles();
    SetDisplayValue(FValue);
}

void TQorCalcEngine::InputThousandsSeparator()
{
    FLastCh = u',';
    if (!FValue.isEmpty())
        EntryForEdit().append(ThousandSeparator());
    ClearToggles();
    SetDisplayValue(FValue);
}

void TQorCalcEngine::InputBackspace()
{
    if (!FValue.isEmpty()) {
        EntryForEdit().chop(1);
        SetDisplayValue(FValue);
    }
    ClearToggles();
}

void TQorCalcEngine::DoExp()
{
    if (FValue.contains(u'E'))
        return;
    EntryForEdit().append(u'E');
    SetDisplayValue(FValue);
    ClearToggles();
    FLastCh = u'E';
}

Extended TQorCalcEngine::AsFloat() const
{
    if (!FValue.isEmpty())
        return TextToFloat(FValue, EntrySettings());
    if (FOperandN >= 0)
        return FOperandStack[static_cast<std::size_t>(FOperandN)];
    return 0;
}

Extended TQorCalcEngine::ReadNumber(const QString& Text) const
{
    const TFormatSettings& Settings = EntrySettings();
    Extended Value = 0;
    // The reader gives 0 for a number beyond the range as for no number; as an operand it is
    // the overflow that a calculation beyond the range raises.
    if (!TryTextToFloat(Text, Value, Settings) && IsFloatTextOutOfRange(Text, Settings))
        throw EOverflow();
    return Value;
}

// ---- Values on the stack ----

void TQorCalcEngine::PushOperand(Extended Value)
{
    if (FOperandN >= static_cast<std::int32_t>(FOperandStack.size()) - 1)
        FOperandStack.resize(static_cast<std::size_t>(FOperandN) + 5);
    ++FOperandN;
    FOperandStack[static_cast<std::size_t>(FOperandN)] = Value;
}

void TQorCalcEngine::PushOperator(QChar Op)
{
    if (FOperatorN >= static_cast<std::int32_t>(FOperatorStack.size()) - 1)
        FOperatorStack.resize(static_cast<std::size_t>(FOperatorN) + 5);
    ++FOperatorN;
    FOperatorStack[static_cast<std::size_t>(FOperatorN)] = Op;
}

Extended& TQorCalcEngine::Operand(std::int32_t Index)
{
    Q_ASSERT(Index >= 0 && Index <= FOperandN);
    return FOperandStack[static_cast<std::size_t>(Index)];
}

void TQorCalcEngine::DropOperand()
{
    Q_ASSERT(FOperandN >= 0);
    --FOperandN;
}

QChar TQorCalcEngine::TopOperator() const
{
    Q_ASSERT(FOperatorN >= 0);
    return FOperatorStack[static_cast<std::size_t>(FOperatorN)];
}

void TQorCalcEngine::DropOperator()
{
    Q_ASSERT(FOperatorN >= 0);
    --FOperatorN;
}

void TQorCalcEngine::PushEntry()
{
    if (FValue.isEmpty())
        return;
    const Extended Value = ReadNumber(FValue);
    PushOperand(Value);
    AddHistoryValue(Value);
    FValue.clear();
}

void TQorCalcEngine::InputValue(Extended Value)
{
    Guarded([&] {
        PushOperand(Value);
        SetDisplayValue(FormatValue(Value));
        FValue.clear();
        FLastCh = u' ';
        AddHistoryText(GetDisplayStr(), false);
    });
}

void TQorCalcEngine::InputString(const QString& Value)
{
    Guarded([&] {
        const Extended V = ReadNumber(Value);
        FValue.clear();
        PushOperand(V);
        SetDisplayValue(FormatValue(V));
        FLastCh = u' ';
    });
}

void TQorCalcEngine::InputConstant(Extended Value)
{
    PushOperand(Value);
    SetDisplayValue(FormatValue(Value));
    AddHistoryText(GetDisplayStr(), false);
    FValue.clear();
    FLastCh = u' ';
}

void TQorCalcEngine::InputPi()
{
    InputConstant(ConstPi);
}

void TQorCalcEngine::InputNaturalConstant()
{
    InputConstant(ConstE);
}

void TQorCalcEngine::InputGamma()
{
    InputConstant(ConstEulerGamma);
}

void TQorCalcEngine::InputGoldenRatio()
{
    InputConstant(ConstGoldenRatio);
}

void TQorCalcEngine::InputCatalansConstant()
{
    InputConstant(ConstCatalan);
}

void TQorCalcEngine::InputSpeedOfLight()
{
    InputConstant(ConstSpeedOfLight);
}

void TQorCalcEngine::InputGravity()
{
    InputConstant(ConstGravity);
}

void TQorCalcEngine::InputRandom()
{
    // Seeded at each use; all 64 random bits fit the significand, so the value stays below 1.
    const auto Seed = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::mt19937_64 Generator(static_cast<std::uint64_t>(Seed));
    InputConstant(static_cast<Extended>(Generator()) * 0x1p-64L);
}

// ---- Toggles ----

void TQorCalcEngine::ClearToggles()
{
    if (!FInv && !FHyp)
        return;
    FInv = false;
    FHyp = false;
    RaiseEvent(FOnClearToggles);
}

void TQorCalcEngine::DoInv()
{
    FInv = !FInv;
    RaiseEvent(FInv ? FOnSetToggles : FOnClearToggles);
}

void TQorCalcEngine::DoHyp()
{
    FHyp = !FHyp;
    RaiseEvent(FHyp ? FOnSetToggles : FOnClearToggles);
}

// ---- Errors ----

void TQorCalcEngine::HandleError(const Exception& E, const QString& LineBeforeError)
{
    // Copied first: E may be a message of this engine's own making.
    const QString Message = E.Message();
    AllClear();
    ShowError();
    FLastError = Message;
    if (!LineBeforeError.isEmpty())
        AddHistoryText(LineBeforeError, false);
    AddHistoryText(GetName(ectPaperErrLine), false);
    RaiseEvent(FOnError);
}

void TQorCalcEngine::RaiseEngineError(TQorResMath Id) const
{
    throw EMathError(GetMathText(FLanguage, Id));
}

// ---- Properties ----

void TQorCalcEngine::SetLanguage(TQorLanguage Value)
{
    if (FLanguage == Value)
        return;
    FLanguage = Value;
    if (FOnLanguageChange)
        FOnLanguageChange(this, FLanguage);
}

void TQorCalcEngine::SetFormatter(TQorFloatFormatter* Value)
{
    if (FFormatterNotifier != nullptr) {
        FFormatterNotifier->UnregisterForNotification(this);
        FFormatter = nullptr;
        FFormatterNotifier = nullptr;
    }
    if (Value != nullptr) {
        FFormatter = Value;
        FFormatterNotifier = Value;
        FFormatterNotifier->RegisterForNotification(this);
    }
}

void TQorCalcEngine::SetMemory(Extended Value)
{
    FMemory = Value;
    RaiseEvent(FOnMemoryChange);
}

void TQorCalcEngine::SetBinaryPercent(bool Value)
{
    if (FBinaryPercent == Value)
        return;
    FBinaryPercent = Value;
    // "%" counts as a function code exactly while percent is not binary.
    if (FFunctionStr.endsWith(u'%'))
        FFunctionStr.chop(1);
    else
        FFunctionStr.append(u'%');
}

void TQorCalcEngine::SetAngleMode(TQorAngleMode Value)
{
    if (FAngleMode == Value)
        return;
    FAngleMode = Value;
    RaiseEvent(FOnAngleModeChange);
}

void TQorCalcEngine::SetDecimalPlaces(std::uint8_t Value)
{
    if (FDecimalPlaces == Value)
        return;
    FDecimalPlaces = Value;
    SetDisplayValue(FormatValue(AsFloat()));
    RaiseEvent(FOnDecimalPlacesChange);
}

Extended TQorCalcEngine::GetVariable(std::int32_t Index) const
{
    if (Index < 0 || Index >= static_cast<std::int32_t>(FVariables.size()))
        return 0;
    return FVariables[static_cast<std::size_t>(Index)];
}

void TQorCalcEngine::SetVariable(std::int32_t Index, Extended Value)
{
    if (Index < 0 || Index >= static_cast<std::int32_t>(FVariables.size()))
        return;
    FVariables[static_cast<std::size_t>(Index)] = Value;
}
