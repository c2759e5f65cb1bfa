/*
 * Implements the calculator component's non-inline members. The constructor sets the engine
 * defaults, and the destructor and link setters manage registrations with linked components
 * through QorRelink, which Notification undoes when a linked component goes. Execute dispatches on
 * CalculatorType. For ctCustom it asks OnExecutePos or OnExecute, choosing by the FUsePos flag
 * that only ExecutePos raises for the length of its call. LoadFromStore and SaveToStore go through
 * InStoreSection, which switches the storage component to StoreSection for one open-work-close
 * cycle and always restores it.
 */
#include "Qor.VCL.Calculators.h"

#include "Qor.Formatters.Components.h"
#include "Qor.VCL.Controls.h"
#include "Qor.VCL.StoreCtrls.h"
#include "Qor.VCL.UICtrls.h"

namespace {
// The settings of the component in its storage section, in the order they are read and written.
const QString KeyRadians = QStringLiteral("Radians");
const QString KeyDecimalPlaces = QStringLiteral("Decimal Places");
const QString KeyUseMemory = QStringLiteral("Use Memory");
const QString KeyMemory = QStringLiteral("Memory");
const QString KeyPrefixFunctions = QStringLiteral("Prefix Functions");
const QString KeyPrecedence = QStringLiteral("Precedence");
const QString KeyPosition = QStringLiteral("Position");
const QString KeyStayOnTop = QStringLiteral("Stay On Top");
const QString KeyOperatorSameLine = QStringLiteral("Operator Same Line");
const QString KeyBinaryPercent = QStringLiteral("Binary Percent");
const QString KeyDisplayFont = QStringLiteral("Display Font");

// The memory is written with every digit the Extended type holds.
constexpr std::uint8_t MemoryDecimalPlaces = 18;

constexpr std::int32_t StandardPopupWidth = 196;
constexpr std::int32_t StandardPopupHeight = 272;
constexpr std::int32_t ScientificPopupWidth = 226;
constexpr std::int32_t ScientificPopupHeight = 273;
} // namespace

TQorCalculator::TQorCalculator(TComponent* AOwner)
    : TQorBaseComponent(AOwner), FCalcEngine(std::make_unique<TQorCalcEngine>())
{
    // The engine is configured before its texts are read, so it is in its starting state when
    // Title and ExitHint are taken.
    FCalcEngine->SetPrecedence(true);
    FCalcEngine->SetDecimalPlaces(4);
    FCalcEngine->SetOperatorSameLine(false);
    FCalcEngine->SetPrefixFunctions(true);
    FCalcEngine->SetBinaryPercent(false);
    FCalcEngine->SetAngleMode(amRadians);
    FCalcEngine->InputValue(0);
    FCalcEngine->SetMemory(0);

    // Title and ExitHint are copied into the component's own strings once. Later changes to the
    // engine's language do not rewrite these fields.
    FTitle = FCalcEngine->GetName(ectCalculator);
    FDisplayFont = QString::fromUtf16(QorDefaultDisplayFont);
    FExitHint = FCalcEngine->GetName(ectExitHint);
    FStoreSection = QStringLiteral("Defaults");
}

TQorCalculator::~TQorCalculator()
{
    // The engine goes first. Each QorRelink to null then ends the registration that the matching
    // setter made with the linked component.
    FCalcEngine.reset();
    QorRelink(this, FUICtrl, nullptr);
    QorRelink(this, FFormatter, nullptr);
    QorRelink(this, FStoreCtrl, nullptr);
}

// ---- Links ----

void TQorCalculator::SetUICtrl(TQorUICtrl* Value)
{
    QorRelink(this, FUICtrl, Value);
}

void TQorCalculator::SetFormatter(TQorFormatter* Value)
{
    // The engine is updated only when QorRelink reports that the link changed, so setting the same
    // formatter again leaves the engine alone.
    if (QorRelink(this, FFormatter, Value))
        FCalcEngine->SetFormatter(Value != nullptr ? Value->FloatFormatter() : nullptr);
}

void TQorCalculator::SetStoreCtrl(TQorStoreCtrl* Value)
{
    QorRelink(this, FStoreCtrl, Value);
}

void TQorCalculator::Notification(TComponent* AComponent, TOperation Operation)
{
    // The component going away is half destroyed: its registration list is gone with it, so the
    // link is dropped without unregistering from it.
    if (Operation == opRemove && AComponent != nullptr) {
        if (AComponent == FUICtrl)
            FUICtrl = nullptr;
        if (AComponent == FFormatter) {
            FFormatter = nullptr;
            // The engine also drops the float formatter it was given, so it cannot keep using one
            // that belongs to a component being destroyed.
            FCalcEngine->SetFormatter(nullptr);
        }
        if (AComponent == FStoreCtrl)
            FStoreCtrl = nullptr;
    }
    // The base class still sees every notice, including the ones this component handled above.
    TQorBaseComponent::Notification(AComponent, Operation);
}

// ---- Engine properties ----

bool TQorCalculator::Radians() const
{
    return FCalcEngine->AngleMode() == amRadians;
}

void TQorCalculator::SetRadians(bool Value)
{
    // Any false value selects degrees.
    FCalcEngine->SetAngleMode(Value ? amRadians : amDegrees);
}

Extended TQorCalculator::GetVariable(std::int32_t Index)
{
    return FCalcEngine->GetVariable(Index);
}

void TQorCalculator::SetVariable(std::int32_t Index, Extended Value)
{
    FCalcEngine->SetVariable(Index, Value);
}

void TQorCalculator::Evaluate()
{
    FCalcEngine->EvaluateStr(FExpression);
}

// ---- Dialog placement ----

bool TQorCalculator::ExecutePos(std::int32_t LeftPos, std::int32_t TopPos)
{
    FUsePos = true;
    FLeftPos = LeftPos;
    FTopPos = TopPos;
    // The guard resets FUsePos when Execute returns or raises, so a later plain Execute does not
    // reuse stale coordinates or call OnExecutePos.
    struct TResetUsePos {
        bool& Flag;
        ~TResetUsePos() { Flag = false; }
    } Reset{FUsePos};
    return Execute();
}

bool TQorCalculator::Execute()
{
    // ctStandard and any ordinal above ctScientific both reach the default branch.
    switch (FCalculatorType) {
    case ctCustom: {
        // Result starts false, so a missing handler, or one that leaves it unwritten, answers
        // false. Inside ExecutePos only OnExecutePos is consulted, even when just OnExecute is
        // set.
        bool Result = false;
        if (FUsePos) {
            if (FOnExecutePos)
                FOnExecutePos(this, FLeftPos, FTopPos, Result);
        } else if (FOnExecute) {
            FOnExecute(this, Result);
        }
        return Result;
    }
    case ctScientific:
        return ExecuteScientific();
    default:
        return ExecuteStandard();
    }
}

std::int32_t TQorCalculator::GetPopupHeight()
{
    // The handler receives the default by reference and may overwrite it. For example, a
    // scientific calculator passes 273 and returns whatever the handler leaves in Value.
    std::int32_t Value =
        FCalculatorType == ctScientific ? ScientificPopupHeight : StandardPopupHeight;
    if (FOnPopUpHeight)
        FOnPopUpHeight(this, Value);
    return Value;
}

std::int32_t TQorCalculator::GetPopupWidth()
{
    std::int32_t Value =
        FCalculatorType == ctScientific ? ScientificPopupWidth : StandardPopupWidth;
    if (FOnPopUpWidth)
        FOnPopUpWidth(this, Value);
    return Value;
}

// ---- Storage ----

template <typename F> void TQorCalculator::InStoreSection(F&& Work)
{
    // Without a storage component, or with stNone, Work never runs and every setting stays
    // unchanged.
    if (FStoreCtrl == nullptr || FStoreCtrl->StorageType() == stNone)
        return;
    TQorStoreCtrl& Store = *FStoreCtrl;
    // The old section names are copied by value before they are switched. TRestore holds
    // references to these locals, which stay valid because Restore is declared after them and is
    // destroyed before them.
    const QString OldIniSection = Store.IniSection();
    const QString OldRegSection = Store.RegSection();
    struct TRestore {
        TQorStoreCtrl& Store;
        const QString& Ini;
        const QString& Reg;
        ~TRestore()
        {
            Store.CloseStorage();
            Store.SetIniSection(Ini);
            Store.SetRegSection(Reg);
        }
    };
    Store.SetIniSection(FStoreSection);
    Store.SetRegSection(FStoreSection);
    // The guard is armed before OpenStorage, so a raise from opening or from Work still closes the
    // storage and puts both sections back.
    TRestore Restore{Store, OldIniSection, OldRegSection};
    Store.OpenStorage();
    Work(Store);
}

void TQorCalculator::LoadFromStore()
{
    InStoreSection([this](TQorStoreCtrl& Store) {
        SetRadians(Store.ReadBoolean(KeyRadians, true));
        // Only the low byte is kept. For example, a stored 511 gives 511 & 0xFF = 255 decimal
        // places.
        SetDecimalPlaces(
            static_cast<std::uint8_t>(Store.ReadInteger(KeyDecimalPlaces, DecimalPlaces()) & 0xFF));
        // Use Memory is read before Memory because its value decides whether Memory is read at
        // all.
        FUseMemory = Store.ReadBoolean(KeyUseMemory, FUseMemory);
        SetMemory(FUseMemory ? Store.ReadExtended(KeyMemory, Memory()) : Extended(0));
        SetPrefixFunctions(Store.ReadBoolean(KeyPrefixFunctions, PrefixFunctions()));
        SetPrecedence(Store.ReadBoolean(KeyPrecedence, Precedence()));
        // The low byte is cast to the enum's ordinal. For example, 4 gives poScreenCenter.
        FPosition = static_cast<TPosition>(Store.ReadInteger(KeyPosition, FPosition) & 0xFF);
        FStayOnTop = Store.ReadBoolean(KeyStayOnTop, FStayOnTop);
        SetOperatorSameLine(Store.ReadBoolean(KeyOperatorSameLine, OperatorSameLine()));
        SetBinaryPercent(Store.ReadBoolean(KeyBinaryPercent, BinaryPercent()));
        FDisplayFont = Store.ReadString(KeyDisplayFont, FDisplayFont);
    });
}

void TQorCalculator::SaveToStore()
{
    InStoreSection([this](TQorStoreCtrl& Store) {
        // The same eleven keys are written in the order LoadFromStore reads them.
        Store.WriteBoolean(KeyRadians, Radians());
        Store.WriteInteger(KeyDecimalPlaces, DecimalPlaces());
        Store.WriteBoolean(KeyUseMemory, FUseMemory);
        // Memory is written even when Use Memory is false, with 18 decimals so a later load gets
        // the value back as closely as the text form allows.
        Store.WriteExtended(KeyMemory, Memory(), MemoryDecimalPlaces);
        Store.WriteBoolean(KeyPrefixFunctions, PrefixFunctions());
        Store.WriteBoolean(KeyPrecedence, Precedence());
        // The enum is stored as its ordinal, the integer that LoadFromStore casts back.
        Store.WriteInteger(KeyPosition, FPosition);
        Store.WriteBoolean(KeyStayOnTop, FStayOnTop);
        Store.WriteBoolean(KeyOperatorSameLine, OperatorSameLine());
        Store.WriteBoolean(KeyBinaryPercent, BinaryPercent());
        Store.WriteString(KeyDisplayFont, FDisplayFont);
    });
}
