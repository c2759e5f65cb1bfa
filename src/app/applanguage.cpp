/*
 * Maps desktop language tags and hand-typed names to the library's languages. SplitTag breaks a
 * tag into language, script and territory; LanguageForParts matches those parts, with a flag that
 * lets a bare "pt" or "zh" count. LanguageForName tries the English names of the Names table first
 * and then a tag with that flag set, while tags from the desktop never set it. ChooseLanguage
 * prefers the hand-set name and otherwise takes the first covered UI language, then international
 * English.
 */
#include "applanguage.h"

#include <array>
#include <utility>

namespace {
struct TTagParts {
    QString Language;
    QString Script;
    QString Territory;
};

TTagParts SplitTag(const QString& Tag)
{
    // An encoding or modifier ("de_DE.UTF-8", "sr@latin") says nothing about the language.
    QString Plain = Tag.trimmed();
    // Cuts at the first '.' and then the first '@', so "sr_RS@latin" becomes "sr_RS", and "sr-RS"
    // once underscores are swapped.
    Plain.truncate(Plain.indexOf(QLatin1Char('.')) >= 0 ? Plain.indexOf(QLatin1Char('.'))
                                                        : Plain.size());
    Plain.truncate(Plain.indexOf(QLatin1Char('@')) >= 0 ? Plain.indexOf(QLatin1Char('@'))
                                                        : Plain.size());
    Plain.replace(QLatin1Char('_'), QLatin1Char('-'));
    const QStringList Parts = Plain.split(QLatin1Char('-'));
    TTagParts Result;
    Result.Language = Parts.value(0).toLower();
    // After the language, the first four-letter part is the script and the first two- or
    // three-letter part the territory; other parts are skipped. "zh-Hans-CN" gives "zh", "hans"
    // and "CN", cased to match the comparisons below.
    for (qsizetype I = 1; I < Parts.size(); ++I) {
        if (Parts[I].size() == 4 && Result.Script.isEmpty())
            Result.Script = Parts[I].toLower();
        else if ((Parts[I].size() == 2 || Parts[I].size() == 3) && Result.Territory.isEmpty())
            Result.Territory = Parts[I].toUpper();
    }
    return Result;
}

std::optional<TQorLanguage> LanguageForParts(const TTagParts& Tag, bool AnyPortugueseOrChinese)
{
    static const std::array<std::pair<const char*, TQorLanguage>, 12> ByCode{{
        {"cs", elCzech},
        {"da", elDanish},
        {"fi", elFinnish},
        {"fr", elFrench},
        {"de", elGerman},
        {"nb", elNorwegian},
        {"nn", elNorwegian},
        {"no", elNorwegian},
        {"pl", elPolish},
        {"ru", elRussian},
        {"es", elSpanish},
        {"sv", elSwedish},
    }};
    // Languages with a single library variant match on the code alone; Norwegian takes nb, nn and
    // no.
    for (const auto& [Code, Language] : ByCode)
        if (Tag.Language == QLatin1String(Code))
            return Language;
    if (Tag.Language == QLatin1String("en"))
        return Tag.Territory == QLatin1String("US") ? elEnglishUS : elEnglishInt;
    // "pt-PT" falls through to no language; a bare "pt" becomes Brazilian only when the flag is
    // set.
    if (Tag.Language == QLatin1String("pt") &&
        (Tag.Territory == QLatin1String("BR") ||
         (AnyPortugueseOrChinese && Tag.Territory.isEmpty())))
        return elBrazPort;
    if (Tag.Language == QLatin1String("zh")) {
        // "zh-Hans-TW" counts as simplified by its script, while "zh-TW" and "zh-Hant" do not; a
        // bare "zh" counts only with the flag.
        const bool Simplified =
            Tag.Script == QLatin1String("hans") ||
            (Tag.Script.isEmpty() &&
             (Tag.Territory == QLatin1String("CN") || Tag.Territory == QLatin1String("SG") ||
              (AnyPortugueseOrChinese && Tag.Territory.isEmpty())));
        if (Simplified)
            return elChineseSimplified;
    }
    // "C" and "POSIX" reach here, since their lowered language part matches no code.
    return std::nullopt;
}

struct TLanguageName {
    const char* Name;
    TQorLanguage Language;
};

// Both long and short English names are listed; the case-insensitive compare on simplified text
// lets " us  english " match "US English".
constexpr std::array<TLanguageName, 18> Names{{
    {"International English", elEnglishInt},
    {"English", elEnglishInt},
    {"US English", elEnglishUS},
    {"American English", elEnglishUS},
    {"Brazilian Portuguese", elBrazPort},
    {"Portuguese", elBrazPort},
    {"Simplified Chinese", elChineseSimplified},
    {"Chinese", elChineseSimplified},
    {"Czech", elCzech},
    {"Danish", elDanish},
    {"Finnish", elFinnish},
    {"French", elFrench},
    {"German", elGerman},
    {"Norwegian", elNorwegian},
    {"Polish", elPolish},
    {"Russian", elRussian},
    {"Spanish", elSpanish},
    {"Swedish", elSwedish},
}};
} // namespace

std::optional<TQorLanguage> LanguageForTag(const QString& Tag)
{
    return LanguageForParts(SplitTag(Tag), false);
}

std::optional<TQorLanguage> LanguageForName(const QString& Name)
{
    const QString Wanted = Name.simplified();
    if (Wanted.isEmpty())
        return std::nullopt;
    for (const TLanguageName& Entry : Names)
        if (Wanted.compare(QLatin1String(Entry.Name), Qt::CaseInsensitive) == 0)
            return Entry.Language;
    // A name that is no English name is read as a tag, and here a bare "pt" or "zh" names that
    // language.
    return LanguageForParts(SplitTag(Wanted), true);
}

TQorLanguage LanguageForUILanguages(const QStringList& UILanguages)
{
    // The list's order decides: the first tag that maps wins and later ones are not looked at.
    for (const QString& Tag : UILanguages)
        if (const std::optional<TQorLanguage> Language = LanguageForTag(Tag))
            return *Language;
    return elEnglishInt;
}

TQorLanguage ChooseLanguage(const QString& HandSet, const QStringList& UILanguages)
{
    // A blank or unknown hand-set name gives no language, so the desktop's languages decide.
    if (const std::optional<TQorLanguage> Language = LanguageForName(HandSet))
        return *Language;
    return LanguageForUILanguages(UILanguages);
}
