#include "cli/CliOptions.h"

#include "model/Standards.h"
#include "present/Utf8.h"

#include <QCommandLineParser>
#include <QHash>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>

namespace kv::cli {

namespace {

std::optional<int> parseInt(const std::string& s)
{
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty())
        return std::nullopt;
    return v;
}

// Arguments travel through Qt's parser as Latin-1, one character a byte, so that every byte comes
// back as it was given: a file's name need not be UTF-8.
QString lossless(const std::string& bytes)
{
    return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

// Takes an option's value into the options: the fault when the value is out of range, else empty.
using TakeValue = std::string (*)(CliOptions& o, const char* name, const std::string& value);

// The standard of a number 0 to 7 or of a short name in any case ("cat5e", "classd").
std::optional<int> standardOf(const std::string& v)
{
    if (const auto n = parseInt(v))
        return *n >= 0 && *n < STANDARD_COUNT ? n : std::nullopt;
    for (int i = 0; i < STANDARD_COUNT; ++i)
        if (QLatin1String(standardAt(i).shortName).compare(lossless(v), Qt::CaseInsensitive) == 0)
            return i;
    return std::nullopt;
}

std::string takeStandard(CliOptions& o, const char*, const std::string& v)
{
    const auto n = standardOf(v);
    if (!n) {
        std::string said = "--standard takes 0 to 7 or a name:";
        for (int i = 0; i < STANDARD_COUNT; ++i)
            said += std::string(i ? ", " : " ") + standardAt(i).shortName;
        return said;
    }
    o.standard = *n;
    o.standardGiven = true;
    return {};
}

// The options whose value is one of a few words (the help's "4|2") have those words checked first.
std::string takePairs(CliOptions& o, const char*, const std::string& v)
{
    o.pairs4 = v == "4";
    o.pairsGiven = true;
    return {};
}

std::string takeLanguage(CliOptions& o, const char*, const std::string& v)
{
    o.russian = v == "ru";
    return {};
}

std::string takePaper(CliOptions& o, const char*, const std::string& v)
{
    o.letter = v == "letter";
    return {};
}

std::string takeSize(CliOptions& o, const char*, const std::string& v)
{
    const auto x = v.find('x');
    const auto w = x == std::string::npos ? std::nullopt : parseInt(v.substr(0, x));
    const auto h = x == std::string::npos ? std::nullopt : parseInt(v.substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > MAX_PICTURE_SIDE || *h > MAX_PICTURE_SIDE)
        return "--size takes WxH, each 1 to " + std::to_string(MAX_PICTURE_SIDE);
    o.width = w;
    o.height = h;
    return {};
}

std::string takeReport(CliOptions& o, const char*, const std::string& v)
{
    const auto n = parseInt(v);
    if (!n || *n < 1)
        return "--report takes a number from 1";
    o.report = n;
    return {};
}

std::string takePort(CliOptions& o, const char*, const std::string& v)
{
    const auto n = parseInt(v);
    if (!n || *n < 1 || *n > 65535)
        return "--port takes 1 to 65535";
    o.port = n;
    return {};
}

// An option of free text: where it goes.
template <std::optional<std::string> CliOptions::*field>
std::string takeText(CliOptions& o, const char*, const std::string& v)
{
    o.*field = v;
    return {};
}

// An option without a value: the mark it sets.
template <bool CliOptions::*field> std::string takeMark(CliOptions& o, const char*, const std::string&)
{
    o.*field = true;
    return {};
}

std::string takeDetail(CliOptions& o, const char* name, const std::string& v)
{
    o.details.emplace_back(name, v);
    return {};
}

struct OptionRule
{
    OptionHelp help;
    TakeValue take;
};

// Every option: how the help shows it and where its value goes.
constexpr OptionRule RULES[] = {
    {{"--standard", "N",
      "the standard the cables are judged against, 0 to 7 or its name (default 0; listed below)"},
     takeStandard},
    {{"--pairs", "4|2", "judges 4-pair cable (the default) or 2-pair cable"}, takePairs},
    {{"--strict", nullptr, "a test passes only when every check within the standard's range passes"},
     takeMark<&CliOptions::strict>},
    {{"--lang", "en|ru", "the language of what is written: English (the default) or Russian"}, takeLanguage},
    {{"--job", "JOB",
      "the job's files in place of FILE..., judged by its standard and pair count, "
      "each report with its label"},
     takeText<&CliOptions::job>},
    {{"--csv", nullptr, "CSV, as the window's Export summary writes it, in place of text columns"},
     takeMark<&CliOptions::csv>},
    {{"--to", "text|binary", "the form of the report file written"}, takeText<&CliOptions::to>},
    {{"--certificate", nullptr, "the certificate in place of the printed report"},
     takeMark<&CliOptions::certificate>},
    {{"--paper", "a4|letter", "the certificate's paper (default a4)"}, takePaper},
    {{"--only-failing", nullptr, "the certificate of the cables that did not match alone"},
     takeMark<&CliOptions::onlyFailing>},
    {{"--size", "WxH", "the pictures' size in pixels, each side 1 to 8192 (default 988x589)"}, takeSize},
    {{"--report", "N", "the Nth report of the one FILE alone, counted from 1, error entries included"},
     takeReport},
    {{"--port", "P", "the tester's TFTP port, 1 to 65535 (default 69)"}, takePort},
    {{"-o", "PATH", "where the output is written: a file, or for png the folder of the pictures"},
     takeText<&CliOptions::output>},
    {{"--rule", "strict|tester", "job new: the job's verdict rule (default strict)"},
     takeText<&CliOptions::rule>},
    {{"--link", "permanent|channel",
      "job new: the cables are permanent links (the default, 90 m) or channels (100 m)"},
     takeText<&CliOptions::link>},
    {{"--list", "FILE", "job labels: the labels to plan, one a line or a CSV's first column"},
     takeText<&CliOptions::list>},
    {{"--sequence", "PATTERN", "job labels: the labels to plan as a sequence, such as PP1-J[01-48]"},
     takeText<&CliOptions::sequence>},
    {{"--name", "T", "job new: the job's name"}, takeDetail},
    {{"--customer", "T", "job new: the customer"}, takeDetail},
    {{"--site", "T", "job new: the site"}, takeDetail},
    {{"--contractor", "T", "job new: the contractor"}, takeDetail},
    {{"--operator", "T", "job new: who tests"}, takeDetail},
    {{"--tester-model", "T", "job new: the tester's model"}, takeDetail},
    {{"--tester-serial", "T", "job new: the tester's serial number"}, takeDetail},
    {{"--calibrated", "YYYY-MM-DD", "job new: the day the tester was last calibrated"}, takeDetail},
};

std::string bytesOf(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

// The option's name as the parser knows it: "standard" of "--standard", "o" of "-o".
QString parserName(const char* name)
{
    return QString::fromLatin1(name).remove(0, name[1] == '-' ? 2 : 1);
}

// The fault of a value that is none of the words the option takes ("4|2"), else empty.
std::string wordFault(const OptionHelp& option, const std::string& value)
{
    const std::string_view words = option.value ? option.value : "";
    if (words.find('|') == std::string_view::npos)
        return {};
    for (std::size_t start = 0; start <= words.size();) {
        const std::size_t end = std::min(words.find('|', start), words.size());
        if (words.substr(start, end - start) == value)
            return {};
        start = end + 1;
    }
    std::string said = std::string(option.name) + " takes ";
    for (const char c : words)
        said += c == '|' ? std::string(" or ") : std::string(1, c);
    return said;
}

const OptionRule* ruleNamed(const QString& name)
{
    const auto rule = std::find_if(std::begin(RULES), std::end(RULES),
                                   [&](const OptionRule& r) { return parserName(r.help.name) == name; });
    return rule == std::end(RULES) ? nullptr : rule;
}

// What the parser found wrong, in kabview-cli's words.
std::string parseFault(const QCommandLineParser& parser)
{
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        return "unknown option " +
               escapedForTerminal(bytesOf(QLatin1String(unknown[0].size() == 1 ? "-" : "--") + unknown[0]));
    // Qt puts the option whose value is missing, or given to an option that takes none, in quotes.
    const QString said = parser.errorText();
    const qsizetype open = said.indexOf(u'\''), close = said.lastIndexOf(u'\'');
    const QString written = open >= 0 && close > open ? said.mid(open + 1, close - open - 1) : said;
    const QString name = written.mid(written.startsWith(QLatin1String("--")) ? 2 : 1);
    const OptionRule* rule = ruleNamed(name);
    return escapedForTerminal(bytesOf(written)) +
           (rule && rule->help.value ? " needs a value" : " takes no value");
}

} // namespace

std::span<const OptionHelp> optionHelps()
{
    static const std::vector<OptionHelp> helps = [] {
        std::vector<OptionHelp> all;
        for (const OptionRule& rule : RULES)
            all.push_back(rule.help);
        return all;
    }();
    return helps;
}

ParseResult parseCommandLine(const std::vector<std::string>& args)
{
    ParseResult result;
    if (args.empty()) {
        result.error = "no command given";
        return result;
    }
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    for (const OptionRule& rule : RULES)
        parser.addOption(
            QCommandLineOption(parserName(rule.help.name), QString(),
                               rule.help.value ? QString::fromLatin1(rule.help.value) : QString()));
    const QCommandLineOption help(QStringList{QStringLiteral("help"), QStringLiteral("h")});
    parser.addOption(help);
    // The command stands where the parser expects the program's name, which it passes over.
    QStringList arguments;
    for (const std::string& arg : args)
        arguments.push_back(lossless(arg));
    if (!parser.parse(arguments)) {
        result.error = parseFault(parser);
        return result;
    }
    if (parser.isSet(help)) {
        result.helpWanted = true;
        return result;
    }
    CliOptions o;
    o.command = args[0];
    // Option by option in the order given: the last of a repeated option counts, details keep their order.
    QHash<QString, qsizetype> valuesTaken;
    for (const QString& name : parser.optionNames()) {
        const OptionRule& rule = *ruleNamed(name);
        const std::string value = rule.help.value ? bytesOf(parser.values(name).at(valuesTaken[name]++)) : "";
        result.given.emplace_back(rule.help.name);
        std::string fault = wordFault(rule.help, value);
        if (fault.empty())
            fault = rule.take(o, rule.help.name, value);
        if (!fault.empty()) {
            result.error = std::move(fault);
            return result;
        }
    }
    for (const QString& operand : parser.positionalArguments())
        o.operands.push_back(bytesOf(operand));
    result.options = std::move(o);
    return result;
}

} // namespace kv::cli
