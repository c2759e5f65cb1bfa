// INI files: hand-written files read and rewritten without losing anything, names the format
// cannot hold refused, and saves that fail leaving the previous file whole.
#include "Qor.System.IniFiles.h"
#include "QorTestSupport.h"
#include "StorageTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Bytes of a literal, NULs included.
template <size_t N> QByteArray Bytes(const char (&Text)[N])
{
    // N counts the literal's terminating NUL, so N - 1 keeps every byte before it, embedded NULs
    // included; building the array from the pointer alone would stop at the first NUL.
    // Bytes("a\0b") has N = 4 and yields the three bytes a, NUL, b.
    return QByteArray(Text, N - 1);
}

QByteArray LongLine()
{
    // Five bytes of name and equals sign, 200000 bytes of value and one line end make a
    // 200006-byte line, far longer than any other line in these files.
    return "Long=" + QByteArray(200000, 'x') + "\n";
}

// Files as people and other programs leave them; each must come back byte for byte.
const struct {
    const char* Name;
    // Raw bytes of the file: the rows hold CR LF and lone CR endings, a byte-order mark, Latin-1
    // bytes, control bytes and NULs, lines that are not entries, and keys outside any section.
    QByteArray Text;
} KeptFiles[] = {
    {"Plain", "[Defaults]\nTrim Trailing Zeroes=1\nDecimal Places=4\n"},
    {"HandLaidOut", "; UlvMimo settings\n\n[Defaults]\n  Trim Trailing Zeroes = 1 \n\n\n"
                    "; memory register\n\tMemory=0\n[ Other ]  ; more\nKey=Value\n# hash\n"
                    "; last words\n\n"},
    {"Crlf", "; c\r\n[Defaults]\r\nA=1\r\n\r\n[B]\r\nC = 2\r\n; end\r\n"},
    {"Bom", "\xEF\xBB\xBF[Defaults]\nA=\xC3\xA4\n"},
    {"KeysBeforeAnySection", "Loose=1\n; note\n[Defaults]\nA=1\n"},
    {"DuplicateKeys", "[A]\nk=1\nK=2\nk = 3\n"},
    {"NotEntries", "[A]\njust words\n=no name\n[unclosed\n[]\n[ ]\nk=1\n<<<\n"},
    {"Binary", Bytes("[A]\nk=1\n\x00\x01\x02\xFF\xFE=\x00x\r\rq\n%00%\n\x01;x\n[\x01]\nj=2\n")},
    {"NulInsideEntry", Bytes("[A]\nk=a\x00"
                             "b\nj=2\n")},
    {"Latin1", "[A]\nGr\xF6\xDF"
               "e=\xE4\xF6\xFC\n"},
    {"LongLine", "[A]\n" + LongLine() + "k=1\n"},
    {"CarriageReturnsInLfFile", "[A]\nk=\r\r\n; c\r\nj=1\n"},
    {"NameBeginsWithBomBytes", "\xEF\xBB\xBF\xEF\xBB\xBF"
                               "Name=1\n"},
    {"MixedLineEnds", "[A]\r\nk=1\nj=2\r\n; c\n\r\n"},
    {"NoLineEndAtTheEnd", "[A]\nk=1"},
    {"OnlyComments", "; one\n\n; two\n"},
    {"Empty", ""},
};

TEST(IniDocument, HandWrittenFilesComeBackUnchanged)
{
    for (const auto& File : KeptFiles) {
        TQorIniDocument Document;
        // With nothing changed between Load and Save, the saved bytes must equal the loaded ones
        // exactly, whatever the lines hold; Name tells which row failed.
        Document.Load(File.Text);
        EXPECT_EQ(Document.Save(), File.Text) << File.Name;
    }
}

TEST(IniDocument, RepeatedSectionIsMergedWithoutLosingALine)
{
    // Readers see one section; its second part moves up to the first. Names compare as read, so
    // another ASCII case or a Latin-1 spelling of a UTF-8 name repeats it, and a BOM in front of
    // the first section line hides nothing.
    const struct {
        const char* Name;
        QByteArray Text;
        QByteArray Saved;
        const char16_t* Section;
    } Cases[] = {
        {"OtherCase", "[A]\nx=1\n[B]\ny=2\n; about A again\n[a]\nz=3\n[B]\n",
         "[A]\nx=1\n; about A again\n[a]\nz=3\n[B]\ny=2\n[B]\n", u"A"},
        {"BomBeforeTheFirst", "\xEF\xBB\xBF[A]\r\nx=1\r\n[B]\n[a]\nz=3\n",
         "\xEF\xBB\xBF[A]\r\nx=1\r\n[a]\nz=3\n[B]\n", u"a"},
        {"Latin1AndUtf8", "[\xC4]\nx=1\n[B]\n[\xC3\x84]\nz=3\n",
         "[\xC4]\nx=1\n[\xC3\x84]\nz=3\n[B]\n", u"\u00C4"},
    };
    for (const auto& Case : Cases) {
        TQorIniDocument Document;
        Document.Load(Case.Text);
        // No change is made here, yet Save already returns the merged layout. The later part of
        // the section, including the comment above its header, moves up behind the first part,
        // while the other repeated section [B] keeps its own header and stays below. In OtherCase
        // that puts "; about A again", "[a]" and "z=3" between "x=1" and "[B]".
        EXPECT_EQ(Document.Save(), Case.Saved) << Case.Name;
        const QString Section = QString::fromUtf16(Case.Section);
        // The section is looked up by the spelling in Case.Section, which in BomBeforeTheFirst is
        // the lower-case a of the repeated header, and the lookup still finds x in the first part
        // and z in the moved one.
        EXPECT_EQ(Document.Value(Section, QStringLiteral("x")), u"1") << Case.Name;
        EXPECT_EQ(Document.Value(Section, QStringLiteral("z")), u"3") << Case.Name;
    }
}

TEST(IniDocument, ReadsHandWrittenFilesAsTheStandardFormatSays)
{
    const QByteArray Text = "; settings\n"
                            "Loose=0\n"
                            "[Defaults]  ; main\n"
                            "  Trim Trailing Zeroes = 1 \n"
                            "Dup=first\n"
                            "Dup=second\n"
                            "Equation=a=b=c\n"
                            "Empty=\n"
                            ";Commented=1\n"
                            "garbage \x01\xFF without equals\n"
                            "Latin=Gr\xF6\xDF"
                            "e\n"
                            "Utf8=Gr\xC3\xB6\xC3\x9F"
                            "e\n"
                            "Gr\xF6\xDF"
                            "enname=Latin-1 name\n"
                            "[Other]\n"
                            "OnlyHere=1\n"
                            "[defaults]\n"
                            "Later=2\n"
                            "[\xC4nderungen]\n"
                            "Am=1\n";
    TQorIniDocument Document;
    Document.Load(Text);
    // Expected holds nullopt where no entry may be found and an empty QString where the entry
    // exists with nothing after the equals sign, so absent and empty values are told apart.
    const struct {
        const char16_t* Section;
        const char16_t* Ident;
        std::optional<QString> Expected;
    } Cases[] = {
        {u"Defaults", u"Trim Trailing Zeroes", QStringLiteral("1")},
        {u"DEFAULTS", u"trim trailing zeroes", QStringLiteral("1")},
        {u"Defaults", u"Dup", QStringLiteral("first")},
        {u"Defaults", u"Equation", QStringLiteral("a=b=c")},
        {u"Defaults", u"Empty", QString()},
        {u"Defaults", u"Commented", std::nullopt},
        {u"Defaults", u";Commented", std::nullopt},
        {u"Defaults", u"Latin", QStringLiteral("Gr\u00F6\u00DFe")},
        {u"Defaults", u"Utf8", QStringLiteral("Gr\u00F6\u00DFe")},
        {u"Defaults", u"Gr\u00F6\u00DFenname", QStringLiteral("Latin-1 name")},
        {u"\u00C4nderungen", u"Am", QStringLiteral("1")},
        {u"Defaults", u"OnlyHere", std::nullopt},
        {u"Defaults", u"Later", QStringLiteral("2")},
        {u"Other", u"OnlyHere", QStringLiteral("1")},
        {u"Missing", u"OnlyHere", std::nullopt},
        {u"", u"Loose", QStringLiteral("0")},
    };
    for (const auto& Case : Cases) {
        const QString Section = QString::fromUtf16(Case.Section);
        const QString Ident = QString::fromUtf16(Case.Ident);
        // The rows trace the reading rules: section and value names match in any ASCII case; the
        // first of duplicate keys wins; a value runs from the first equals sign to the line end
        // with outer blanks trimmed; comment lines and lines without an equals sign yield no
        // entry; Latin-1 and UTF-8 bytes decode to the same text; a later [defaults] adds to
        // Defaults; and keys before any section sit under the empty section name.
        EXPECT_EQ(Document.Value(Section, Ident), Case.Expected)
            << Section.toStdString() << " / " << Ident.toStdString();
    }
    // Sections lists the group of keys before any section first, as a null QString, then each
    // section once, in the order its first header appears; the later [defaults] adds no second
    // entry.
    EXPECT_EQ(Document.Sections(),
              QStringList({QString(), QStringLiteral("Defaults"), QStringLiteral("Other"),
                           QStringLiteral("\u00C4nderungen")}));
}

TEST(IniDocument, Latin1NamesAreWrittenOverAndDeletedWhereTheyStand)
{
    TQorIniDocument Document;
    Document.Load("[\xC4nderungen]\nGr\xF6\xDF"
                  "e=1\nAlt=2\n");
    const QString Section = QStringLiteral("\u00C4nderungen");
    EXPECT_EQ(Document.Keys(Section),
              QStringList({QStringLiteral("Gr\u00F6\u00DFe"), QStringLiteral("Alt")}));
    // Overwriting the value leaves the name's Latin-1 bytes as they were read, so the saved line
    // still spells the name with one byte per letter; DeleteKey removes the Alt line where it
    // stands.
    Document.SetValue(Section, QStringLiteral("Gr\u00F6\u00DFe"), QStringLiteral("3"));
    EXPECT_TRUE(Document.DeleteKey(Section, QStringLiteral("Alt")));
    EXPECT_EQ(Document.Save(), QByteArray("[\xC4nderungen]\nGr\xF6\xDF"
                                          "e=3\n"));
}

TEST(IniDocument, NameThatComesFirstAfterADeleteKeepsItsBomBytes)
{
    // The next load takes a BOM at the start of the file for the file's own.
    TQorIniDocument Document;
    Document.Load("k=1\n\xEF\xBB\xBF"
                  "Name=2\n");
    const QString Name = QStringLiteral("\uFEFFName");
    EXPECT_EQ(Document.Value(QString(), Name), u"2");
    EXPECT_TRUE(Document.DeleteKey(QString(), QStringLiteral("k")));
    TQorIniDocument Reloaded;
    Reloaded.Load(Document.Save());
    EXPECT_EQ(Reloaded.Value(QString(), Name), u"2");
    EXPECT_EQ(Reloaded.Keys(QString()), QStringList{Name});
}

TEST(IniDocument, RewriteChangesOnlyWhatWasWritten)
{
    TQorIniDocument Document;
    Document.Load("; UlvMimo settings\n"
                  "\n"
                  "[Defaults]\n"
                  "Trim Trailing Zeroes = 1\n"
                  "; memory register\n"
                  "Memory = 0\n"
                  "Dup=1\n"
                  "Dup=2\n"
                  "\n"
                  "[Other]\n"
                  "Key=Value\n"
                  "; trailing comment\n");
    // A changed value rewrites its whole line in the plain Name=Value form, so "Memory = 0" is
    // saved as "Memory=5".
    Document.SetValue(QStringLiteral("Defaults"), QStringLiteral("Memory"), QStringLiteral("5"));
    // The section name matches in any ASCII case, so this new key joins Defaults; it is placed
    // after the section's last entry, ahead of the blank line that ends the section.
    Document.SetValue(QStringLiteral("defaults"), QStringLiteral("Decimal Places"),
                      QStringLiteral("4"));
    // Writing a duplicated key sets the first Dup to 3 and drops the second Dup line, so readers
    // see a single value.
    Document.SetValue(QStringLiteral("Defaults"), QStringLiteral("dup"), QStringLiteral("3"));
    // Setting the value already stored leaves the line untouched, blanks and all.
    Document.SetValue(QStringLiteral("Defaults"), QStringLiteral("Trim Trailing Zeroes"),
                      QStringLiteral("1"));
    // A section not in the file is appended at the end, after a blank line.
    Document.SetValue(QStringLiteral("New"), QStringLiteral("K"), QStringLiteral("V"));
    // DeleteKey matches the name in any case and reports whether a line went; the second call
    // finds nothing and returns false.
    EXPECT_TRUE(Document.DeleteKey(QStringLiteral("Other"), QStringLiteral("key")));
    EXPECT_FALSE(Document.DeleteKey(QStringLiteral("Other"), QStringLiteral("Key")));
    EXPECT_EQ(Document.Save(), QByteArray("; UlvMimo settings\n"
                                          "\n"
                                          "[Defaults]\n"
                                          "Trim Trailing Zeroes = 1\n"
                                          "; memory register\n"
                                          "Memory=5\n"
                                          "Dup=3\n"
                                          "Decimal Places=4\n"
                                          "\n"
                                          "[Other]\n"
                                          "; trailing comment\n"
                                          "\n"
                                          "[New]\n"
                                          "K=V\n"));
}

TEST(IniDocument, RewriteKeepsCommentsAndEachLinesOwnLineEnd)
{
    // The comments stay where they were, also those above a deleted value or a duplicate that
    // goes; a changed line keeps its line end, new lines take that of the first line.
    TQorIniDocument Document;
    Document.Load("[S]\r\n; about A\r\nA=1\n; about the second A\nA=2\r\n; about B\nB=2");
    Document.SetValue(QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("3"));
    EXPECT_TRUE(Document.DeleteKey(QStringLiteral("S"), QStringLiteral("B")));
    Document.SetValue(QStringLiteral("T"), QStringLiteral("C"), QStringLiteral("4"));
    // Tracing the saved bytes: A=3 keeps the LF of the line it replaces; the second A goes but its
    // comment stays; B's line goes, leaving its comment behind; and the new section takes the CR
    // LF of the file's first line, for its separating blank line and for its own lines.
    EXPECT_EQ(Document.Save(), QByteArray("[S]\r\n; about A\r\nA=3\n; about the second A\n"
                                          "; about B\n\r\n[T]\r\nC=4\r\n"));
}

TEST(IniDocument, CarriageReturnThatEndsTheFileBecomesACrLfWhenLinesFollow)
{
    // A CR at the very end ends the last line; once other lines follow it, that line must not end
    // in CR and the file's CR LF, which would make the CR part of the line and lose the entry.
    const struct {
        const char* Name;
        QByteArray Text;
        std::function<void(TQorIniDocument&)> Change;
        QByteArray Saved;
    } Cases[] = {
        {"SectionAdded", "[A]\r\nk=1\r",
         [](TQorIniDocument& D) {
             D.SetValue(QStringLiteral("B"), QStringLiteral("j"), QStringLiteral("2"));
         },
         "[A]\r\nk=1\r\n\r\n[B]\r\nj=2\r\n"},
        {"RepeatedSectionMovedUp", "[A]\r\nk=1\r\n[B]\r\n[a]\r\nj=2\r", nullptr,
         "[A]\r\nk=1\r\n[a]\r\nj=2\r\n[B]\r\n"},
        {"LfFile", "[A]\nk=1\r",
         [](TQorIniDocument& D) {
             D.SetValue(QStringLiteral("A"), QStringLiteral("j"), QStringLiteral("2"));
         },
         "[A]\nk=1\r\nj=2\n"},
    };
    for (const auto& Case : Cases) {
        TQorIniDocument Document;
        Document.Load(Case.Text);
        // Change is empty for the repeated-section case, where the merge alone moves the CR-ended
        // line away from the end of the file.
        if (Case.Change)
            Case.Change(Document);
        // In LfFile, the CR that ended k=1 becomes CR LF once j=2 follows, even in a file of LF
        // lines, and j=2 takes the first line's LF.
        EXPECT_EQ(Document.Save(), Case.Saved) << Case.Name;
        TQorIniDocument Reloaded;
        Reloaded.Load(Document.Save());
        // Every value read back after the reload must equal the one in the changed document; an
        // entry lost to a stray CR at the end of its line would show up here.
        for (const QString& Section : Document.Sections())
            for (const QString& Ident : Document.Keys(Section))
                EXPECT_EQ(Reloaded.Value(Section, Ident), Document.Value(Section, Ident))
                    << Case.Name << " " << Ident.toStdString();
    }
}

TEST(IniDocument, NewFileHasTheStandardLayout)
{
    TQorIniDocument Document;
    Document.SetValue(QStringLiteral("Defaults"), QStringLiteral("Trim Trailing Zeroes"),
                      QStringLiteral("1"));
    Document.SetValue(QStringLiteral("Defaults"), QStringLiteral("Memory"), QString());
    Document.SetValue(QStringLiteral("Second"), QStringLiteral("Name"),
                      QStringLiteral("Gr\u00F6\u00DFe = x"));
    // Without a loaded file, the layout is Name=Value with no blanks, LF line ends, a blank line
    // between sections and UTF-8 text; an empty value is written as "Memory=", and an equals sign
    // or blanks inside a value are kept as they are.
    EXPECT_EQ(Document.Save(), QByteArray("[Defaults]\nTrim Trailing Zeroes=1\nMemory=\n\n"
                                          "[Second]\nName=Gr\xC3\xB6\xC3\x9F"
                                          "e = x\n"));
}

TEST(IniDocument, RefusesNamesAndValuesTheFormatCannotHold)
{
    const QString Ok = QStringLiteral("ok");
    const struct {
        const char* Why;
        QString Section;
        QString Ident;
        QString Value;
    } Cases[] = {
        {"empty section", QString(), Ok, Ok},
        {"bracket in section", QStringLiteral("a]b"), Ok, Ok},
        {"line break in section", QStringLiteral("a\nb"), Ok, Ok},
        {"blank around section", QStringLiteral(" a"), Ok, Ok},
        {"empty name", Ok, QString(), Ok},
        {"equals in name", Ok, QStringLiteral("a=b"), Ok},
        {"comment name", Ok, QStringLiteral(";a"), Ok},
        {"hash name", Ok, QStringLiteral("#a"), Ok},
        {"section-like name", Ok, QStringLiteral("[a"), Ok},
        {"blank around name", Ok, QStringLiteral("a "), Ok},
        {"NUL in name", Ok, QStringLiteral("a") + QChar(u'\0'), Ok},
        {"line break in value", Ok, Ok, QStringLiteral("1\n[Other]\nx=2")},
        {"carriage return in value", Ok, Ok, QStringLiteral("1\r2")},
        // Half of a surrogate pair has no UTF-8 form: it would come back as "?".
        {"lone high surrogate in section", QStringLiteral("a") + QChar(0xD83D), Ok, Ok},
        {"lone low surrogate in name", Ok, QChar(0xDE00) + QStringLiteral("a"), Ok},
        {"lone high surrogate at the end of a value", Ok, Ok, QStringLiteral("1") + QChar(0xD83D)},
        {"surrogates in the wrong order", Ok, Ok, QString(QChar(0xDE00)) + QChar(0xD83D)},
    };
    for (const auto& Case : Cases) {
        TQorIniDocument Document;
        Document.Load("[ok]\nok=before\n");
        // Each refused write throws EIniFileException before touching the document, so the saved
        // bytes stay those loaded. The empty section is refused for writing, even though keys
        // before any section are read under it.
        EXPECT_THROW(Document.SetValue(Case.Section, Case.Ident, Case.Value), EIniFileException)
            << Case.Why;
        EXPECT_EQ(Document.Save(), QByteArray("[ok]\nok=before\n")) << Case.Why;
    }
    // A whole pair is a character like any other.
    TQorIniDocument Document;
    const QString Face = QStringLiteral("\U0001F600");
    // The face lies outside the Basic Multilingual Plane and takes a full surrogate pair; it is
    // accepted as section, name and value alike.
    Document.SetValue(Face, Face, Face);
    EXPECT_EQ(Document.Value(Face, Face), Face);
}

// Files in a temporary folder.
class IniFileTest : public testing::Test {
protected:
    // Each test gets its own fixture and so its own temporary folder, which QTemporaryDir removes,
    // with everything in it, when the fixture is destroyed.
    QString Path(const char* Name) const { return Dir.filePath(QString::fromLatin1(Name)); }

    QTemporaryDir Dir;
};

TEST_F(IniFileTest, BufferedFileReachesTheDiskOnlyOnUpdate)
{
    const QString File = Path("buffered.ini");
    const QByteArray Before = "; mine\n[Defaults]\nA = 1\n[Other]\nB=2\n";
    ASSERT_TRUE(WriteBytes(File, Before));
    TQorMemIniFile Ini(File);
    Ini.WriteString(QStringLiteral("Defaults"), QStringLiteral("A"), QStringLiteral("7"));
    Ini.WriteString(QStringLiteral("Defaults"), QStringLiteral("New Key"), QStringLiteral("x"));
    EXPECT_EQ(Ini.ReadString(QStringLiteral("Defaults"), QStringLiteral("A"), QString()), u"7");
    EXPECT_EQ(ReadBytes(File), Before);
    Ini.UpdateFile();
    // The changed line loses its blanks, New Key follows the section's last entry, and the comment
    // and the other section stay as they were.
    EXPECT_EQ(ReadBytes(File), "; mine\n[Defaults]\nA=7\nNew Key=x\n[Other]\nB=2\n");
}

TEST_F(IniFileTest, DirectFileWritesAtOnceAndSeesOtherWriters)
{
    const QString File = Path("direct.ini");
    TQorIniFile Ini(File);
    EXPECT_FALSE(Ini.ValueExists(QStringLiteral("S"), QStringLiteral("A")));
    EXPECT_FALSE(QFile::exists(File)); // reading does not create it
    Ini.WriteString(QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("1"));
    EXPECT_EQ(ReadBytes(File), "[S]\nA=1\n");
    // Another writer replaces the file behind Ini's back, and the next read finds its key, so the
    // direct file does not answer from an earlier copy.
    ASSERT_TRUE(WriteBytes(File, "[S]\nA=1\n; someone else\nB=2\n"));
    EXPECT_EQ(Ini.ReadString(QStringLiteral("S"), QStringLiteral("B"), QString()), u"2");
    // DeleteKey also goes straight to disk and keeps the other writer's comment and key.
    Ini.DeleteKey(QStringLiteral("S"), QStringLiteral("A"));
    EXPECT_EQ(ReadBytes(File), "[S]\n; someone else\nB=2\n");
}

TEST_F(IniFileTest, DirectWritersInSeveralProcessesKeepEachOthersKeys)
{
    // Each process writes keys of its own into the one file at the same time.
    const QString File = Path("shared.ini");
    constexpr int Writers = 3;
    constexpr int Keys = 40;
    auto Name = [](int W, int K) { return QStringLiteral("W%1K%2").arg(W).arg(K); };
    std::vector<pid_t> Children;
    for (int W = 0; W < Writers; ++W) {
        // fork copies the whole test process, and only the parent reaches the waiting loop below.
        // Each child writes its keys and leaves through _exit, which skips exit handlers and stdio
        // flushing, so nothing of the copied test framework runs a second time in the child.
        const pid_t Pid = fork();
        ASSERT_GE(Pid, 0);
        if (Pid == 0) {
            int Failures = 0;
            TQorIniFile Ini(File);
            for (int K = 0; K < Keys; ++K) {
                try {
                    // A failed write is counted rather than thrown past the loop, so the child
                    // still exits and reports through its status.
                    Ini.WriteString(QStringLiteral("S"), Name(W, K), QStringLiteral("1"));
                } catch (const EIniFileException&) {
                    ++Failures;
                }
            }
            _exit(Failures == 0 ? 0 : 1);
        }
        Children.push_back(Pid);
    }
    for (const pid_t Pid : Children) {
        int Status = 0;
        // The parent waits for every child; a nonzero status or death by a signal fails the check.
        ASSERT_EQ(waitpid(Pid, &Status, 0), Pid);
        EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << "a write failed";
    }
    TQorIniFile Ini(File);
    QStringList Lost;
    // Three writers of forty keys each make 120 names, W0K0 to W2K39; any name missing here went
    // lost while the processes saved over one another.
    for (int W = 0; W < Writers; ++W)
        for (int K = 0; K < Keys; ++K)
            if (!Ini.ValueExists(QStringLiteral("S"), Name(W, K)))
                Lost.append(Name(W, K));
    EXPECT_TRUE(Lost.isEmpty()) << Lost.join(u' ').toStdString();
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("shared.ini")})
        << "no lock file left behind";
}

TEST_F(IniFileTest, RefusedNameNamesTheFile)
{
    const QString File = Path("names.ini");
    TQorMemIniFile Ini(File);
    // The message quotes the name, the section and the file's path, then the rule the name broke.
    EXPECT_EQ(MessageOf<EIniFileException>([&] {
                  Ini.WriteString(QStringLiteral("S"), QStringLiteral("a=b"), QStringLiteral("1"));
              }),
              QStringLiteral("Cannot write \"a=b\" in section [S] of \"%1\": a value name cannot "
                             "hold \"=\", control characters or outer blanks, nor begin with "
                             "\"[\", \";\" or \"#\"")
                  .arg(File));
    TQorIniFile Direct(File);
    // The direct file checks the value before writing, so a lone high surrogate at the end is
    // refused with a message of its own.
    EXPECT_EQ(MessageOf<EIniFileException>([&] {
                  Direct.WriteString(QStringLiteral("S"), QStringLiteral("A"),
                                     QStringLiteral("x") + QChar(0xD800));
              }),
              QStringLiteral("Cannot write \"A\" in section [S] of \"%1\": a name or value "
                             "cannot hold half of a UTF-16 surrogate pair")
                  .arg(File));
    // Neither refused write created the file.
    EXPECT_FALSE(QFile::exists(File));
}

// Neither kind of file reads what stands at Name, nor writes over it: both report why.
void ExpectUnreadableAndLeftAlone(const QString& Name, const QString& Why)
{
    // Both kinds of file must produce this one message, naming the path and the reason, and only
    // when a save is attempted.
    const QString Expected =
        QStringLiteral("Cannot save \"%1\": it could not be read (%2), so it was left unchanged")
            .arg(Name, Why);

    TQorMemIniFile Buffered(Name);
    // Reading what cannot be read reports no error; the value simply counts as absent.
    EXPECT_FALSE(Buffered.ValueExists(QStringLiteral("S"), QStringLiteral("A")));
    Buffered.WriteString(QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("1"));
    // The buffered write succeeds in memory; only UpdateFile refuses, rather than replace what
    // stands at the path.
    EXPECT_EQ(MessageOf<EIniFileException>([&] { Buffered.UpdateFile(); }), Expected);

    TQorIniFile Direct(Name);
    EXPECT_FALSE(Direct.ValueExists(QStringLiteral("S"), QStringLiteral("A")));
    // The direct file refuses at once, since each of its writes is a save.
    EXPECT_EQ(MessageOf<EIniFileException>([&] {
                  Direct.WriteString(QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("1"));
              }),
              Expected);
}

TEST_F(IniFileTest, FolderInPlaceOfTheFileIsReportedAndLeftAlone)
{
    const QString Folder = Path("folder.ini");
    // mkpath creates folder.ini with a child folder inside, so the path holds a folder that is not
    // empty.
    ASSERT_TRUE(QDir().mkpath(Folder + QStringLiteral("/inside")));
    ExpectUnreadableAndLeftAlone(Folder, QStringLiteral("it is a folder"));
    // The child folder is still there, so the failed save neither removed nor replaced the folder.
    EXPECT_TRUE(QFileInfo(Folder + QStringLiteral("/inside")).isDir());
}

// A pipe would block the first read for ever.
TEST_F(IniFileTest, PipeInPlaceOfTheFileIsReportedNotWaitedOn)
{
    const QString Pipe = Path("pipe.ini");
    // mkfifo makes a named pipe at the path, readable and writable by the owner; the expected
    // reason names the kind of file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Pipe).constData(), 0600), 0);
    ExpectUnreadableAndLeftAlone(Pipe, QStringLiteral("it is not a regular file"));
    // Still not a regular file afterwards: the pipe was not replaced by a saved file.
    EXPECT_FALSE(QFileInfo(Pipe).isFile());
}

TEST_F(IniFileTest, UnwritableFolderIsReportedWithTheFileName)
{
    // A regular file as the parent folder stops the save for root as well.
    ASSERT_TRUE(WriteBytes(Path("plain"), "not a folder"));
    // The path runs through a regular file, so nothing can be created at it, whatever the
    // permissions.
    const QString File = Path("plain") + QStringLiteral("/settings.ini");
    TQorMemIniFile Ini(File);
    Ini.WriteString(QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("1"));
    const QString Message = MessageOf<EIniFileException>([&] { Ini.UpdateFile(); });
    // The reason is the system's text, in the machine's language.
    const QString Prefix = QStringLiteral("Cannot save \"%1\": ").arg(File);
    EXPECT_TRUE(Message.startsWith(Prefix)) << Message.toStdString();
    // A message longer than the prefix means the system's reason followed it.
    EXPECT_GT(Message.size(), Prefix.size());
    // The plain file standing in the way is unchanged.
    EXPECT_EQ(ReadBytes(Path("plain")), "not a folder");
}

// Makes writes beyond Limit bytes fail with EFBIG, as a full disk would; root is not exempt.
class FileSizeLimit {
public:
    // Only the soft limit is lowered and the hard one is kept, so the destructor can raise it back
    // without privilege.
    explicit FileSizeLimit(rlim_t Limit)
    {
        getrlimit(RLIMIT_FSIZE, &FOld);
        // Past the limit the kernel sends SIGXFSZ, whose default action ends the process; with the
        // signal ignored, the write fails with EFBIG instead. The handler is set before the limit
        // falls, so no write in between can end the process.
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit New = FOld;
        New.rlim_cur = Limit;
        setrlimit(RLIMIT_FSIZE, &New);
    }
    ~FileSizeLimit()
    {
        // The old limit is restored first and the old handler second, so the signal stays ignored
        // for as long as the low limit stands.
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }

private:
    // The old limits and handler, kept to be restored when the scope ends.
    rlimit FOld{};
    void (*FOldHandler)(int) = nullptr;
};

TEST_F(IniFileTest, InterruptedSaveLeavesThePreviousFileWhole)
{
    // A large value fails while it is written; a small one fails only when the file's write
    // buffer is flushed at the end. Both name the system's reason.
    for (const int Size : {100000, 3000}) {
        SCOPED_TRACE(Size);
        const QString File = Path("settings.ini");
        const QByteArray Before = "; keep me\n[Defaults]\nA=1\n";
        // The file is written afresh on each pass, before any limit is set.
        ASSERT_TRUE(WriteBytes(File, Before));
        const QString Value(Size, u'x');

        TQorMemIniFile Buffered(File);
        // The buffered write is made before the limit and is only held in memory.
        Buffered.WriteString(QStringLiteral("Defaults"), QStringLiteral("A"), Value);
        TQorIniFile Direct(File);
        QString BufferedMessage;
        QString DirectMessage;
        {
            // The limit holds only inside this block, so both failing saves run under it and the
            // retry after the block does not.
            FileSizeLimit Limit(1024);
            BufferedMessage = MessageOf<EIniFileException>([&] { Buffered.UpdateFile(); });
            DirectMessage = MessageOf<EIniFileException>([&] {
                Direct.WriteString(QStringLiteral("Defaults"), QStringLiteral("A"), Value);
            });
        }
        const QString Expected =
            QStringLiteral("Cannot save \"%1\": %2").arg(File, qt_error_string(EFBIG));
        EXPECT_EQ(BufferedMessage, Expected);
        EXPECT_EQ(DirectMessage, Expected);
        // The previous contents survive both failed saves unchanged.
        EXPECT_EQ(ReadBytes(File), Before);
        EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files),
                  QStringList{QStringLiteral("settings.ini")})
            << "no temporary file left behind";

        // The memory copy survived the failure and is saved once the disk takes it.
        Buffered.UpdateFile();
        // A fresh direct file reads the whole value back, so the retry wrote all of it.
        EXPECT_EQ(TQorIniFile(File).ReadString(QStringLiteral("Defaults"), QStringLiteral("A"),
                                               QString()),
                  Value);
    }
}

// Files as editors save them, with or without a byte-order mark: read, and written back in their
// own encoding, every line not written kept as it was.
TEST_F(IniFileTest, EachEncodingIsReadAndWrittenBackAsItWas)
{
    // Text and Expected differ only where the test writes: Memory goes from 3 to 4 and New is
    // added, while every other line, CR LF endings included, must come back in the same bytes.
    const QString Text =
        QStringLiteral("; Gr\u00FC\u00DFe\r\n[Defaults]\r\nMemory=3\r\nName=J\u00FCrgen\r\n");
    const QString Expected = QStringLiteral("; Gr\u00FC\u00DFe\r\n[Defaults]\r\nMemory=4\r\n"
                                            "Name=J\u00FCrgen\r\nNew=\u00E4\u20AC\r\n");
    // Builds an encoder for one UTF-16 byte order; the byte-order mark is put in front of the
    // encoded text by hand.
    const auto Utf16 = [](QStringEncoder::Encoding Encoding, const char* Bom) {
        return [Encoding, Bom](const QString& T) {
            QStringEncoder Encoder(Encoding);
            return QByteArray(Bom) + QByteArray(Encoder(T));
        };
    };
    const struct {
        const char* Name;
        std::function<QByteArray(const QString&)> Encode;
    } Cases[] = {
        {"UTF-8", [](const QString& T) { return T.toUtf8(); }},
        {"UTF-8 with BOM", [](const QString& T) { return "\xEF\xBB\xBF" + T.toUtf8(); }},
        {"UTF-16 LE", Utf16(QStringEncoder::Utf16LE, "\xFF\xFE")},
        {"UTF-16 BE", Utf16(QStringEncoder::Utf16BE, "\xFE\xFF")},
    };
    const QString File = Path("encoded.ini");
    const QString S = QStringLiteral("Defaults");
    for (const auto& Case : Cases) {
        // Each encoding is tried with both kinds of file, and the file is rewritten in that
        // encoding at the start of every pass.
        for (const bool Buffered : {false, true}) {
            SCOPED_TRACE(std::string(Case.Name) + (Buffered ? ", buffered" : ", direct"));
            ASSERT_TRUE(WriteBytes(File, Case.Encode(Text)));
            // Both kinds are used through the TQorCustomIniFile base, so the same calls run for
            // each.
            std::unique_ptr<TQorCustomIniFile> Ini;
            if (Buffered)
                Ini = std::make_unique<TQorMemIniFile>(File);
            else
                Ini = std::make_unique<TQorIniFile>(File);
            EXPECT_EQ(Ini->ReadString(S, QStringLiteral("Memory"), QString()), u"3");
            EXPECT_EQ(Ini->ReadString(S, QStringLiteral("Name"), QString()),
                      QStringLiteral("J\u00FCrgen"));
            Ini->WriteString(S, QStringLiteral("Memory"), QStringLiteral("4"));
            // New holds a-umlaut and the euro sign; the euro sign has no Latin-1 byte, so the
            // file's own Unicode encoding has to carry it.
            Ini->WriteString(S, QStringLiteral("New"), QStringLiteral("\u00E4\u20AC"));
            Ini->UpdateFile();
            // The bytes are compared as hex with a space between them, so a mismatch shows which
            // byte differs; the expected bytes are Expected passed through the same encoding, mark
            // included.
            EXPECT_EQ(ReadBytes(File).toHex(' '), Case.Encode(Expected).toHex(' '));
        }
    }
}

} // namespace
