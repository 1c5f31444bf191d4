// kabview-cli's command line: what its options are read as, each command's help, and what a usage
// error says.

#include "cli/CliOptions.h"
#include "tests/support/ProgramRun.h"

#include <QtTest>

using kv::cli::CliOptions;

// Lets CliOptions travel in a QVariant, as the "expected" column and its QFETCH need. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(CliOptions)

namespace {

using Run = kv::test::ProgramRun;

// For help and usage errors, which show no times, so no time zone is set here.
Run cli(const QStringList& args)
{
    return kv::test::runProgram(QStringLiteral(KABVIEW_CLI), args);
}

// Arguments stay bytes all the way, because a file name need not be valid UTF-8: the
// "\xff\xfe.txt" of one row would not survive a QString.
std::vector<std::string> bytesOf(const QList<QByteArray>& args)
{
    std::vector<std::string> bytes;
    for (const QByteArray& arg : args)
        bytes.push_back(arg.toStdString());
    return bytes;
}

// Every field of the options on a line of its own, so that a comparison shows which differs.
QByteArray fieldsOf(const CliOptions& o)
{
    // An option not given shows as "-", while one given an empty value shows as nothing, so the
    // two can be told apart.
    const auto text = [](const std::optional<std::string>& v) {
        return v ? QByteArray::fromStdString(*v) : QByteArray("-");
    };
    const auto number = [](const std::optional<int>& v) {
        return v ? QByteArray::number(*v) : QByteArray("-");
    };
    // Comparisons see only what is written out here: a field added to CliOptions needs its place
    // in this text, or a wrong value in it passes unnoticed. " given" keeps a standard or pair
    // count named on the command line apart from the same value by default.
    QByteArray fields =
        "command " + QByteArray::fromStdString(o.command) + "\nstandard " + QByteArray::number(o.standard) +
        (o.standardGiven ? " given" : "") + "\npairs " + (o.pairs4 ? "4" : "2") +
        (o.pairsGiven ? " given" : "") + "\nrussian " + QByteArray::number(o.russian) + "\noutput " +
        text(o.output) + "\nto " + text(o.to) + "\nsize " + number(o.width) + "x" + number(o.height) +
        "\nreport " + number(o.report) + "\nport " + number(o.port) + "\nmarks csv " +
        QByteArray::number(o.csv) + " certificate " + QByteArray::number(o.certificate) + " strict " +
        QByteArray::number(o.strict) + " only-failing " + QByteArray::number(o.onlyFailing) + " letter " +
        QByteArray::number(o.letter) + "\njob " + text(o.job) + "\nlist " + text(o.list) + "\nsequence " +
        text(o.sequence) + "\ndetails";
    // Details are written in the order they are held, repeats included, so a change of order fails
    // the comparison.
    for (const auto& [name, value] : o.details)
        fields += " " + QByteArray::fromStdString(name) + "=" + QByteArray::fromStdString(value);
    fields += "\noperands";
    // The brackets make an empty operand visible as [] and show where one operand ends and the
    // next begins.
    for (const std::string& operand : o.operands)
        fields += " [" + QByteArray::fromStdString(operand) + "]";
    return fields;
}

// Fields not set by a row keep the defaults of CliOptions, so each row also checks that the parser
// leaves the options it was not given alone.
CliOptions command(const char* name, std::vector<std::string> operands = {})
{
    CliOptions o;
    o.command = name;
    o.operands = std::move(operands);
    return o;
}

// The names of the options a help lists, each on a line of its own under "options:".
QStringList optionsListed(const QByteArray& help)
{
    QStringList names;
    const QList<QByteArray> lines = help.split('\n');
    // The search wants a line that is exactly "options:", so the usage lines above it are passed
    // over; without such a line the list comes out empty. An option line is indented by two
    // spaces, and its name runs from index 2 to the next space: in "  --port P" that space is at
    // 8, which gives 6 characters, "--port". A comma left by a second spelling, as in "--help,
    // -h", is removed.
    for (auto line = std::find(lines.begin(), lines.end(), "options:"); line != lines.end(); ++line)
        if (line->startsWith("  -"))
            names << QString::fromUtf8(line->mid(2, line->indexOf(' ', 2) - 2)).remove(u',');
    return names;
}

} // namespace

// The tests come in pairs, a _data slot filling the rows for the slot of the same name. Reading of
// options is tested by calling parseCommandLine directly, which shows each field; help and usage
// errors are tested on the real executable, since exit status and output streams matter there. The
// tests share no files or state.
class TestCliOptions : public QObject
{
    Q_OBJECT

private slots:
    void readsTheOptionsGiven_data()
    {
        QTest::addColumn<QList<QByteArray>>("args");
        QTest::addColumn<CliOptions>("expected");

        CliOptions judged = command("text", {"a.txt", "b.kvb"});
        judged.standard = 7;
        judged.standardGiven = judged.pairsGiven = true;
        // --pairs 2 clears pairs4, and pairsGiven records that the choice was made on the command
        // line.
        judged.pairs4 = false;
        judged.russian = true;
        judged.strict = true;
        QTest::newRow("the evaluation and language, operands among options")
            << QList<QByteArray>{"text",    "a.txt", "--standard", "7",      "--strict",
                                 "--pairs", "2",     "b.kvb",      "--lang", "ru"}
            << judged;

        // --strict stands before "--" and still counts. After it, "--job" and "-o" are plain
        // operands, so job and output stay unset.
        CliOptions ended = command("json", {"--job", "-o", "-", ""});
        ended.strict = true;
        QTest::newRow("-- ends the options, - and an empty argument are operands")
            << QList<QByteArray>{"json", "--strict", "--", "--job", "-o", "-", ""} << ended;

        CliOptions pictures = command("png", {"cable.txt"});
        pictures.width = 1976;
        pictures.height = 1178;
        pictures.report = 2;
        pictures.output = "pictures";
        QTest::newRow("png") << QList<QByteArray>{"png", "--size", "1976x1178", "--report",
                                                  "2",   "-o",     "pictures",  "cable.txt"}
                             << pictures;

        CliOptions certificate = command("pdf", {"a.txt"});
        certificate.certificate = certificate.onlyFailing = certificate.letter = true;
        certificate.report = 1;
        certificate.output = "o.pdf";
        QTest::newRow("pdf certificate") << QList<QByteArray>{"pdf",
                                                              "--certificate",
                                                              "--paper",
                                                              "letter",
                                                              "--only-failing",
                                                              "--report",
                                                              "1",
                                                              "-o",
                                                              "o.pdf",
                                                              "a.txt"}
                                         << certificate;

        // The later a4 takes back letter, so the field is false again, as by default. The word
        // after --job is its value whatever it looks like, so "--strict" becomes the job's name
        // and strict stays false.
        CliOptions paperA4 = command("pdf");
        paperA4.job = "--strict";
        QTest::newRow("a4 after letter, a job whose name looks like an option")
            << QList<QByteArray>{"pdf", "--paper", "letter", "--paper", "a4", "--job", "--strict"} << paperA4;

        // The earlier "-o x" and "--standard 1" leave no trace, since each of these fields holds
        // one value.
        CliOptions converted = command("convert", {"a.txt", "b.txt"});
        converted.to = "binary";
        converted.output = "all.kvb";
        converted.standard = 3;
        converted.standardGiven = true;
        QTest::newRow("the last of a repeated option counts")
            << QList<QByteArray>{"convert", "--standard", "1",          "--to", "binary", "-o",   "x",
                                 "-o",      "all.kvb",    "--standard", "3",    "a.txt",  "b.txt"}
            << converted;

        CliOptions fetched = command("fetch", {"127.0.0.1", "reports"});
        fetched.port = 6969;
        QTest::newRow("fetch") << QList<QByteArray>{"fetch", "127.0.0.1", "--port", "6969", "reports"}
                               << fetched;

        CliOptions summary = command("summary");
        summary.csv = true;
        summary.job = "site.kvjob";
        QTest::newRow("summary of a job")
            << QList<QByteArray>{"summary", "--csv", "--job", "site.kvjob"} << summary;

        // Unlike other repeated options, details are a list: both --customer entries are kept, in
        // order, under the option's name with its dashes. "--site" after --name is a value and
        // adds no detail of its own.
        CliOptions newJob = command("job", {"new", "\xff\xfe.txt", "Ив.kvb"});
        newJob.output = "-odd.kvjob";
        newJob.details = {{"--customer", "ООО \"Связь\""},
                          {"--name", "--site"},
                          {"--customer", "B"},
                          {"--calibrated", "2026-01-31"}};
        QTest::newRow("job details in their order, values and names of any bytes")
            << QList<QByteArray>{"job",          "new",           "-o",     "-odd.kvjob",
                                 "--customer",   "ООО \"Связь\"", "--name", "--site",
                                 "\xff\xfe.txt", "--customer",    "B",      "Ив.kvb",
                                 "--calibrated", "2026-01-31"}
            << newJob;

        CliOptions planned = command("job", {"labels", "site.kvjob"});
        planned.sequence = "-J[01-48]";
        QTest::newRow("a sequence starting with a dash")
            << QList<QByteArray>{"job", "labels", "site.kvjob", "--sequence", "-J[01-48]"} << planned;

        // In "-oo.pdf" the first o is the option and the rest, "o.pdf", its value. "--standard=2"
        // is split at the equals sign and sets standardGiven just as the two-word form does.
        CliOptions joined = command("pdf", {"a.txt"});
        joined.output = "o.pdf";
        joined.standard = 2;
        joined.standardGiven = true;
        QTest::newRow("a value after = or joined to -o")
            << QList<QByteArray>{"pdf", "--standard=2", "-oo.pdf", "a.txt"} << joined;
    }
    void readsTheOptionsGiven()
    {
        QFETCH(QList<QByteArray>, args);
        QFETCH(CliOptions, expected);
        const kv::cli::ParseResult parsed = kv::cli::parseCommandLine(bytesOf(args));
        // parsed.options is empty after an error, so it has to be checked before it is
        // dereferenced below; on failure the parser's own message is shown.
        QVERIFY2(parsed.options, parsed.error.c_str());
        QCOMPARE(fieldsOf(*parsed.options), fieldsOf(expected));
    }

    // --standard takes each standard's short name, in any case, as its number.
    void standardNames_data()
    {
        // The numbers do not follow the category: cat5e is 0 and cat3 is 2. The plain value "5"
        // therefore means standard 5, which is cat5alt, and not cat5, which is 4.
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("standard");
        QTest::newRow("cat5e") << QByteArray("cat5e") << 0;
        QTest::newRow("cat6") << QByteArray("cat6") << 1;
        QTest::newRow("cat3") << QByteArray("cat3") << 2;
        QTest::newRow("cat4") << QByteArray("cat4") << 3;
        QTest::newRow("cat5") << QByteArray("cat5") << 4;
        QTest::newRow("cat5alt") << QByteArray("cat5alt") << 5;
        QTest::newRow("classC") << QByteArray("classC") << 6;
        QTest::newRow("classD") << QByteArray("classD") << 7;
        QTest::newRow("any case") << QByteArray("CLASSd") << 7;
        QTest::newRow("the number still") << QByteArray("5") << 5;
    }
    void standardNames()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, standard);
        const kv::cli::ParseResult parsed =
            kv::cli::parseCommandLine(bytesOf({"text", "--standard=" + value, "a.txt"}));
        QVERIFY2(parsed.options, parsed.error.c_str());
        QCOMPARE(parsed.options->standard, standard);
        // The mark matters most for cat5e, whose number 0 alone would not show that a standard had
        // been named.
        QVERIFY(parsed.options->standardGiven);
    }

    // "options" is the complete list in the order the help prints it, and "saysAlso" holds pieces
    // that have to appear somewhere in the text.
    void eachCommandHasItsHelp_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("saysAlso");

        // The two options that the judging commands and convert have in common. Their place
        // varies: convert lists --to and -o before them.
        const QStringList judged{"--standard", "--pairs"};
        QTest::newRow("text") << QStringList{"text", "--help"}
                              << judged + QStringList{"--strict", "--lang", "--job", "--help"}
                              << QStringList{"usage: kabview-cli text [--standard N]",
                                             "standards:\n  0  cat5e    TIA"};
        // The short -h counts as well, and the a.txt beside it need not exist.
        QTest::newRow("json") << QStringList{"json", "-h", "a.txt"}
                              << judged + QStringList{"--strict", "--job", "--help"}
                              << QStringList{"usage: kabview-cli json "};
        QTest::newRow("summary") << QStringList{"summary", "--csv", "--help"}
                                 << judged + QStringList{"--strict", "--lang", "--csv", "--job", "--help"}
                                 << QStringList{"usage: kabview-cli summary "};
        QTest::newRow("convert") << QStringList{"convert", "--help"}
                                 << QStringList{"--to", "-o"} + judged + QStringList{"--help"}
                                 << QStringList{"usage: kabview-cli convert "};
        // 0x0 is out of range for --size, yet --help is answered with status 0 rather than with a
        // usage error.
        QTest::newRow("png") << QStringList{"png", "--help", "--size", "0x0"}
                             << judged + QStringList{"--lang", "--size", "--report", "-o", "--help"}
                             << QStringList{"usage: kabview-cli png ", "standards:"};
        QTest::newRow("pdf") << QStringList{"pdf", "-o", "o.pdf", "--help"}
                             << judged + QStringList{"--strict", "--lang",         "--certificate",
                                                     "--paper",  "--only-failing", "--report",
                                                     "-o",       "--job",          "--help"}
                             << QStringList{"usage: kabview-cli pdf ", "standards:\n  0  cat5e    TIA"};
        QTest::newRow("fingerprint") << QStringList{"fingerprint", "--help"} << QStringList{"--help"}
                                     << QStringList{"usage: kabview-cli fingerprint FILE...\n"};
        QTest::newRow("fetch") << QStringList{"fetch", "--help"} << QStringList{"--port", "--help"}
                               << QStringList{"usage: kabview-cli fetch "};
        // Asking for the help of job new gives the help of job as a whole: the three usages, one
        // option list and a part on each sub-command.
        QTest::newRow("job, its sub-commands")
            << QStringList{"job", "new", "--help"}
            << QStringList{"-o",           "--name",     "--customer",     "--site",
                           "--contractor", "--operator", "--tester-model", "--tester-serial",
                           "--calibrated", "--standard", "--pairs",        "--list",
                           "--sequence",   "--rule",     "--link",         "--help"}
            << QStringList{"usage: kabview-cli job new -o JOB",
                           "\n       kabview-cli job labels JOB",
                           "\n       kabview-cli job status JOB\n",
                           "\n  new ",
                           "\n  labels ",
                           "\n  status "};
    }
    void eachCommandHasItsHelp()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, options);
        QFETCH(QStringList, saysAlso);
        const Run r = cli(args);
        QCOMPARE(r.status, 0);
        QVERIFY2(r.err.isEmpty(), r.err);
        // Compares the whole list, so an option missing, added or moved in the help fails here.
        QCOMPARE(optionsListed(r.out), options);
        for (const QString& words : saysAlso)
            QVERIFY2(r.out.contains(words.toUtf8()), r.out);
        // The table of standards has to appear when the command takes --standard and only then:
        // fetch and fingerprint go without it.
        QCOMPARE(r.out.contains("standards:"), options.contains("--standard"));
    }

    // "fault" is the whole first line of the error stream, while "usage" is only how the text
    // after it begins, so a row may give as little of it as it needs.
    void aUsageErrorNamesItsFault_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("fault");
        QTest::addColumn<QByteArray>("usage");

        const QByteArray pdf = "usage: kabview-cli pdf [--standard N]";
        QTest::newRow("unknown option") << QStringList{"pdf", "--foo", "-o", "o.pdf", "a.txt"}
                                        << QByteArray("kabview-cli: pdf: unknown option --foo") << pdf;
        QTest::newRow("unknown short option")
            << QStringList{"text", "-x", "a.txt"} << QByteArray("kabview-cli: text: unknown option -x")
            << QByteArray("usage: kabview-cli text ");
        // ESC [2J is the terminal sequence that clears the screen. The message has to show the
        // escape byte as the four characters \x1b, so that printing the mistake does not carry it
        // out.
        QTest::newRow("an option that would steer the terminal")
            << QStringList{"text", "--\x1b[2J", "a.txt"}
            << QByteArray("kabview-cli: text: unknown option --\\x1b[2J")
            << QByteArray("usage: kabview-cli text ");
        // -o is the last word, so there is nothing left to take as its value.
        QTest::newRow("missing value")
            << QStringList{"pdf", "a.txt", "-o"} << QByteArray("kabview-cli: pdf: -o needs a value") << pdf;
        QTest::newRow("a value to an option that takes none")
            << QStringList{"pdf", "--certificate=yes", "-o", "o.pdf", "a.txt"}
            << QByteArray("kabview-cli: pdf: --certificate takes no value") << pdf;
        // Shared by three rows: a number just past the last, 8, a name not in the list, and a name
        // with a space after it, which is not trimmed away.
        const QByteArray standards =
            "kabview-cli: pdf: --standard takes 0 to 7 or a name: cat5e, cat6, cat3, cat4, cat5, cat5alt, "
            "classC, classD";
        QTest::newRow("standard out of range")
            << QStringList{"pdf", "--standard", "8", "-o", "o.pdf", "a.txt"} << standards << pdf;
        QTest::newRow("a standard's name unknown")
            << QStringList{"pdf", "--standard", "cat7", "-o", "o.pdf", "a.txt"} << standards << pdf;
        QTest::newRow("a standard's name and more")
            << QStringList{"pdf", "--standard=cat5e ", "-o", "o.pdf", "a.txt"} << standards << pdf;
        QTest::newRow("pairs none of its words") << QStringList{"json", "--pairs", "3", "a.txt"}
                                                 << QByteArray("kabview-cli: json: --pairs takes 4 or 2")
                                                 << QByteArray("usage: kabview-cli json ");
        QTest::newRow("a form none of its words")
            << QStringList{"convert", "--to", "pdf", "-o", "o", "a.txt"}
            << QByteArray("kabview-cli: convert: --to takes text or binary")
            << QByteArray("usage: kabview-cli convert ");
        // 65536 is one above the highest port.
        QTest::newRow("port out of range") << QStringList{"fetch", "--port", "65536", "127.0.0.1"}
                                           << QByteArray("kabview-cli: fetch: --port takes 1 to 65535")
                                           << QByteArray("usage: kabview-cli fetch [--port P] HOST [DIR]\n");
        // The height of 10 is fine and the width of 0 is not, so each side has to be checked by
        // itself.
        QTest::newRow("size out of range") << QStringList{"png", "--size", "0x10", "-o", "p", "a.txt"}
                                           << QByteArray("kabview-cli: png: --size takes WxH, each 1 to 8192")
                                           << QByteArray("usage: kabview-cli png ");
        // --csv exists, but for summary. The message therefore differs from that for an unknown
        // option, and tells the user that the spelling was right.
        QTest::newRow("an option the command does not take")
            << QStringList{"text", "--csv", "a.txt"} << QByteArray("kabview-cli: text: does not take --csv")
            << QByteArray("usage: kabview-cli text ");
        QTest::newRow("a detail outside job new")
            << QStringList{"summary", "a.txt", "--customer", "ACME"}
            << QByteArray("kabview-cli: summary: does not take --customer")
            << QByteArray("usage: kabview-cli summary ");
        QTest::newRow("every form of job") << QStringList{"job", "status", "--port", "1", "x.kvjob"}
                                           << QByteArray("kabview-cli: job: does not take --port")
                                           << QByteArray("usage: kabview-cli job new -o JOB [--name T]");
        // --help does not rescue an unknown command: there is no help to show, so the list of
        // commands is given instead, with status 2.
        QTest::newRow("unknown command")
            << QStringList{"show", "--help"} << QByteArray("kabview-cli: unknown command show")
            << QByteArray("commands: json text convert fetch png pdf summary "
                          "fingerprint job\n");
        QTest::newRow("a command that would steer the terminal")
            << QStringList{"\x1b[2J"} << QByteArray("kabview-cli: unknown command \\x1b[2J")
            << QByteArray("commands: json text ");
        QTest::newRow("no command") << QStringList{} << QByteArray("kabview-cli: no command given")
                                    << QByteArray("commands: json text ");
    }
    void aUsageErrorNamesItsFault()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, fault);
        QFETCH(QByteArray, usage);
        const Run r = cli(args);
        QCOMPARE(r.status, 2);
        QVERIFY2(r.out.isEmpty(), r.out);
        // The first line names the fault and is compared whole; what follows it has to begin with
        // the usage or, where no command was recognized, with the list of commands.
        const qsizetype firstEnd = r.err.indexOf('\n');
        QCOMPARE(r.err.left(firstEnd), fault);
        const QByteArray rest = r.err.mid(firstEnd + 1);
        QVERIFY2(rest.startsWith(usage), r.err);
        // The command's usage alone: not every command's, nor the options' and standards' lists.
        QVERIFY2(!rest.contains("standards:") && !rest.contains("options:") && rest.count('\n') <= 3, r.err);
    }
};

// The executable's runs and the parser need no window system, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestCliOptions)
#include "tst_clioptions.moc"
