// The language the program speaks: the desktop session's, or the one pinned in the settings.
#pragma once

#include "Qor.Globals.h"

#include <QString>
#include <QStringList>

#include <optional>

// The library's language for a language tag as the desktop gives it ("de", "de-DE", "pt-BR",
// "zh-Hans-CN", "nb_NO"), if one of its languages covers it: Brazilian Portuguese only for
// Brazil, simplified Chinese only for the Hans script or China and Singapore, any English other
// than US English as international English. "C" and "POSIX" name no language.
std::optional<TQorLanguage> LanguageForTag(const QString& Tag);

// The language a user names by hand: a tag as above, or the language's English name ("German",
// "Brazilian Portuguese", "Chinese"), in any case and with spaces around; "pt" and "zh" name the
// library's only Portuguese and Chinese here.
std::optional<TQorLanguage> LanguageForName(const QString& Name);

// The first of the user's UI languages (most wanted first, as QLocale::uiLanguages gives them)
// that the library covers; international English when none is.
TQorLanguage LanguageForUILanguages(const QStringList& UILanguages);

// The program's language: the hand-set one when it names a language, else the desktop's.
TQorLanguage ChooseLanguage(const QString& HandSet, const QStringList& UILanguages);
