/*
 * Serves the error messages of the numeric routines from one static row array through a single
 * shared table; RaiseMathError reads them through the one-argument GetMathText.
 */
#include "Qor.Resources.Math.h"

namespace {
// Rows by language; a language without a row for an identifier falls back to English.
constexpr TQorTextRow<TQorResMath> TableRows[] = {
#include "texts/math.cs.inc"
#include "texts/math.da.inc"
#include "texts/math.de.inc"
#include "texts/math.en.inc"
#include "texts/math.en_US.inc"
#include "texts/math.es.inc"
#include "texts/math.fi.inc"
#include "texts/math.fr.inc"
#include "texts/math.nb.inc"
#include "texts/math.pl.inc"
#include "texts/math.pt_BR.inc"
#include "texts/math.ru.inc"
#include "texts/math.sv.inc"
#include "texts/math.zh_CN.inc"
};
} // namespace

TQorMathStrings::TQorMathStrings() : TQorTextTable(Rows())
{
}

std::span<const TQorTextRow<TQorResMath>> TQorMathStrings::Rows()
{
    return TableRows;
}

TQorMathStrings& SharedMathStrings()
{
    static TQorMathStrings Instance;
    return Instance;
}

QString GetMathText(TQorLanguage Language, TQorResMath Id)
{
    // With no row in the asked language or in English, the handler sees an empty string, and
    // without a handler the empty string is returned.
    return SharedMathStrings().GetName(Language, Id);
}

QString GetMathText(TQorResMath Id)
{
    return SharedMathStrings().GetName(Id);
}
