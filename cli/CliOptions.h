#pragma once
// Command line of kabview-cli: one command, options, then operands; the options' words for the help.

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace kv::cli {

struct CliOptions
{
    std::string command;
    int standard = 0;                    // --standard N, 0..7
    bool pairs4 = true;                  // --pairs 4|2
    bool standardGiven = false;          // --standard was given
    bool pairsGiven = false;             // --pairs was given
    bool russian = false;                // --lang en|ru
    std::optional<std::string> output;   // -o PATH
    std::optional<std::string> to;       // --to text|binary
    std::optional<int> width, height;    // --size WxH, each 1 to MAX_PICTURE_SIDE
    std::optional<int> report;           // --report N, from 1
    std::optional<int> port;             // --port P
    bool csv = false;                    // --csv, which takes no value
    bool certificate = false;            // --certificate, which takes no value
    bool strict = false;                 // --strict: the strict verdict rule; no value
    std::optional<std::string> rule;     // --rule strict|tester: a new job's rule
    std::optional<std::string> link;     // --link permanent|channel: a new job's link type
    bool onlyFailing = false;            // --only-failing: the certificate of failing cables; no value
    bool letter = false;                 // --paper a4|letter
    std::optional<std::string> job;      // --job JOB: the job's files, standard and pair count
    std::optional<std::string> list;     // --list FILE: labels to plan, one a line or a CSV's first column
    std::optional<std::string> sequence; // --sequence PATTERN: labels to plan, "PP1-J[01-48]"
    // The job's details as given: --name, --customer, --site, --contractor, --operator,
    // --tester-model, --tester-serial, --calibrated, each with its text.
    std::vector<std::pair<std::string, std::string>> details;
    std::vector<std::string> operands;
};

struct ParseResult
{
    std::optional<CliOptions> options; // none on a usage error and when the command's help is asked for
    std::string error;                 // the usage error, naming its fault: "unknown option --foo"
    bool helpWanted = false;           // --help or -h followed the command
    std::vector<std::string> given;    // the options given, by name ("--standard", "-o"), in their order
};

// The command line after the program's name: the command, then options and operands in any order
// ("--" ends the options). A value follows its option as the next argument or after "=", and -o's
// also joined to it ("-oOUT"). An unknown option, a missing value or one out of range is a usage error.
ParseResult parseCommandLine(const std::vector<std::string>& args);

// An option as a command's help shows it.
struct OptionHelp
{
    const char* name;  // as written: "--standard", "-o"
    const char* value; // what its value is called ("N", "4|2"); nullptr for an option that takes none
    const char* text;  // one line saying what it does
};

// Every option the commands take, in the order a command's help lists them.
std::span<const OptionHelp> optionHelps();

// The options every command takes, ignored where they do not apply.
constexpr const char* COMMON_OPTIONS[] = {"--standard", "--pairs", "--lang"};

// The options that give a job's details, in the order of the details.
constexpr const char* JOB_DETAIL_OPTIONS[] = {"--name",          "--customer",  "--site",
                                              "--contractor",    "--operator",  "--tester-model",
                                              "--tester-serial", "--calibrated"};

// The longest side --size takes: a picture of 8192 x 8192 takes 256 MiB already.
constexpr int MAX_PICTURE_SIDE = 8192;

// Exit statuses.
constexpr int EXIT_OK = 0;
constexpr int EXIT_IO = 1;    // an input could not be read or an output not written
constexpr int EXIT_USAGE = 2; // a usage error

} // namespace kv::cli
