/*
 * Throwing for a read of a null Nullable lives here, outside the template.
 */
#include "Qor.Nullable.h"

#include "Qor.Platform.Exceptions.h"
#include "Qor.Resources.Globals.h"

void RaiseNullableIsNull()
{
    throw Exception(GetGlobalText(egtFieldIsNull));
}
