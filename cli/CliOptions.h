#pragma once
// Command line of kabview-cli: one command, options, then operands.

#include <optional>
#include <string>
#include <vector>

namespace kv::cli {

struct CliOptions
{
    std::string command;
    int standard = 0;                  // --standard N, 0..7
    bool pairs4 = true;                // --pairs 4|2
    bool russian = false;              // --lang en|ru
    std::optional<std::string> output; // -o PATH
    std::optional<std::string> to;     // --to text|binary
    std::optional<int> width, height;  // --size WxH
    std::optional<int> report;         // --report N, from 1
    std::optional<int> port;           // --port P
    bool csv = false;                  // --csv, which takes no value
    bool certificate = false;          // --certificate, which takes no value
    bool letter = false;               // --paper a4|letter
    std::vector<std::string> operands;
};

struct ParseResult
{
    std::optional<CliOptions> options; // none on a usage error
    std::string error;                 // the usage error
};

// The command line after the program's name: the command, then options and operands in any order
// ("--" ends the options); an unknown option or a value out of range is a usage error.
ParseResult parseCommandLine(const std::vector<std::string>& args);

// Exit statuses.
constexpr int EXIT_OK = 0;
constexpr int EXIT_IO = 1;    // an input could not be read or an output not written
constexpr int EXIT_USAGE = 2; // a usage error

} // namespace kv::cli
