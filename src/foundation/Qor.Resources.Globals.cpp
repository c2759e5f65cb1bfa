/*
 * Serves the global words and messages of every language from one static row array through a
 * single shared table, whose GetName tries the asked language, then English, then lets an
 * OnGetName handler change the text.
 */
#include "Qor.Resources.Globals.h"

namespace {
// Rows by language; a language without a row for an identifier falls back to English.
constexpr TQorTextRow<TQorResGlobal> TableRows[] = {
#include "texts/global.cs.inc"
#include "texts/global.da.inc"
#include "texts/global.de.inc"
#include "texts/global.en.inc"
#include "texts/global.en_US.inc"
#include "texts/global.es.inc"
#include "texts/global.fi.inc"
#include "texts/global.fr.inc"
#include "texts/global.nb.inc"
#include "texts/global.pl.inc"
#include "texts/global.pt_BR.inc"
#include "texts/global.ru.inc"
#include "texts/global.sv.inc"
#include "texts/global.zh_CN.inc"
};
} // namespace

TQorGlobalStrings::TQorGlobalStrings() : TQorTextTable(Rows())
{
}

std::span<const TQorTextRow<TQorResGlobal>> TQorGlobalStrings::Rows()
{
    return TableRows;
}

TQorGlobalStrings& SharedGlobalStrings()
{
    // Filled from all rows on the first call; a handler set on it through SharedGlobalStrings
    // applies to every later GetGlobalText.
    static TQorGlobalStrings Instance;
    return Instance;
}

QString GetGlobalText(TQorLanguage Language, TQorResGlobal Id)
{
    return SharedGlobalStrings().GetName(Language, Id);
}

QString GetGlobalText(TQorResGlobal Id)
{
    return SharedGlobalStrings().GetName(Id);
}
