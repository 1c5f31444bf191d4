/*
 * Builds the planned labels in one of two ways: by counting through the bracketed ranges of a
 * pattern, or by taking them from the lines or CSV records of a list. Both ways put each candidate
 * through the same label check, drop repeats while keeping the order of first appearance, and stop
 * at the same maximum count. The first unusable label fails the whole plan, with a message that
 * names the pattern or the line, so callers get a complete plan or none.
 */
#include "job/LabelPlan.h"

#include "base/Utf8Characters.h"
#include "job/SmallFile.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>

namespace kv {

namespace {

// The largest list file read: a million labels of a few bytes.
constexpr std::size_t MAX_LIST_FILE_SIZE = 16u * 1024 * 1024;

Failure planFailure(std::string detail)
{
    return Failure{FailureKind::NotLabelPlan, {}, 0, std::move(detail)};
}

// Whether `text` is UTF-8 throughout: no stray byte, overlong form, surrogate or value past U+10FFFF.
bool isUtf8(std::string_view text)
{
    // The condition sets n before the step uses it. A length of 0 means no valid sequence starts
    // at i, and returning there also keeps the loop from standing still.
    for (std::size_t i = 0, n = 0; i < text.size(); i += n)
        if ((n = utf8SequenceLength(text.substr(i))) == 0)
            return false;
    return true;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// A carriage return is trimmed too, so lines ending in CR LF lose it. The result is a view into
// `text` and lives no longer than that does.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (isBlank(text.front()) || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (isBlank(text.back()) || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// One bracketed range of a sequence: numbers, or letters of one case, counting up or down.
struct Range
{
    long first = 0; // a number, or a letter's code
    long last = 0;
    std::size_t width = 0; // the digits of `first` as written; 0 for letters
    bool letters = false;
    // Both ends count: 01 to 48 gives 47 + 1 = 48 values, and 3 down to 1 gives 3. The count is
    // therefore never 0, and at() expects a k below it.
    std::size_t count() const { return std::size_t(first <= last ? last - first : first - last) + 1; }
    long at(std::size_t k) const { return first <= last ? first + long(k) : first - long(k); }
    // The `k`th value as it stands in a label: zero-padded digits, or the letter.
    std::string textAt(std::size_t k) const
    {
        if (letters)
            return std::string(1, char(at(k)));
        // The width is a minimum only: "8-12" gives 8, 9, 10 and so on, while "10-08" gives 10,
        // 09, 08.
        std::string digits = std::to_string(at(k));
        if (digits.size() < width)
            digits.insert(0, width - digits.size(), '0');
        return digits;
    }
};

// At most nine digits, so the value fits a long even where that has 32 bits, and rangeOf() can
// convert it without checking for overflow.
bool isNumber(std::string_view digits)
{
    return !digits.empty() && digits.size() <= 9 &&
           std::all_of(digits.begin(), digits.end(), [](char d) { return d >= '0' && d <= '9'; });
}

bool isLetter(std::string_view text)
{
    return text.size() == 1 && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
}

bool isUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

// The range written `inside` the brackets of `pattern`: "01-48" or "A-C".
Result<Range> rangeOf(std::string_view inside, std::string_view pattern)
{
    // Split at the first dash. Without one `to` stays empty, and in "1-2-3" it is "2-3"; neither
    // is a number or a letter, so both end at the last failure below.
    const std::size_t dash = inside.find('-');
    const std::string_view from = inside.substr(0, dash);
    const std::string_view to = dash == std::string_view::npos ? std::string_view{} : inside.substr(dash + 1);
    const std::string said = "[" + std::string(inside) + "]";
    const std::string where = " in the sequence " + std::string(pattern);
    Range range;
    if (isNumber(from) && isNumber(to)) {
        std::from_chars(from.data(), from.data() + from.size(), range.first);
        std::from_chars(to.data(), to.data() + to.size(), range.last);
        range.width = from.size();
        return range;
    }
    if (isLetter(from) && isLetter(to)) {
        // "a-C" would run through the signs between the two cases.
        if (isUpper(from[0]) != isUpper(to[0]))
            return planFailure(said + " mixes lower and upper case letters" + where);
        range.first = from[0];
        range.last = to[0];
        range.letters = true;
        return range;
    }
    // Such a pair would be refused below anyway; this test only gives it a more exact message.
    if ((isLetter(from) && isNumber(to)) || (isNumber(from) && isLetter(to)))
        return planFailure(said + " mixes a letter and a number" + where);
    return planFailure(said + " is no range FROM-TO of numbers or of letters" + where);
}

// The first field of each CSV record of `contents` with the line it starts on (from 1), in order;
// a quoted field may hold commas, doubled quotes and line breaks.
std::vector<std::pair<std::string, std::size_t>> firstCsvFields(std::string_view contents)
{
    std::vector<std::pair<std::string, std::size_t>> fields;
    std::string field;
    bool inQuotes = false;
    std::size_t column = 0;
    std::size_t line = 1;
    std::size_t recordLine = 1;
    // Walks the contents once, byte by byte, and collects characters only while in column 0.
    // Commas and line breaks count as separators only outside quotes. A carriage return before the
    // line break stays in the field, for the caller to trim.
    for (std::size_t i = 0; i < contents.size(); ++i) {
        const char c = contents[i];
        if (inQuotes) {
            if (c == '"' && i + 1 < contents.size() && contents[i + 1] == '"') {
                // A doubled quote stands for one quote character; its second half is skipped so
                // that it does not close the field.
                if (column == 0)
                    field += '"';
                ++i;
            } else if (c == '"') {
                inQuotes = false;
            } else {
                line += c == '\n';
                if (column == 0)
                    field += c;
            }
        } else if (c == '"') {
            inQuotes = true;
        } else if (c == ',') {
            ++column;
        } else if (c == '\n') {
            fields.emplace_back(std::move(field), recordLine);
            // A moved-from string has no specified contents, so it is emptied before the next
            // record.
            field.clear();
            column = 0;
            recordLine = ++line;
        } else if (column == 0) {
            field += c;
        }
    }
    // The last record may lack its line break. Contents that end with one leave nothing here, so
    // no empty record is added.
    if (!field.empty() || column > 0)
        fields.emplace_back(std::move(field), recordLine);
    return fields;
}

// Changes ASCII letters only, whatever the locale, and leaves the bytes of other characters alone.
std::string lowered(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return out;
}

} // namespace

std::string labelProblem(std::string_view label)
{
    // The order matters: the empty check comes before front() and back() are used, and the UTF-8
    // check before the characters are examined for controls.
    if (label.empty())
        return "a label is empty";
    if (label.size() > MAX_LABEL_LENGTH)
        return "a label is longer than " + std::to_string(MAX_LABEL_LENGTH) + " bytes";
    if (!isUtf8(label))
        return "a label is not UTF-8 text";
    // A control could steer a terminal; a direction control makes one label read as another.
    if (holdsControlOrDirection(label))
        return "a label holds a direction mark or a control character";
    if (isBlank(label.front()) || isBlank(label.back()))
        return "a label begins or ends with a blank";
    return {};
}

Result<std::vector<std::string>> expandLabelSequence(std::string_view pattern)
{
    // The pattern as fixed pieces with a range between each two.
    std::vector<std::string> pieces(1);
    // There is one more piece than there are ranges, and range r stands between pieces r and r +
    // 1. Either neighbour may be empty: "PP[A-C]" has the pieces "PP" and "".
    std::vector<Range> ranges;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == ']')
            return planFailure("\"]\" without \"[\" in the sequence " + std::string(pattern));
        if (c != '[') {
            pieces.back() += c;
            continue;
        }
        // The nearest closing bracket ends the range. A second "[" before it becomes part of the
        // range text, which rangeOf() refuses.
        const std::size_t close = pattern.find(']', i);
        if (close == std::string_view::npos)
            return planFailure("\"[\" without \"]\" in the sequence " + std::string(pattern));
        const Result<Range> range = rangeOf(pattern.substr(i + 1, close - i - 1), pattern);
        if (!range)
            return range.failure();
        ranges.push_back(range.value());
        pieces.emplace_back();
        // The loop's own step then moves past the closing bracket.
        i = close;
    }
    if (ranges.empty())
        return planFailure("the sequence " + std::string(pattern) + " has no range such as [01-48] or [A-C]");
    std::size_t total = 1;
    for (const Range& range : ranges) {
        // Testing the single count first keeps both factors at or below the maximum, so their
        // product is at most 10^10 and cannot wrap in a 64-bit size_t. It is done before anything
        // is reserved or built.
        if (range.count() > MAX_PLANNED_LABELS || total * range.count() > MAX_PLANNED_LABELS)
            return planFailure("the sequence " + std::string(pattern) + " gives more than " +
                               std::to_string(MAX_PLANNED_LABELS) + " labels");
        total *= range.count();
    }
    std::vector<std::string> labels;
    labels.reserve(total);
    // Numbers of several widths side by side can give one label twice ("[1-11][1-11]": 1 11, 11 1).
    std::unordered_set<std::string> given;
    // One digit per range, like an odometer. For "PP[A-C]-J[01-24]" the loop runs 3 * 24 = 72
    // times, and the second range goes through all its values before the first moves on.
    std::vector<std::size_t> counter(ranges.size(), 0);
    for (std::size_t n = 0; n < total; ++n) {
        std::string label = pieces[0];
        for (std::size_t r = 0; r < ranges.size(); ++r)
            label += ranges[r].textAt(counter[r]) + pieces[r + 1];
        // Checked on the finished label, since its length and its first and last characters depend
        // on all the pieces together.
        if (const std::string problem = labelProblem(label); !problem.empty())
            return planFailure(problem + " in the sequence " + std::string(pattern));
        if (given.insert(label).second)
            labels.push_back(std::move(label));
        // The rightmost range counts fastest.
        for (std::size_t r = ranges.size(); r-- > 0;) {
            // A range that has not run out ends the carry; one that has starts again at 0 and
            // passes the step to the range on its left.
            if (++counter[r] < ranges[r].count())
                break;
            counter[r] = 0;
        }
    }
    return labels;
}

Result<std::vector<std::string>> labelsOfList(std::string_view contents, bool csv)
{
    // A UTF-8 byte order mark would otherwise become part of the first label or hide the CSV
    // header.
    if (contents.substr(0, 3) == "\xEF\xBB\xBF")
        contents.remove_prefix(3);
    std::vector<std::pair<std::string, std::size_t>> lines;
    if (csv) {
        lines = firstCsvFields(contents);
        // Only the very first record can be the header, and only in CSV; a plain list with the
        // line "label" yields that as a label.
        if (!lines.empty() && lowered(trimmed(lines.front().first)) == "label")
            lines.erase(lines.begin());
    } else {
        std::size_t line = 1;
        while (!contents.empty()) {
            const std::size_t end = contents.find('\n');
            // Empty lines are kept at this stage so that the line numbers in messages match the
            // file.
            lines.emplace_back(std::string(contents.substr(0, end)), line++);
            contents.remove_prefix(end == std::string_view::npos ? contents.size() : end + 1);
        }
    }
    std::vector<std::string> labels;
    std::unordered_set<std::string> listed;
    for (const auto& [text, line] : lines) {
        const std::string_view label = trimmed(text);
        if (label.empty())
            continue;
        if (const std::string problem = labelProblem(label); !problem.empty())
            return planFailure(problem + " (line " + std::to_string(line) + ")");
        // Repeats are dropped before the limit is tested, so only distinct labels count towards
        // it.
        if (!listed.insert(std::string(label)).second)
            continue;
        if (labels.size() == MAX_PLANNED_LABELS)
            return planFailure("the list holds more than " + std::to_string(MAX_PLANNED_LABELS) + " labels");
        labels.emplace_back(label);
    }
    return labels;
}

Result<std::vector<std::string>> readLabelList(const std::string& path)
{
    const Result<std::string> contents = readSmallFile(path, MAX_LIST_FILE_SIZE);
    if (!contents)
        return contents.failure();
    // The length test comes first because size() - 4 would wrap around on a shorter path.
    const bool csv = path.size() >= 4 && lowered(path.substr(path.size() - 4)) == ".csv";
    Result<std::vector<std::string>> labels = labelsOfList(contents.value(), csv);
    // A failure to read the file is returned above as it is; a fault in the contents gets the path
    // put before its detail.
    if (!labels)
        return planFailure(path + ": " + labels.failure().detail);
    return labels;
}

} // namespace kv
