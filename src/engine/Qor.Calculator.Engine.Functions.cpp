// Function keys, their value slots and history lines, the sign change, and the angle modes.
#include "Qor.Calculator.Engine.h"
#include "Qor.Formatters.Conversion.h"
#include "Qor.Math.Checked.h"
#include "Qor.Math.Constants.h"
#include "Qor.Math.Routines.h"

#include <cmath>
#include <cstring>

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
// The radians-to-degrees factor; ConvertAngle uses it to turn a radian result from an arc function
// back into degrees.
constexpr Extended RadiansToDegreesFactor = ExtendedFromBits(0x4004, 0xE52EE0D31E0FBDC4);

} // namespace

// ---- Value slots ----

template <typename F> Extended TQorCalcEngine::ValueSlot(F&& Compute)
{
    // Compute runs before ClearToggles because every slot reads FInv and FHyp to choose its
    // variant. Clearing first would turn arcsin into sin.
    const Extended R = Compute();
    ClearToggles();
    return R;
}

// ToRadians true turns an angle given in the current mode into radians for a circular function.
// False turns a radian result from an arc function back into the mode. Example in degrees: 90
// times pi/180 gives about 1.5708. Radians mode falls to the default and returns X unchanged.
Extended TQorCalcEngine::ConvertAngle(Extended X, bool ToRadians) const
{
    switch (FAngleMode) {
    case amDegrees:
        return CheckedMul(X, ToRadians ? DegreesToRadiansFactor : RadiansToDegreesFactor);
    case amGradiants:
        // The grads helpers take a double, so X is first rounded to double and any extra Extended
        // precision is lost.
        return ToRadians ? GradsToRadians(RoundToDouble(X)) : RadiansToGrads(RoundToDouble(X));
    default:
        return X;
    }
}

// Picks one of a family's four functions from the toggles. The two hyperbolic choices take and
// return plain numbers, so only the circular and arc choices pass through ConvertAngle. Example in
// degrees, sin 30: 30 becomes 0.5236 radians, and the sine is 0.5.
Extended TQorCalcEngine::CircularValue(Extended X, const TCircularFamily& Family)
{
    return ValueSlot([&]() -> Extended {
        // Both toggles are tested first. Testing FInv alone first would send arsinh down the arc
        // path.
        if (FInv && FHyp)
            return Family.AreaHyperbolic(X);
        if (FInv)
            return ConvertAngle(Family.Arc(X), false);
        if (FHyp)
            return Family.Hyperbolic(X);
        return Family.Circular(ConvertAngle(X, true));
    });
}

// The four sine functions, in the same order as the four functions of the cosine and tangent
// families.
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
    // std::atan is defined for every real, so it needs no checked variant. The lambda calls the
    // overload for Extended.
    constexpr auto ArcTangent = [](Extended V) -> Extended { return std::atan(V); };
    return CircularValue(X, {TangentChecked, ArcTangent, HypTangent, AreaHypTangent});
}

Extended TQorCalcEngine::CalcLog(Extended X)
{
    // Inv gives 10 to the X, so 2 gives 100. Otherwise the result is the base-10 logarithm, so
    // 1000 gives 3.
    return ValueSlot(
        [&] { return FInv ? RaiseToPower(10, X) : LogBase10(X, QorMath::ZeroTolerance); });
}

Extended TQorCalcEngine::CalcLg2(Extended X)
{
    // Inv gives 2 to the X, so 3 gives 8. Otherwise the result is the base-2 logarithm, so 8 gives
    // 3.
    return ValueSlot([&] { return FInv ? TwoRaisedTo(X) : LogBase2(X, QorMath::ZeroTolerance); });
}

Extended TQorCalcEngine::CalcLn(Extended X)
{
    // Both use the checked routines, so an overflowing e to the X or a logarithm outside its
    // domain is reported rather than returned as a value.
    return ValueSlot([&] { return FInv ? CheckedExp(X) : CheckedLn(X); });
}

Extended TQorCalcEngine::CalcSqRoot(Extended X)
{
    return ValueSlot([&]() -> Extended {
        // Zero and positive inputs go straight to std::sqrt, so 2.25 gives 1.5.
        if (X >= 0)
            return std::sqrt(X);
        if (FIgnoreError)
            RaiseEngineError(emtSqRootNeg);
        return 0;
    });
}

Extended TQorCalcEngine::CalcSquare(Extended X)
{
    // This is the slot of code 'q'. The checked multiply reports an overflowing square.
    return ValueSlot([&] { return CheckedMul(X, X); });
}

Extended TQorCalcEngine::CalcAbs(Extended X)
{
    return ValueSlot([&] { return std::fabs(X); });
}

Extended TQorCalcEngine::CalcFloor(Extended X)
{
    // TolerantFloor returns a non-Extended type, so the result is cast back to Extended for the
    // operand stack.
    return ValueSlot([&] { return static_cast<Extended>(TolerantFloor(X)); });
}

Extended TQorCalcEngine::CalcCeiling(Extended X)
{
    return ValueSlot([&] { return static_cast<Extended>(TolerantCeiling(X)); });
}

Extended TQorCalcEngine::CalcSign(Extended X)
{
    // Negative zero compares equal to 0, so it gives 0 rather than -1.
    return ValueSlot([&]() -> Extended { return X == 0 ? 0 : (X > 0 ? 1 : -1); });
}

Extended TQorCalcEngine::CalcGamma(Extended X)
{
    // The gamma routines take a double, so X is rounded to double first.
    return ValueSlot([&] { return static_cast<Extended>(GammaFunction(RoundToDouble(X))); });
}

Extended TQorCalcEngine::CalcLnGamma(Extended X)
{
    return ValueSlot([&] { return static_cast<Extended>(LogGamma(RoundToDouble(X))); });
}

// ---- History lines of the families ----

void TQorCalcEngine::FunctionLine(TKeySlot Key)
{
    // KeyRow reads the toggles that are on now, so the line names the variant: sin with Inv on
    // writes the arcsin line. This must run before the value slot clears the toggles.
    AddHistoryText(GetName(KeyRow(Key).Line), false);
}

void TQorCalcEngine::PaperLog()
{
    // Each history slot passes its family's key as a member pointer. KeyRow then matches that
    // pointer against the Key column of the rows.
    FunctionLine(&TQorCalcEngine::DoLog);
}

void TQorCalcEngine::PaperLg2()
{
    FunctionLine(&TQorCalcEngine::DoLg2);
}

void TQorCalcEngine::PaperLn()
{
    FunctionLine(&TQorCalcEngine::DoLN);
}

void TQorCalcEngine::PaperSin()
{
    FunctionLine(&TQorCalcEngine::DoSin);
}

void TQorCalcEngine::PaperCos()
{
    FunctionLine(&TQorCalcEngine::DoCos);
}

void TQorCalcEngine::PaperTan()
{
    FunctionLine(&TQorCalcEngine::DoTan);
}

// ---- Function keys ----

bool TQorCalcEngine::TakeArgument(Extended& X)
{
    // A typed entry wins: it is parsed and written to the history.
    if (!FValue.isEmpty()) {
        X = ReadNumber(FValue);
        AddHistoryValue(X);
        return true;
    }
    // FOperandN is the index of the top operand, and -1 means the stack is empty. The top operand
    // is read but stays on the stack.
    if (FOperandN >= 0) {
        X = TopOperand();
        return true;
    }
    // X is left as the caller set it, and the caller decides what to push.
    return false;
}

void TQorCalcEngine::PushResult(Extended R)
{
    // Clearing the entry makes the next digit start a new number instead of extending the old one.
    FValue.clear();
    PushOperand(R);
    SetDisplayValue(FormatValue(R));
}

// The row comes from the key and the current toggles. In prefix mode the row's code waits on the
// operator stack, and ApplyTopOperator later applies it through ApplyFunctionCode. Otherwise the
// value is computed at once. Rows with a history slot write their line before computing, while the
// toggles still name the variant. The other rows write their line afterwards.
void TQorCalcEngine::FunctionKey(TKeySlot Key)
{
    const TFunctionRow& Row = KeyRow(Key);
    if (Row.Paper != nullptr) {
        // Family T.
        if (FPrefixFunctions) {
            // The toggles stay on: the pushed code stands for them, and the next digit clears
            // them.
            FValue.clear();
            // The code carries the toggle variant, so a later ApplyFunctionCode can set the
            // toggles again from the row.
            PushOperator(QChar(Row.Code));
            (this->*Row.Paper)();
            // Shows the operand the pushed code will later act on.
            ShowTopOperand();
        } else {
            Guarded([&] {
                Extended X = 0;
                // The history slot runs between TakeArgument and the value slot. The entry's value
                // line therefore comes first, and the function's line is written while the toggles
                // still select the row.
                const bool Has = TakeArgument(X);
                (this->*Row.Paper)();
                // With no entry and an empty stack, Has is false. The trigonometric rows still
                // compute from 0, so cos pushes 1. The logarithm rows push 0 instead of taking the
                // logarithm of 0.
                PushResult(Has || Row.ComputedWithoutArgument ? (this->*Row.Value)(X) : 0);
            });
        }
    } else if (FPrefixFunctions) {
        FValue.clear();
        PushOperator(QChar(Row.Code));
        AddHistoryText(GetName(Row.Line), false);
        // These rows carry no toggles, so nothing later reads them and they are cleared at once.
        ClearToggles();
        ShowTopOperand();
    } else {
        Guarded([&] {
            Extended X = 0;
            // The value slot clears the toggles after computing.
            PushResult(TakeArgument(X) ? (this->*Row.Value)(X) : 0);
        });
        // Also after an error: the line follows the error line.
        AddHistoryText(GetName(Row.Line), false);
    }
    // Records that no operator came last. InputOperator checks FLastCh against FOperatorStr to
    // decide whether a following '+' or '-' is a sign.
    FLastCh = u' ';
}

void TQorCalcEngine::DoSin()
{
    // Each key passes its own member pointer, which KeyRow uses to find the rows of its Key
    // column.
    FunctionKey(&TQorCalcEngine::DoSin);
}

void TQorCalcEngine::DoCos()
{
    FunctionKey(&TQorCalcEngine::DoCos);
}

void TQorCalcEngine::DoTan()
{
    FunctionKey(&TQorCalcEngine::DoTan);
}

void TQorCalcEngine::DoLog()
{
    FunctionKey(&TQorCalcEngine::DoLog);
}

void TQorCalcEngine::DoLN()
{
    FunctionKey(&TQorCalcEngine::DoLN);
}

void TQorCalcEngine::DoLg2()
{
    FunctionKey(&TQorCalcEngine::DoLg2);
}

void TQorCalcEngine::DoAbs()
{
    FunctionKey(&TQorCalcEngine::DoAbs);
}

void TQorCalcEngine::DoFloor()
{
    FunctionKey(&TQorCalcEngine::DoFloor);
}

void TQorCalcEngine::DoCeiling()
{
    FunctionKey(&TQorCalcEngine::DoCeiling);
}

void TQorCalcEngine::DoSign()
{
    FunctionKey(&TQorCalcEngine::DoSign);
}

void TQorCalcEngine::DoGamma()
{
    FunctionKey(&TQorCalcEngine::DoGamma);
}

void TQorCalcEngine::DoLnGamma()
{
    FunctionKey(&TQorCalcEngine::DoLnGamma);
}

void TQorCalcEngine::DoSqRoot()
{
    if (FPrefixFunctions) {
        FValue.clear();
        // With Inv the key is the square, a code of its own.
        const TFunctionRow* Row = FunctionRow(FInv ? u'q' : u'Q');
        PushOperator(QChar(Row->Code));
        AddHistoryText(GetName(Row->Line), false);
        ClearToggles();
        ShowTopOperand();
        FLastCh = u' ';
        return;
    }
    if (FInv) {
        // Clearing Inv before calling DoSquare matters. DoSquare sends Inv back to DoSqRoot, so
        // the two keys would call each other without end.
        ClearToggles();
        DoSquare();
        return;
    }
    // The line is also handed to Guarded, and it is appended below only when Guarded reports that
    // the body completed.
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
                // A negative top operand yields 0 and never reaches CalcSqRoot. With no entry and
                // an empty stack, R stays 0.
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
    // As in DoSqRoot, Inv is cleared first so that DoSqRoot does not bounce straight back here.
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
            // Unlike TakeArgument's callers, this drops the top operand, so the square replaces
            // it: 3 becomes 9.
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
            // Only a present, nonzero argument reaches the division, so 4 gives 0.25. Every other
            // case pushes 0.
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
        // With no argument, 0 is pushed without rounding.
        PushResult(TakeArgument(X) ? RoundToPlaces(X, Places) : 0);
    });
    QString Line = GetName(ectRoundPaper);
    // Zero places gives the bare line. For example, 2 places appends " 2" to it.
    if (Places != 0)
        Line += u' ' + IntToText(Places, false, false);
    AddHistoryText(Line, false);
    FLastCh = u' ';
}

void TQorCalcEngine::DoChangeSign()
{
    // With no entry, the top operand's negation is pushed as a new result, or 0 on an empty stack.
    // The entry text stays empty.
    if (FValue.isEmpty()) {
        const Extended R = FOperandN >= 0 ? -TopOperand() : 0;
        PushResult(R);
        AddHistoryText(QStringLiteral("+/-"), false);
        FLastCh = u' ';
        return;
    }
    // With an exponent, only its digits change sign: "1.5E3" becomes "1.5E-3", and "1.5E-3"
    // becomes "1.5E3".
    const qsizetype Mark = FValue.indexOf(u'E');
    if (Mark >= 0) {
        // Negated in 64 bits: the most negative exponent has no 32-bit negation.
        const std::int64_t Negated = -static_cast<std::int64_t>(TextToInt(FValue.mid(Mark + 1)));
        FValue.truncate(Mark + 1);
        // A zero exponent leaves a bare "-" after the E, so "2E0" becomes "2E-" and the next
        // digits form a negative exponent.
        FValue += Negated == 0 ? QStringLiteral("-") : QString::number(Negated);
    } else if (TextToFloat(FValue, EntrySettings()) == 0 &&
               !IsFloatTextOutOfRange(FValue, EntrySettings())) {
        // An entry worth zero, such as "0" or "0.00", becomes a lone "-" for the number still to
        // come. InputLeftBracket treats a lone "-" as negating a bracket. Text that reads as 0
        // only because it is out of range keeps its digits.
        FValue = QStringLiteral("-");
    } else if (FValue.front() == u'-') {
        FValue.remove(0, 1);
    } else {
        // Any other entry toggles a leading minus.
        FValue.prepend(u'-');
    }
    // Only the entry changes here; the operand stack is left untouched.
    SetDisplayValue(FValue);
    FLastCh = u' ';
}

// ---- The function codes ----

const std::vector<TQorCalcEngine::TFunctionRow>& TQorCalcEngine::FunctionRows()
{
    using E = TQorCalcEngine;
    // clang-format off
    static const std::vector<TFunctionRow> Rows = {
        // Code, toggles, key, value slot, history slot, line, computed without argument, keywords
        {u'S', "",   &E::DoSin,     &E::CalcSin,     &E::PaperSin, ectSinPaper,     true,  u"sin"},
        {u's', "i",  &E::DoSin,     &E::CalcSin,     &E::PaperSin, ectArcsinPaper,  true,  u"arcsin invsin"},
        {u'R', "h",  &E::DoSin,     &E::CalcSin,     &E::PaperSin, ectSinhPaper,    true,  u"sinh hypsin"},
        {u'r', "ih", &E::DoSin,     &E::CalcSin,     &E::PaperSin, ectArsinhPaper,  true,  u"arsinh invhypsin hypinvsin"},
        {u'C', "",   &E::DoCos,     &E::CalcCos,     &E::PaperCos, ectCosPaper,     true,  u"cos"},
        {u'c', "i",  &E::DoCos,     &E::CalcCos,     &E::PaperCos, ectArccosPaper,  true,  u"arccos invcos"},
        {u'D', "h",  &E::DoCos,     &E::CalcCos,     &E::PaperCos, ectCoshPaper,    true,  u"cosh hypcos"},
        {u'd', "ih", &E::DoCos,     &E::CalcCos,     &E::PaperCos, ectArcoshPaper,  true,  u"arcosh invhypcos hypinvcos"},
        {u'T', "",   &E::DoTan,     &E::CalcTan,     &E::PaperTan, ectTanPaper,     true,  u"tan"},
        {u't', "i",  &E::DoTan,     &E::CalcTan,     &E::PaperTan, ectArctanPaper,  true,  u"arctan invtan"},
        {u'U', "h",  &E::DoTan,     &E::CalcTan,     &E::PaperTan, ectTanhPaper,    true,  u"tanh hyptan"},
        {u'u', "hi", &E::DoTan,     &E::CalcTan,     &E::PaperTan, ectArtanhPaper,  true,  u"artanh invhyptan hypinvtan"},
        {u'L', "",   &E::DoLog,     &E::CalcLog,     &E::PaperLog, ectLogPaper,     false, u"log"},
        {u'l', "i",  &E::DoLog,     &E::CalcLog,     &E::PaperLog, ect10toXPaper,   false, nullptr},
        {u'N', "",   &E::DoLN,      &E::CalcLn,      &E::PaperLn,  ectLnPaper,      false, u"ln"},
        {u'n', "i",  &E::DoLN,      &E::CalcLn,      &E::PaperLn,  ectEtoXPaper,    false, nullptr},
        {u'W', "",   &E::DoLg2,     &E::CalcLg2,     &E::PaperLg2, ectLog2Paper,    false, u"lg2"},
        {u'w', "i",  &E::DoLg2,     &E::CalcLg2,     &E::PaperLg2, ectInvLog2Paper, false, nullptr},
        {u'Q', "",   &E::DoSqRoot,  &E::CalcSqRoot,  nullptr,      ectSqrtPaper,    false, u"sqrt"},
        // Pushed by the square root key with Inv; applied without setting a toggle.
        {u'q', "",   nullptr,       &E::CalcSquare,  nullptr,      ectSquarePaper,  false, nullptr},
        {u'a', "",   &E::DoAbs,     &E::CalcAbs,     nullptr,      ectAbsPaper,     false, u"abs"},
        {u'f', "",   &E::DoFloor,   &E::CalcFloor,   nullptr,      ectFloorPaper,   false, u"floor"},
        {u'i', "",   &E::DoCeiling, &E::CalcCeiling, nullptr,      ectCeilingPaper, false, u"ceil ceiling"},
        {u'g', "",   &E::DoSign,    &E::CalcSign,    nullptr,      ectSignPaper,    false, u"sgn sign"},
        {u'G', "",   &E::DoGamma,   &E::CalcGamma,   nullptr,      ectGammaPaper,   false, u"gamma"},
        {u'A', "",   &E::DoLnGamma, &E::CalcLnGamma, nullptr,      ectLnGammaPaper, false, u"lngamma"},
        // Keys an expression names that never wait on the operator stack.
        {u'E', "i",  &E::DoLN,           nullptr, nullptr, ectEtoXPaper,   false, u"exp"},
        {u'e', "",   &E::DoExp,          nullptr, nullptr, {},             false, u"e"},
        {u'P', "",   &E::InputPi,        nullptr, nullptr, {},             false, u"pi"},
        {u'Z', "",   &E::InputRandom,    nullptr, nullptr, {},             false, u"rnd"},
        {u'K', "",   &E::MemoryClear,    nullptr, nullptr, ectMemClrPaper, false, u"mc"},
        {u'k', "",   &E::MemoryRecall,   nullptr, nullptr, ectMemRecPaper, false, u"mr"},
        {u'M', "",   &E::MemoryAdd,      nullptr, nullptr, ectMemAddPaper, false, u"madd"},
        {u'm', "",   &E::MemorySubtract, nullptr, nullptr, ectMemSubPaper, false, u"msub"},
    };
    // clang-format on
    return Rows;
}

bool TQorCalcEngine::TFunctionRow::Inv() const
{
    // Membership only, so "hi" and "ih" both set Inv and Hyp. An empty Toggles string sets
    // neither.
    return std::strchr(Toggles, 'i') != nullptr;
}

bool TQorCalcEngine::TFunctionRow::Hyp() const
{
    return std::strchr(Toggles, 'h') != nullptr;
}

const TQorCalcEngine::TFunctionRow* TQorCalcEngine::FunctionRow(QChar Code)
{
    // Rows without a value slot are skipped, so the codes 'E', 'e', 'P', 'Z' and the memory codes
    // return nullptr.
    for (const TFunctionRow& Row : FunctionRows())
        if (Row.Code == Code.unicode() && Row.Value != nullptr)
            return &Row;
    return nullptr;
}

const TQorCalcEngine::TFunctionRow& TQorCalcEngine::KeyRow(TKeySlot Key) const
{
    // The variant with the most of the toggles that are on: Inv and Hyp on make sin arsinh, but
    // log only 10^x.
    const TFunctionRow* Best = nullptr;
    // Each toggle a row needs must be on, and the row needing the most of them wins. With both
    // toggles on, DoSin sees 'S' at 0, 's' and 'R' at 1 and 'r' at 2, so it picks 'r'. DoLog has
    // only 'L' at 0 and 'l' at 1, so it picks 'l'.
    int BestCount = -1;
    for (const TFunctionRow& Row : FunctionRows()) {
        // Skipping rows without a value slot keeps the 'E' row, whose key is DoLN, from ever being
        // chosen.
        if (Row.Key != Key || Row.Value == nullptr || (Row.Inv() && !FInv) || (Row.Hyp() && !FHyp))
            continue;
        const int Count = (Row.Inv() ? 1 : 0) + (Row.Hyp() ? 1 : 0);
        // Strictly greater: among rows of equal count, the first in the table stays.
        if (Count > BestCount) {
            Best = &Row;
            BestCount = Count;
        }
    }
    // Every key with a value row also has a row without toggles, which always qualifies and sets
    // Best.
    Q_ASSERT_X(Best != nullptr, "KeyRow", "a function key without a row");
    return *Best;
}

QString TQorCalcEngine::FunctionCodes()
{
    // Table order, value rows only: 'q' is included, while 'E', 'e', 'P', 'Z' and the memory codes
    // are not.
    QString Codes;
    for (const TFunctionRow& Row : FunctionRows())
        if (Row.Value != nullptr)
            Codes += QChar(Row.Code);
    return Codes;
}

const QHash<QString, QChar>& TQorCalcEngine::KeywordCodes()
{
    static const QHash<QString, QChar> Table = [] {
        // The times sign is an operator, not a row.
        QHash<QString, QChar> T{{QStringLiteral("x"), QChar(u'*')}};
        // Each space-separated word maps to its row's code. QHash::insert replaces, so a word
        // listed twice keeps the later row. Rows with null keywords add no word.
        for (const TFunctionRow& Row : FunctionRows())
            if (Row.Keywords != nullptr)
                for (const QString& Word :
                     QString::fromUtf16(Row.Keywords).split(u' ', Qt::SkipEmptyParts))
                    T.insert(Word, QChar(Row.Code));
        return T;
    }();
    return Table;
}

Extended TQorCalcEngine::ApplyFunctionCode(QChar Code, Extended X)
{
    const TFunctionRow* Row = FunctionRow(Code);
    if (Row == nullptr)
        RaiseEngineError(emtInvalidEquation);
    // The code stands for the toggles that were on when its key was pressed: set without an
    // event; the slot clears them again.
    FInv = FInv || Row->Inv();
    FHyp = FHyp || Row->Hyp();
    return (this->*Row->Value)(X);
}

// ---- Angle modes ----

void TQorCalcEngine::ToggleAngleMode()
{
    // Degrees go to radians. Radians go to grads when FEnableGrads is set, and otherwise back to
    // degrees. Grads always return to degrees.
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
    // The new mode is written to the history before observers hear of the change.
    AddHistoryText(GetAngleModeStr(), false);
    RaiseEvent(FOnAngleModeChange);
}

QString TQorCalcEngine::GetAngleModeStr()
{
    // Every mode other than radians and grads reads as degrees.
    switch (FAngleMode) {
    case amRadians:
        return GetName(ectRadAbbrev);
    case amGradiants:
        return GetName(ectGraAbbrev);
    default:
        return GetName(ectDegAbbrev);
    }
}
