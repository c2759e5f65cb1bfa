#include "Qor.Resources.Calculator.h"

namespace {
// Rows by language; a language without a row for an identifier falls back to English.
constexpr TQorTextRow<TQorResCalc> TableRows[] = {
#include "texts/calculator.cs.inc"
#include "texts/calculator.da.inc"
#include "texts/calculator.de.inc"
#include "texts/calculator.en.inc"
#include "texts/calculator.en_US.inc"
#include "texts/calculator.es.inc"
#include "texts/calculator.fi.inc"
#include "texts/calculator.fr.inc"
#include "texts/calculator.nb.inc"
#include "texts/calculator.pl.inc"
#include "texts/calculator.pt_BR.inc"
#include "texts/calculator.ru.inc"
#include "texts/calculator.sv.inc"
#include "texts/calculator.zh_CN.inc"
};
} // namespace

TQorCalculatorStrings::TQorCalculatorStrings() : TQorTextTable(Rows())
{
}

std::span<const TQorTextRow<TQorResCalc>> TQorCalculatorStrings::Rows()
{
    return TableRows;
}
