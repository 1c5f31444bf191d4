#include "cli/CliOptions.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>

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

// The options that take no value.
struct Flag
{
    const char* name;
    bool CliOptions::*field;
};
constexpr Flag FLAGS[] = {{"--csv", &CliOptions::csv},
                          {"--certificate", &CliOptions::certificate},
                          {"--strict", &CliOptions::strict},
                          {"--only-failing", &CliOptions::onlyFailing}};

} // namespace

ParseResult parseCommandLine(const std::vector<std::string>& args)
{
    ParseResult result;
    if (args.empty()) {
        result.error = "no command given";
        return result;
    }
    CliOptions o;
    o.command = args[0];
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--") {
            o.operands.insert(o.operands.end(), args.begin() + std::ptrdiff_t(i) + 1, args.end());
            break;
        }
        if (const auto flag =
                std::find_if(std::begin(FLAGS), std::end(FLAGS), [&a](const Flag& f) { return a == f.name; });
            flag != std::end(FLAGS)) {
            o.*(flag->field) = true;
            continue;
        }
        if (a.size() > 1 && a[0] == '-') {
            if (!value(v)) {
                result.error = "option " + a + " needs a value";
                return result;
            }
            if (a == "--standard") {
                const auto n = parseInt(v);
                if (!n || *n < 0 || *n > 7) {
                    result.error = "--standard takes 0 to 7";
                    return result;
                }
                o.standard = *n;
                o.standardGiven = true;
            } else if (a == "--pairs") {
                if (v != "4" && v != "2") {
                    result.error = "--pairs takes 4 or 2";
                    return result;
                }
                o.pairs4 = v == "4";
                o.pairsGiven = true;
            } else if (a == "--lang") {
                if (v != "en" && v != "ru") {
                    result.error = "--lang takes en or ru";
                    return result;
                }
                o.russian = v == "ru";
            } else if (a == "--paper") {
                if (v != "a4" && v != "letter") {
                    result.error = "--paper takes a4 or letter";
                    return result;
                }
                o.letter = v == "letter";
            } else if (a == "--job") {
                o.job = v;
            } else if (a == "--list") {
                o.list = v;
            } else if (a == "--sequence") {
                o.sequence = v;
            } else if (std::find_if(std::begin(JOB_DETAIL_OPTIONS), std::end(JOB_DETAIL_OPTIONS),
                                    [&](const char* name) { return a == name; }) !=
                       std::end(JOB_DETAIL_OPTIONS)) {
                o.details.emplace_back(a, v);
            } else if (a == "-o") {
                o.output = v;
            } else if (a == "--to") {
                if (v != "text" && v != "binary") {
                    result.error = "--to takes text or binary";
                    return result;
                }
                o.to = v;
            } else if (a == "--size") {
                const auto x = v.find('x');
                const auto w = x == std::string::npos ? std::nullopt : parseInt(v.substr(0, x));
                const auto h = x == std::string::npos ? std::nullopt : parseInt(v.substr(x + 1));
                if (!w || !h || *w < 1 || *h < 1 || *w > MAX_PICTURE_SIDE || *h > MAX_PICTURE_SIDE) {
                    result.error = "--size takes WxH, each 1 to " + std::to_string(MAX_PICTURE_SIDE);
                    return result;
                }
                o.width = w;
                o.height = h;
            } else if (a == "--report") {
                const auto n = parseInt(v);
                if (!n || *n < 1) {
                    result.error = "--report takes a number from 1";
                    return result;
                }
                o.report = n;
            } else if (a == "--port") {
                const auto n = parseInt(v);
                if (!n || *n < 1 || *n > 65535) {
                    result.error = "--port takes 1 to 65535";
                    return result;
                }
                o.port = n;
            } else {
                result.error = "unknown option " + a;
                return result;
            }
        } else {
            o.operands.push_back(a);
        }
    }
    result.options = std::move(o);
    return result;
}

} // namespace kv::cli
