// The program's language: the desktop session's UI languages, the hand-set "Language" key, and
// the exit key's hint in the chosen language.
#include "Qor.VCL.Buttons.h"
#include "Qor.VCL.Calculators.Standard.h"
#include "Qor.VCL.Calculators.h"
#include "Qor.VCL.StoreCtrls.h"
#include "QorTestSupport.h"
#include "applanguage.h"
#include "mimodm.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// One start-up case: the session's language tags, the optional hand-set key, and the language the
// program must choose.
struct TEnvironmentCase {
    const char* Name;
    QStringList UILanguages; // as QLocale::uiLanguages gives them for the session
    const char* HandSet;     // the settings' "Language" line, or null for none
    TQorLanguage Expected;
};
QOR_ROW_PRINTS_ITS_NAME(TEnvironmentCase)

QStringList Tags(std::initializer_list<const char*> List)
{
    QStringList Result;
    // An empty list gives an empty result, as the no_languages_at_all row needs.
    for (const char* Tag : List)
        Result << QString::fromLatin1(Tag);
    return Result;
}

// The lists are what Qt 6 makes of LANGUAGE, LC_ALL, LC_MESSAGES and LANG.
const TEnvironmentCase EnvironmentCases[] = {
    {"C_locale_is_international_English", Tags({"C"}), nullptr, elEnglishInt},
    {"no_languages_at_all", Tags({}), nullptr, elEnglishInt},
    {"LANGUAGE_de", Tags({"de", "de-Latn-DE", "de-DE"}), nullptr, elGerman},
    {"LANG_de_DE", Tags({"de-DE", "de-Latn-DE", "de"}), nullptr, elGerman},
    {"German_of_Austria", Tags({"de-AT", "de-Latn-AT", "de"}), nullptr, elGerman},
    {"LANGUAGE_zh_CN", Tags({"zh-CN", "zh-Hans-CN", "zh"}), nullptr, elChineseSimplified},
    {"LANGUAGE_zh_SG", Tags({"zh-SG", "zh-Hans-SG"}), nullptr, elChineseSimplified},
    {"traditional_Chinese_passes_to_the_next", Tags({"zh-TW", "zh-Hant-TW", "de", "de-DE"}),
     nullptr, elGerman},
    {"traditional_Chinese_alone_is_English", Tags({"zh-TW", "zh-Hant-TW"}), nullptr, elEnglishInt},
    {"Brazilian_Portuguese", Tags({"pt-BR", "pt-Latn-BR", "pt"}), nullptr, elBrazPort},
    {"Portuguese_of_Portugal_is_not_Brazilian", Tags({"pt-PT", "pt-Latn-PT", "fr"}), nullptr,
     elFrench},
    {"Norwegian_bokmal", Tags({"nb-NO", "nb-Latn-NO", "nb"}), nullptr, elNorwegian},
    {"Norwegian_nynorsk", Tags({"nn-NO", "nn"}), nullptr, elNorwegian},
    {"Norwegian_no", Tags({"no", "nb-Latn-NO"}), nullptr, elNorwegian},
    {"US_English", Tags({"en-US", "en-Latn-US", "en"}), nullptr, elEnglishUS},
    {"British_English_is_international", Tags({"en-GB", "en-Latn-GB", "de"}), nullptr,
     elEnglishInt},
    {"unknown_language_then_Czech", Tags({"tlh", "C", "cs", "cs-CZ"}), nullptr, elCzech},
    {"unknown_language_alone_is_English", Tags({"xx", "C"}), nullptr, elEnglishInt},
    {"each_covered_code_da", Tags({"da-DK"}), nullptr, elDanish},
    {"each_covered_code_fi", Tags({"fi-FI"}), nullptr, elFinnish},
    {"each_covered_code_fr", Tags({"fr-CA"}), nullptr, elFrench},
    {"each_covered_code_pl", Tags({"pl-PL"}), nullptr, elPolish},
    {"each_covered_code_ru", Tags({"ru-RU"}), nullptr, elRussian},
    {"each_covered_code_es", Tags({"es-MX"}), nullptr, elSpanish},
    {"each_covered_code_sv", Tags({"sv-SE"}), nullptr, elSwedish},
    {"locale_names_as_written_in_LANG", Tags({"de_DE.UTF-8", "sr@latin"}), nullptr, elGerman},
    {"codeset_cut_before_the_territory_is_read", Tags({"en_US.UTF-8"}), nullptr, elEnglishUS},
    {"hand_set_English_name_wins", Tags({"zh-CN", "zh-Hans-CN"}), "German", elGerman},
    {"hand_set_code_wins", Tags({"de-DE"}), "ru", elRussian},
    {"hand_set_code_with_territory", Tags({"C"}), "pt_BR", elBrazPort},
    {"hand_set_name_in_any_case_and_spaces", Tags({"C"}), "  simplified   CHINESE ",
     elChineseSimplified},
    {"hand_set_Chinese_code", Tags({"C"}), "zh", elChineseSimplified},
    {"hand_set_Portuguese_code", Tags({"C"}), "pt", elBrazPort},
    {"hand_set_English_over_German_desktop", Tags({"de-DE"}), "English", elEnglishInt},
    {"hand_set_US_English", Tags({"de-DE"}), "en_US", elEnglishUS},
    {"hand_set_Norwegian_nynorsk", Tags({"C"}), "nn", elNorwegian},
    {"hand_set_unknown_follows_the_desktop", Tags({"fr-FR"}), "Klingon", elFrench},
    {"hand_set_traditional_Chinese_follows_the_desktop", Tags({"de"}), "zh_TW", elGerman},
    {"hand_set_empty_follows_the_desktop", Tags({"sv"}), "", elSwedish},
};

// Each run gets one row of EnvironmentCases through GetParam.
class LanguageChoice : public testing::TestWithParam<TEnvironmentCase> {};

// The choice as the program makes it at start: from a settings file with or without the key.
TEST_P(LanguageChoice, FromTheSessionAndTheSettings)
{
    const TEnvironmentCase& Case = GetParam();
    QTemporaryDir Root;
    ASSERT_TRUE(Root.isValid());
    const QString Name = Root.filePath(QStringLiteral("ulvmimo.ini"));
    // A non-null HandSet adds its line, so "" writes "Language=" with no value, which the
    // hand_set_empty row expects to follow the desktop, there Swedish.
    QByteArray Text = "[Defaults]\nMemory=3\n";
    if (Case.HandSet != nullptr)
        Text += QByteArray("Language=") + Case.HandSet + "\n";
    {
        QFile File(Name);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Text);
    }
    TDM DM(nullptr);
    // Set before LoadLanguage so the key is read from this file.
    DM.QorStoreCtrl1->SetIniFile(Name);
    // The session's tags are passed in, so no environment variable has to change; with zh-TW,
    // zh-Hant-TW, de, de-DE the traditional Chinese tags are passed over and German is chosen.
    DM.LoadLanguage(Case.UILanguages);
    EXPECT_EQ(DM.QorCalculator1->Language(), Case.Expected);
    // The plain lookup agrees with the data module's.
    EXPECT_EQ(ChooseLanguage(Case.HandSet != nullptr ? QString::fromUtf8(Case.HandSet) : QString(),
                             Case.UILanguages),
              Case.Expected);
}

INSTANTIATE_TEST_SUITE_P(Environments, LanguageChoice, testing::ValuesIn(EnvironmentCases),
                         RowName());

// Reading the key leaves the library's default language alone and never writes the key.
TEST(LanguageChoice, KeyIsReadNeverWrittenAndTheLibraryDefaultStays)
{
    QTemporaryDir Root;
    ASSERT_TRUE(Root.isValid());
    // No file exists at this path before the data module saves.
    const QString Name = Root.filePath(QStringLiteral("ulvmimo.ini"));
    {
        TDM DM(nullptr);
        DM.QorStoreCtrl1->SetIniFile(Name);
        DM.LoadLanguage(Tags({"de-DE"}));
        EXPECT_EQ(DM.QorCalculator1->Language(), elGerman);
        // The chosen language is set on the calculator only; the library-wide DefaultLanguage
        // keeps international English.
        EXPECT_EQ(DefaultLanguage, elEnglishInt);
        DM.SaveAppSettings();
        // ASSERT so that a failed save stops the test before the file is read.
        ASSERT_EQ(DM.SaveSettingsFile(), QString());
    }
    // Read after the block, once the data module is destroyed.
    QFile File(Name);
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    const QByteArray Saved = File.readAll();
    // "Memory=" shows the file was written, so the absent key is not just an unsaved file.
    EXPECT_TRUE(Saved.contains("Memory=")) << Saved.constData();
    EXPECT_FALSE(Saved.contains("Language")) << Saved.constData();
}

// A key that names no language is said on standard error.
TEST(LanguageChoice, UnknownHandSetLanguageIsReported)
{
    QTemporaryDir Root;
    ASSERT_TRUE(Root.isValid());
    const QString Name = Root.filePath(QStringLiteral("ulvmimo.ini"));
    {
        QFile File(Name);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write("[Defaults]\nLanguage=Klingon\n");
    }
    TDM DM(nullptr);
    DM.QorStoreCtrl1->SetIniFile(Name);
    // Only what LoadLanguage prints is captured.
    testing::internal::CaptureStderr();
    DM.LoadLanguage(Tags({"C"}));
    const std::string Said = testing::internal::GetCapturedStderr();
    // The message quotes the key's line as the file has it.
    EXPECT_NE(Said.find("Language=Klingon"), std::string::npos) << Said;
    // With only "C" in the session, the unknown key falls back to international English.
    EXPECT_EQ(DM.QorCalculator1->Language(), elEnglishInt);
}

// The start handler's title and short "Exit" are English; another language keeps the dialog's
// caption and exit hint.
struct THintCase {
    const char* Name;
    TQorLanguage Language;
    // Hint and Title are UTF-16 literals, turned into QStrings with QString::fromUtf16.
    const char16_t* Hint;
    const char16_t* Title;
};
QOR_ROW_PRINTS_ITS_NAME(THintCase)

const THintCase HintCases[] = {
    {"international_English", elEnglishInt, u"Exit", u"UlvMimo v9.0"},
    {"US_English", elEnglishUS, u"Exit", u"UlvMimo v9.0"},
    {"German", elGerman, u"Beenden und Ergebnis übernehmen", u"Rechner"},
    {"simplified_Chinese", elChineseSimplified, u"退出并传送结果", u"计算器"},
};

class ExitHint : public testing::TestWithParam<THintCase> {};

TEST_P(ExitHint, OfTheStartHandlerInTheProgramsLanguage)
{
    const THintCase& Case = GetParam();
    TDM DM(nullptr);
    DM.QorCalculator1->SetLanguage(Case.Language);
    TQorCalcForm Form(nullptr);
    // As the calculator component leaves the dialog before the start handler runs.
    Form.CalcEngine->SetLanguage(Case.Language);
    TQorCalcForm* Dialog = &Form;
    // The handler is called directly with the form, not through the calculator.
    DM.QorCalculator1->OnStartCalculator()(DM.QorCalculator1, Dialog);
    EXPECT_EQ(Form.ExitBtn->toolTip(), QString::fromUtf16(Case.Hint));
    // The same hint is also the exit button's accessible description.
    EXPECT_EQ(Form.ExitBtn->accessibleDescription(), QString::fromUtf16(Case.Hint));
    // The English rows get the handler's "UlvMimo v9.0"; German keeps the dialog's own "Rechner".
    EXPECT_EQ(Form.windowTitle(), QString::fromUtf16(Case.Title));
    EXPECT_TRUE(Form.CancelBtn->isHidden());
}

INSTANTIATE_TEST_SUITE_P(Languages, ExitHint, testing::ValuesIn(HintCases), RowName());

} // namespace
