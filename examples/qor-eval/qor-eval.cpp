// qor-eval: a command-line calculator on the Qor calculation engine.
//
//   qor-eval "2+3*4"                    prints 14
//   echo "sqrt 2" | qor-eval            one expression a line, one result a line
//   qor-eval --decimals=4 "pi"          prints 3.1416
//
// Numbers are read and written with the user's regional settings: under de_DE "1,5*2" gives 3
// and "1/4" gives 0,25. An expression that fails is reported on standard error and the exit
// code is then 1; the others are still evaluated.
#include <Qor.Calculator.Engine.h>
#include <Qor.Formatters.Numeric.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QStringConverter>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <optional>
#include <unistd.h>

namespace {

const char Usage[] = "Usage: qor-eval [option]... [expression]...\n"
                     "Evaluates each expression, or each line of standard input when none is\n"
                     "given, and prints the results, written in the user's regional format.\n"
                     "\n"
                     "Expressions: numbers, + - * / ^ %, brackets, pi, sqrt, sin cos tan,\n"
                     "arcsin, sinh, log, ln, lg2, exp, abs, floor, ceil, sgn, gamma, lngamma,\n"
                     "2e-3 for 0.002. Angles are in radians.\n"
                     "\n"
                     "  -d, --decimals=N  at most N decimal places (0 to 18; default 10)\n"
                     "  -g, --group       group thousands\n"
                     "  -h, --help        show this help and exit\n"
                     "  -V, --version     show the version and exit\n"
                     "  --                end of options: all that follows are expressions\n"
                     "\n"
                     "Exit status: 0 when every expression gave a result, 1 when one failed,\n"
                     "2 for a wrong option.\n";

int WrongUsage(const QString& Message)
{
    std::fprintf(stderr, "qor-eval: %s\nTry 'qor-eval --help'.\n", qPrintable(Message));
    return 2;
}

// The library's engine gives 0 for the square root of a negative number unless IgnoreError is
// set, which would also silence a missing operand and an unknown name. A calculator on the
// command line reports it, with the engine's own message ("Square Root of Negative").
class TEvalEngine : public TQorCalcEngine {
public:
    Extended CalcSqRoot(Extended X) override
    {
        if (X < 0)
            RaiseEngineError(emtSqRootNeg);
        return TQorCalcEngine::CalcSqRoot(X);
    }
};

// The first control character of an expression other than a tab (a blank to the engine) and
// the line's own end, if any; a NUL is one too. The engine would skip it as a blank; a line holding
// one (a NUL from a binary file, an escape sequence) is more likely not meant as the expression it
// reads as, so it is reported rather than evaluated.
std::optional<char16_t> ControlCharacter(const QString& Expression)
{
    qsizetype End = Expression.size();
    if (End > 0 && Expression[End - 1] == u'\n')
        --End;
    if (End > 0 && Expression[End - 1] == u'\r')
        --End;
    for (qsizetype I = 0; I < End; ++I) {
        const QChar C = Expression[I];
        if (C.category() == QChar::Other_Control && C != u'\t')
            return C.unicode();
    }
    return std::nullopt;
}

// Writes Text and a line end to standard output through the C library's buffer, which is flushed
// when the pipe needs it (before input is awaited, at the end), not at each line.
void WriteLine(const QString& Text)
{
    static QStringEncoder Encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    static QByteArray Buffer;
    // At most three bytes for each UTF-16 unit, and the line end.
    const qsizetype Room = 3 * Text.size() + 1;
    if (Buffer.size() < Room)
        Buffer.resize(std::max<qsizetype>(Room, 256));
    char* End = Encoder.appendToBuffer(Buffer.data(), Text);
    *End++ = '\n';
    std::fwrite(Buffer.constData(), 1, static_cast<std::size_t>(End - Buffer.constData()), stdout);
}

// Evaluates one expression and prints its result, or reports its error under the name Where.
bool Evaluate(TQorCalcEngine& Engine, const QString& Expression, const QString& Where)
{
    if (const auto C = ControlCharacter(Expression)) {
        std::fprintf(stderr, "qor-eval: %s: control character U+%04X in the expression\n",
                     qPrintable(Where), static_cast<unsigned>(*C));
        return false;
    }
    if (Expression.trimmed().isEmpty()) {
        std::fprintf(stderr, "qor-eval: %s: nothing to evaluate\n", qPrintable(Where));
        return false;
    }
    Engine.EvaluateStr(Expression);
    // The engine never throws: an error leaves its message in GetLastError.
    if (!Engine.GetLastError().isEmpty()) {
        std::fprintf(stderr, "qor-eval: %s: %s\n", qPrintable(Where),
                     qPrintable(Engine.GetLastError()));
        return false;
    }
    // The display text is the result as the linked formatter writes it.
    WriteLine(Engine.GetDisplayStr());
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    // Also sets the C library's locale from the environment; the library's regional settings
    // come from QLocale::system(), which reads the same variables.
    QCoreApplication App(argc, argv);

    TQorFloatFormatter Format; // regional separators
    Format.SetTrimTrailingZeroes(true);
    Format.SetSciRange(true); // exponent notation beyond 1E15 and below 1E-7
    Format.SetSciMax(1e15);
    TEvalEngine Engine;
    Engine.SetFormatter(&Format);
    Engine.SetDecimalPlaces(10);

    QStringList Expressions;
    const QStringList Args = QCoreApplication::arguments().mid(1);
    bool OptionsEnd = false;
    for (qsizetype I = 0; I < Args.size(); ++I) {
        const QString& Arg = Args[I];
        // Anything else that starts with "-" is an expression: "-2*3", "-pi".
        const bool Option = !OptionsEnd && (Arg.startsWith(u"--") || Arg == u"-h" || Arg == u"-V" ||
                                            Arg == u"-g" || Arg == u"-d");
        if (!Option) {
            Expressions << Arg;
        } else if (Arg == u"--") {
            OptionsEnd = true;
        } else if (Arg == u"-h" || Arg == u"--help") {
            std::fputs(Usage, stdout);
            return 0;
        } else if (Arg == u"-V" || Arg == u"--version") {
            std::printf("qor-eval %s\n", QOR_EVAL_VERSION);
            return 0;
        } else if (Arg == u"-g" || Arg == u"--group") {
            Format.SetShowThousands(true);
        } else if (Arg == u"-d" || Arg == u"--decimals" || Arg.startsWith(u"--decimals=")) {
            QString Value;
            if (Arg.startsWith(u"--decimals="))
                Value = Arg.mid(11);
            else if (I + 1 < Args.size())
                Value = Args[++I];
            bool Ok = false;
            const int Decimals = Value.toInt(&Ok);
            if (!Ok || Decimals < 0 || Decimals > 18)
                return WrongUsage(QStringLiteral("decimals must be 0 to 18, not '%1'").arg(Value));
            Engine.SetDecimalPlaces(static_cast<std::uint8_t>(Decimals));
        } else {
            return WrongUsage(QStringLiteral("unknown option '%1'").arg(Arg));
        }
    }

    bool AllGood = true;
    if (!Expressions.isEmpty()) {
        for (qsizetype I = 0; I < Expressions.size(); ++I)
            AllGood &= Evaluate(Engine, Expressions[I], QStringLiteral("expression %1").arg(I + 1));
    } else {
        // Read in large blocks; each line (with its line end) is decoded into one reused text.
        // Blank lines are skipped; a line is read whole, however long.
        QStringDecoder Decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless |
                                                         QStringConverter::Flag::ConvertInitialBom);
        QByteArray Block;
        qsizetype Start = 0; // where the unread part of Block begins
        QString Text;
        qint64 Line = 1;
        // "line <number>", written in place for each line.
        const QString LinePrefix = QStringLiteral("line ");
        QString Where = LinePrefix;
        const auto EvaluateLine = [&](QByteArrayView Bytes) {
            Text.resize(Bytes.size()); // a UTF-16 text is never longer than its UTF-8
            Text.truncate(Decoder.appendToBuffer(Text.data(), Bytes) - Text.constData());
            if (!QStringView(Text).trimmed().isEmpty()) {
                char Number[24];
                const auto Written = std::to_chars(Number, Number + sizeof Number, Line);
                Where.truncate(LinePrefix.size());
                Where.append(QLatin1StringView(Number, Written.ptr));
                AllGood &= Evaluate(Engine, Text, Where);
            }
            ++Line;
        };
        constexpr qsizetype BlockSize = 1 << 16;
        for (;;) {
            // Whoever feeds the input may wait for the results so far.
            std::fflush(stdout);
            if (Start > 0) {
                Block.remove(0, Start);
                Start = 0;
            }
            const qsizetype Kept = Block.size();
            Block.resize(Kept + BlockSize);
            const ssize_t Got = ::read(STDIN_FILENO, Block.data() + Kept, BlockSize);
            if (Got < 0 && errno == EINTR) {
                Block.resize(Kept);
                continue;
            }
            if (Got < 0) {
                std::fprintf(stderr, "qor-eval: cannot read standard input\n");
                return 1;
            }
            Block.resize(Kept + Got);
            if (Got == 0)
                break;
            for (qsizetype End; (End = Block.indexOf('\n', std::max(Start, Kept))) >= 0;
                 Start = End + 1)
                EvaluateLine(QByteArrayView(Block).sliced(Start, End + 1 - Start));
        }
        if (Start < Block.size())
            EvaluateLine(QByteArrayView(Block).sliced(Start));
    }
    std::fflush(stdout);
    return AllGood ? 0 : 1;
}
