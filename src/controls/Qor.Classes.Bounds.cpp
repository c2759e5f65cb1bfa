/*
 * Checks an integer against a lower and upper bound, for the edit controls. InBounds compares the
 * value, lets OnBoundsError offer a replacement and checks it again, then forces the value to the
 * crossed bound and throws, as the settings ask. SetActive raises OnChange only on a real change.
 */
#include "Qor.Classes.Bounds.h"

#include "Qor.Formatters.Components.h"
#include "Qor.Formatters.Conversion.h"
#include "Qor.Platform.Exceptions.h"
#include "Qor.Resources.Math.h"

void TQorBaseBounds::SetActive(bool Value)
{
    if (FActive == Value)
        return;
    FActive = Value;
    if (FOnChange)
        FOnChange(this);
}

namespace {
// Whether a handler's replacement is a number the bounds can take: a signed integer of 8 to 32
// bits or an unsigned one of 8 or 16 bits.
bool ReadSmallInteger(const QVariant& Value, std::int32_t& Result)
{
    // Types outside this list, such as unsigned int or 64-bit integers, return false, so the
    // caller keeps its own value.
    switch (Value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::UShort:
        Result = Value.toInt();
        return true;
    default:
        return false;
    }
}
} // namespace

bool TQorIntegerBounds::InBounds(std::int32_t& Value)
{
    bool Ok = FLower <= Value && Value <= FUpper;
    if (!Ok && OnBoundsError()) {
        QVariant Variant(Value);
        OnBoundsError()(this, Variant);
        // A replacement of another type leaves Value as it was and Ok false.
        if (std::int32_t Replaced = 0; ReadSmallInteger(Variant, Replaced)) {
            Value = Replaced;
            Ok = FLower <= Value && Value <= FUpper;
        }
    }
    if (Ok)
        return true;

    // Above is taken before forcing. For example, with Lower 0, Upper 10 and Value -3, Above is
    // false, Value becomes 0, and the message names 0.
    const bool Above = Value > FUpper;
    if (ForceBounds())
        Value = Above ? FUpper : FLower;
    if (UseException()) {
        const std::int32_t Bound = Above ? FUpper : FLower;
        TQorFormatter* Fmt = Formatter();
        // The formatter writes the bound only while its integer settings are active.
        const QString BoundText = (Fmt != nullptr && Fmt->IntegerSettings()->Active())
                                      ? Fmt->IntToStr(Bound)
                                      : IntToText(Bound, false, false);
        throw EMathError(GetMathText(Above ? emtUpperBound : emtLowerBound) + BoundText);
    }
    return false;
}
