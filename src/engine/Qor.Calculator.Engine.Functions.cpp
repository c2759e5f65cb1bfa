// Function keys, their value slots and history lines, the sign change, and the angle modes.
#include "Qor.Calculator.Engine.h"

#include "Qor.Formatters.Conversion.h"
#include "Qor.Math.Checked.h"
#include "Qor.Math.Constants.h"
#include "Qor.Math.Routines.h"

#include <cmath>

namespace {

using QorMath::CheckedCos;
using QorMath::CheckedDiv;
using QorMath::CheckedExp;
using QorMath::CheckedLn;
using QorMath::CheckedMul;
using QorMath::CheckedSin;
using QorMath::ExtendedFromBits;
using QorMath::RoundToDouble;

// pi/180 and 180/pi by their bits, so that degrees convert alike in every build.
constexpr Extended DegreesToRadiansFactor = ExtendedFromBits(0x3FF9, 0x8EFA351294E9C8AE);
constexpr Extended RadiansToDegreesFactor = ExtendedFromBits(0x4004, 0xE52EE0D31E0FBDC4);

// Values below it count as 0 for the logarithms.
constexpr Extended LogZeroTolerance = 5E-3240L;

// The family T keys: their codes for no toggle, Inv, Hyp and both.
constexpr char SinCodes[] = "SsRr";
constexpr char CosCodes[] = "CcDd";
constexpr char TanCodes[] = "TtUu";
// Hyp does not matter for the logarithms.
constexpr char LogCodes[] = "LlLl";
constexpr char LnCodes[] = "NnNn";
constexpr char Lg2Codes[] = "WwWw";

} // namespace

// ---- Value slots ----

template <typename F> Extended TQorCalcEngine::ValueSlot(F&& Compute)
{
    const Extended R = Compute();
    ClearToggles();
    return R;
}

Extended TQorCalcEngine::ToRadians(Extended X) const
{
    switch (FAngleMode) {
    case amDegrees:
        return CheckedMul(X, DegreesToRadiansFactor);
    case amGradiants:
        return GradsToRadians(RoundToDouble(X));
    default:
        return X;
    }
}

Extended TQorCalcEngine::FromRadians(Extended X) const
{
    switch (FAngleMode) {
    case amDegrees:
        return CheckedMul(X, RadiansToDegreesFactor);
    case amGradiants:
        return RadiansToGrads(RoundToDouble(X));
    default:
        return X;
    }
}

Extended TQorCalcEngine::CircularValue(Extended X, const TCircularFamily& Family)
{
    return ValueSlot([&]() -> Extended {
        if (FInv && FHyp)
            return Family.AreaHyperbolic(X);
        if (FInv)
            return FromRadians(Family.Arc(X));
        if (FHyp)
            return Family.Hyperbolic(X);
        return Family.Circular(ToRadians(X));
    });
}

Extended TQorCalcEngine::CalcSin(Extended X)
{
    return CircularValue(X, {CheckedSin, ArcSineChecked, HypSine, AreaHypSine});
}

Extended TQorCalcEngine::CalcCos(Extended X)
{
    return CircularValue(X, {CheckedCos, ArcCosineChecked, HypCosine, AreaHypCosine});
}

Extended TQorCalcEngine::CalcTan(Extended X)
{
    constexpr auto ArcTangent = [](Extended V) -> Extended { return std::atan(V); };
    return CircularValue(X, {TangentChecked, ArcTangent, HypTangent, AreaHypTangent});
}

Extended TQorCalcEngine::CalcLog(Extended X)
{
    return ValueSlot([&] { return FInv ? RaiseToPower(10, X) : LogBase10(X, LogZeroTolerance); });
}

Extended TQorCalcEngine::CalcLg2(Extended X)
{
    return ValueSlot([&] { return FInv ? TwoRaisedTo(X) : LogBase2(X, LogZeroTolerance); });
}

Extended TQorCalcEngine::CalcLn(Extended X)
{
    return ValueSlot([&] { return FInv ? CheckedExp(X) : CheckedLn(X); });
}

Extended TQorCalcEngine::CalcSqRoot(Extended X)
{
    return ValueSlot([&]() -> Extended {
        if (X >= 0)
            return std::sqrt(X);
        if (FIgnoreError)
            RaiseEngineError(emtSqRootNeg);
        return 0;
    });
}

Extended TQorCalcEngine::CalcSquare(Extended X)
{
    return ValueSlot([&] { return CheckedMul(X, X); });
}

Extended TQorCalcEngine::CalcAbs(Extended X)
{
    return ValueSlot([&] { return std::fabs(X); });
}

Extended TQorCalcEngine::CalcFloor(Extended X)
{
    return ValueSlot([&] { return static_cast<Extended>(TolerantFloor(X)); });
}

Extended TQorCalcEngine::CalcCeiling(Extended X)
{
    return ValueSlot([&] { return static_cast<Extended>(TolerantCeiling(X)); });
}

Extended TQorCalcEngine::CalcSign(Extended X)
{
    return ValueSlot([&]() -> Extended { return X == 0 ? 0 : (X > 0 ? 1 : -1); });
}

Extended TQorCalcEngine::CalcGamma(Extended X)
{
    return ValueSlot([&] { return static_cast<Extended>(GammaFunction(RoundToDouble(X))); });
}

Extended TQorCalcEngine::CalcLnGamma(Extended X)
{
    return ValueSlot([&] { return static_cast<Extended>(LogGamma(RoundToDouble(X))); });
}

// ---- History lines of the families ----

void TQorCalcEngine::PaperLog()
{
    AddHistoryText(GetName(FInv ? ect10toXPaper : ectLogPaper), false);
}

void TQorCalcEngine::PaperLg2()
{
    AddHistoryText(GetName(FInv ? ectInvLog2Paper : ectLog2Paper), false);
}

void TQorCalcEngine::PaperLn()
{
    AddHistoryText(GetName(FInv ? ectEtoXPaper : ectLnPaper), false);
}

void TQorCalcEngine::PaperSin()
{
    const TQorResCalc Lines[] = {ectSinPaper, ectArcsinPaper, ectSinhPaper, ectArsinhPaper};
    AddHistoryText(GetName(Lines[ToggleIndex()]), false);
}

void TQorCalcEngine::PaperCos()
{
    const TQorResCalc Lines[] = {ectCosPaper, ectArccosPaper, ectCoshPaper, ectArcoshPaper};
    AddHistoryText(GetName(Lines[ToggleIndex()]), false);
}

void TQorCalcEngine::PaperTan()
{
    const TQorResCalc Lines[] = {ectTanPaper, ectArctanPaper, ectTanhPaper, ectArtanhPaper};
    AddHistoryText(GetName(Lines[ToggleIndex()]), false);
}

// ---- Function keys ----

QChar TQorCalcEngine::ToggledCode(const char (&Codes)[5]) const
{
    return QChar::fromLatin1(Codes[ToggleIndex()]);
}

bool TQorCalcEngine::TakeArgument(Extended& X)
{
    if (!FValue.isEmpty()) {
        X = ReadNumber(FValue);
        AddHistoryValue(X);
        return true;
    }
    if (FOperandN >= 0) {
        X = TopOperand();
        return true;
    }
    return false;
}

void TQorCalcEngine::PushResult(Extended R)
{
    FValue.clear();
    PushOperand(R);
    SetDisplayValue(FormatValue(R));
}

void TQorCalcEngine::FunctionKey(QChar Code, TPaperSlot Paper, TValueSlot Value,
                                 bool ZeroWithoutArgument)
{
    if (FPrefixFunctions) {
        // The toggles stay on: the pushed code stands for them, and the next digit clears them.
        FValue.clear();
        PushOperator(Code);
        (this->*Paper)();
        ShowTopOperand();
    } else {
        Guarded([&] {
            Extended X = 0;
            const bool Has = TakeArgument(X);
            (this->*Paper)();
            // The circular functions take a missing argument as 0 (so cos shows 1); the
            // logarithms give 0 without computing.
            PushResult(Has || !ZeroWithoutArgument ? (this->*Value)(X) : 0);
        });
    }
    FLastCh = u' ';
}

void TQorCalcEngine::FunctionKey(QChar Code, TQorResCalc Line, TValueSlot Value)
{
    if (FPrefixFunctions) {
        FValue.clear();
        PushOperator(Code);
        AddHistoryText(GetName(Line), false);
        ClearToggles();
        ShowTopOperand();
    } else {
        Guarded([&] {
            Extended X = 0;
            PushResult(TakeArgument(X) ? (this->*Value)(X) : 0);
        });
        // Also after an error: the line follows the error line.
        AddHistoryText(GetName(Line), false);
    }
    FLastCh = u' ';
}

void TQorCalcEngine::DoSin()
{
    FunctionKey(ToggledCode(SinCodes), &TQorCalcEngine::PaperSin, &TQorCalcEngine::CalcSin, false);
}

void TQorCalcEngine::DoCos()
{
    FunctionKey(ToggledCode(CosCodes), &TQorCalcEngine::PaperCos, &TQorCalcEngine::CalcCos, false);
}

void TQorCalcEngine::DoTan()
{
    FunctionKey(ToggledCode(TanCodes), &TQorCalcEngine::PaperTan, &TQorCalcEngine::CalcTan, false);
}

void TQorCalcEngine::DoLog()
{
    FunctionKey(ToggledCode(LogCodes), &TQorCalcEngine::PaperLog, &TQorCalcEngine::CalcLog, true);
}

void TQorCalcEngine::DoLN()
{
    FunctionKey(ToggledCode(LnCodes), &TQorCalcEngine::PaperLn, &TQorCalcEngine::CalcLn, true);
}

void TQorCalcEngine::DoLg2()
{
    FunctionKey(ToggledCode(Lg2Codes), &TQorCalcEngine::PaperLg2, &TQorCalcEngine::CalcLg2, true);
}

void TQorCalcEngine::DoAbs()
{
    FunctionKey(u'a', ectAbsPaper, &TQorCalcEngine::CalcAbs);
}

void TQorCalcEngine::DoFloor()
{
    FunctionKey(u'f', ectFloorPaper, &TQorCalcEngine::CalcFloor);
}

void TQorCalcEngine::DoCeiling()
{
    FunctionKey(u'i', ectCeilingPaper, &TQorCalcEngine::CalcCeiling);
}

void TQorCalcEngine::DoSign()
{
    FunctionKey(u'g', ectSignPaper, &TQorCalcEngine::CalcSign);
}

void TQorCalcEngine::DoGamma()
{
    FunctionKey(u'G', ectGammaPaper, &TQorCalcEngine::CalcGamma);
}

void TQorCalcEngine::DoLnGamma()
{
    FunctionKey(u'A', ectLnGammaPaper, &TQorCalcEngine::CalcLnGamma);
}

void TQorCalcEngine::DoSqRoot()
{
    if (FPrefixFunctions) {
        FValue.clear();
        PushOperator(FInv ? u'q' : u'Q');
        AddHistoryText(GetName(FInv ? ectSquarePaper : ectSqrtPaper), false);
        ClearToggles();
        ShowTopOperand();
        FLastCh = u' ';
        return;
    }
    if (FInv) {
        ClearToggles();
        DoSquare();
        return;
    }
    const QString Line = GetName(ectSqrtPaper);
    const bool Done = Guarded(
        [&] {
            Extended R = 0;
            if (!FValue.isEmpty()) {
                const Extended X = ReadNumber(FValue);
                AddHistoryValue(X);
                R = CalcSqRoot(X);
            } else if (FOperandN >= 0) {
                if (TopOperand() < 0 && FIgnoreError)
                    RaiseEngineError(emtSqRootNeg);
                R = TopOperand() < 0 ? 0 : CalcSqRoot(TopOperand());
            }
            PushResult(R);
        },
        Line);
    if (Done)
        AddHistoryText(Line, false);
    FLastCh = u' ';
}

void TQorCalcEngine::DoSquare()
{
    if (FInv) {
        ClearToggles();
        DoSqRoot();
        FLastCh = u' ';
        return;
    }
    // Unlike the value slots, this leaves the Hyp toggle as it is.
    Guarded([&] {
        Extended R = 0;
        if (!FValue.isEmpty()) {
            const Extended X = ReadNumber(FValue);
            AddHistoryValue(X);
            R = CheckedMul(X, X);
        } else if (FOperandN >= 0) {
            R = CheckedMul(TopOperand(), TopOperand());
            DropOperand();
        }
        PushResult(R);
    });
    AddHistoryText(GetName(ectSquarePaper), false);
    FLastCh = u' ';
}

void TQorCalcEngine::DoInvert()
{
    ClearToggles();
    Guarded([&] {
        Extended X = 0;
        const bool Has = TakeArgument(X);
        Extended R = 0;
        if (!Has || X == 0) {
            if (FIgnoreError)
                RaiseEngineError(emtDivideByZero);
        } else {
            R = CheckedDiv(Extended(1), X);
        }
        PushResult(R);
    });
    AddHistoryText(GetName(ectInvertPaper), false);
    FLastCh = u' ';
}

void TQorCalcEngine::DoRound(std::int32_t Places)
{
    ClearToggles();
    Guarded([&] {
        Extended X = 0;
        PushResult(TakeArgument(X) ? RoundToPlaces(X, Places) : 0);
    });
    QString Line = GetName(ectRoundPaper);
    if (Places != 0)
        Line += u' ' + IntToText(Places, false, false);
    AddHistoryText(Line, false);
    FLastCh = u' ';
}

void TQorCalcEngine::DoChangeSign()
{
    if (FValue.isEmpty()) {
        const Extended R = FOperandN >= 0 ? -TopOperand() : 0;
        PushResult(R);
        AddHistoryText(QStringLiteral("+/-"), false);
        FLastCh = u' ';
        return;
    }
    const qsizetype Mark = FValue.indexOf(u'E');
    if (Mark >= 0) {
        // Negated in 64 bits: the most negative exponent has no 32-bit negation.
        const std::int64_t Negated = -static_cast<std::int64_t>(TextToInt(FValue.mid(Mark + 1)));
        FValue.truncate(Mark + 1);
        FValue += Negated == 0 ? QStringLiteral("-") : QString::number(Negated);
    } else if (TextToFloat(FValue, EntrySettings()) == 0 &&
               !IsFloatTextOutOfRange(FValue, EntrySettings())) {
        FValue = QStringLiteral("-");
    } else if (FValue.front() == u'-') {
        FValue.remove(0, 1);
    } else {
        FValue.prepend(u'-');
    }
    SetDisplayValue(FValue);
    FLastCh = u' ';
}

// ---- Applying a waiting function ----

Extended TQorCalcEngine::ApplyFunctionCode(QChar Code, Extended X)
{
    // Each code stands for the toggles that were on when its key was pressed.
    struct TWaitingFunction {
        char16_t Code;
        bool Inv;
        bool Hyp;
        TValueSlot Slot;
    };
    static const TWaitingFunction Functions[] = {
        {u'S', false, false, &TQorCalcEngine::CalcSin},
        {u's', true, false, &TQorCalcEngine::CalcSin},
        {u'R', false, true, &TQorCalcEngine::CalcSin},
        {u'r', true, true, &TQorCalcEngine::CalcSin},
        {u'C', false, false, &TQorCalcEngine::CalcCos},
        {u'c', true, false, &TQorCalcEngine::CalcCos},
        {u'D', false, true, &TQorCalcEngine::CalcCos},
        {u'd', true, true, &TQorCalcEngine::CalcCos},
        {u'T', false, false, &TQorCalcEngine::CalcTan},
        {u't', true, false, &TQorCalcEngine::CalcTan},
        {u'U', false, true, &TQorCalcEngine::CalcTan},
        {u'u', true, true, &TQorCalcEngine::CalcTan},
        {u'L', false, false, &TQorCalcEngine::CalcLog},
        {u'l', true, false, &TQorCalcEngine::CalcLog},
        {u'N', false, false, &TQorCalcEngine::CalcLn},
        {u'n', true, false, &TQorCalcEngine::CalcLn},
        {u'W', false, false, &TQorCalcEngine::CalcLg2},
        {u'w', true, false, &TQorCalcEngine::CalcLg2},
        {u'Q', false, false, &TQorCalcEngine::CalcSqRoot},
        {u'q', false, false, &TQorCalcEngine::CalcSquare},
        {u'a', false, false, &TQorCalcEngine::CalcAbs},
        {u'f', false, false, &TQorCalcEngine::CalcFloor},
        {u'i', false, false, &TQorCalcEngine::CalcCeiling},
        {u'g', false, false, &TQorCalcEngine::CalcSign},
        {u'G', false, false, &TQorCalcEngine::CalcGamma},
        {u'A', false, false, &TQorCalcEngine::CalcLnGamma},
    };
    for (const TWaitingFunction& F : Functions) {
        if (F.Code != Code.unicode())
            continue;
        // Set without an event; the slot clears them again.
        FInv = FInv || F.Inv;
        FHyp = FHyp || F.Hyp;
        return (this->*F.Slot)(X);
    }
    RaiseEngineError(emtInvalidEquation);
}

// ---- Angle modes ----

void TQorCalcEngine::ToggleAngleMode()
{
    switch (FAngleMode) {
    case amDegrees:
        FAngleMode = amRadians;
        break;
    case amRadians:
        FAngleMode = FEnableGrads ? amGradiants : amDegrees;
        break;
    default:
        FAngleMode = amDegrees;
        break;
    }
    AddHistoryText(GetAngleModeStr(), false);
    RaiseEvent(FOnAngleModeChange);
}

QString TQorCalcEngine::GetAngleModeStr()
{
    switch (FAngleMode) {
    case amRadians:
        return GetName(ectRadAbbrev);
    case amGradiants:
        return GetName(ectGraAbbrev);
    default:
        return GetName(ectDegAbbrev);
    }
}
