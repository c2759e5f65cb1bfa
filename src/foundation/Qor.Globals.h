// Library-wide language selection.
#pragma once

#include "Qor.Export.h"

#include <cstdint>
#include <functional>

class TObject;

enum TQorLanguage : std::uint8_t {
    elEnglishInt, // International English: the fallback language of every table
    elEnglishUS,
    elBrazPort,
    elChineseSimplified,
    elCzech,
    elDanish,
    elFinnish,
    elFrench,
    elGerman,
    elNorwegian,
    elPolish,
    elRussian,
    elSpanish,
    elSwedish,
    elUSER // no table has rows for it: only an OnGetName handler gives it texts of its own
};

inline constexpr int QorLanguageCount = elUSER + 1;

// The language a component starts in and a lookup without a language uses.
inline QOR_EXPORT TQorLanguage DefaultLanguage = elEnglishInt;

// Raised with the sender and, by reference, the language; a handler may change it.
using TQorLanguageChangeEvent = std::function<void(TObject* Sender, TQorLanguage& Language)>;
