/*
 * Splits the bytes of an initialisation file into lines in one pass, then answers lookups by
 * walking those lines. The constructor finds each line's bounds, has classify() fill in its kind,
 * name and value, and notes the section it stands in. Names, values and sections are views into
 * the caller's bytes, so their addresses give positions in the file.
 */
#include "settings/IniLines.h"

namespace kv {

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Only A to Z change; bytes of other letters, as in UTF-8 text, must match exactly.
char lowered(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// What the line's bytes (without its line end) hold.
void classify(IniLine& line, std::string_view content)
{
    const std::string_view text = trimmed(content);
    if (text.empty()) {
        line.kind = IniLine::Kind::Blank;
    } else if (text.front() == ';' || text.front() == '#') {
        line.kind = IniLine::Kind::Comment;
    } else if (text.front() == '[') {
        const std::size_t close = text.find(']');
        line.kind = close == std::string_view::npos ? IniLine::Kind::Other : IniLine::Kind::Section;
        if (close != std::string_view::npos)
            line.name = trimmed(text.substr(1, close - 1));
    } else if (const std::size_t equals = text.find('='); equals != std::string_view::npos && equals > 0) {
        // The first '=' splits the line: "a=b=c" has name "a" and value "b=c".
        line.kind = IniLine::Kind::Key;
        line.name = trimmed(text.substr(0, equals));
        // An empty value still points into the file, just past the '=', so updatedSettings can
        // work out where to put a new one.
        line.value = trimmed(text.substr(equals + 1));
    } else {
        line.kind = IniLine::Kind::Other;
    }
}

} // namespace

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowered(a[i]) != lowered(b[i]))
            return false;
    }
    return true;
}

IniLines::IniLines(std::string_view bytes) : m_bytes(bytes)
{
    // The mark belongs to the first line's bytes, not to what the line says.
    std::size_t position = bytes.starts_with(BYTE_ORDER_MARK) ? BYTE_ORDER_MARK.size() : 0;
    std::string_view section;
    while (position < bytes.size()) {
        IniLine line;
        line.start = m_lines.empty() ? 0 : position;
        const std::size_t lineEnd = bytes.find_first_of("\r\n", position);
        line.end = lineEnd == std::string_view::npos ? bytes.size() : lineEnd;
        line.next = line.end;
        // For "A=1" with CR LF, end is 3 and next is 5. A lone CR or LF adds 1, also as the last
        // byte of the file.
        if (line.next < bytes.size())
            line.next += bytes.compare(line.next, 2, "\r\n") == 0 ? 2 : 1;
        classify(line, bytes.substr(position, line.end - position));
        if (line.kind == IniLine::Kind::Section)
            section = line.name;
        m_lines.push_back(line);
        // Stored after the update above, so a header counts as standing in its own section. A "["
        // without "]" is no header and leaves the section before it running.
        m_sectionOf.push_back(section);
        position = line.next;
    }
}

std::optional<std::size_t> IniLines::keyLine(std::string_view section, std::string_view key) const
{
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const IniLine& line = m_lines[i];
        // The walk goes on after a match, so that a later duplicate replaces an earlier one.
        if (line.kind == IniLine::Kind::Key && sameName(line.name, key) && sameName(m_sectionOf[i], section))
            found = i;
    }
    return found;
}

// With the lines [Program], A=1, [Other], B=2, the result goes from 0 to 1 and stays there. A
// second [Program] further down would take it over, even without keys, because the address of its
// name differs from the first one's.
std::optional<std::size_t> IniLines::lastLineOf(std::string_view section) const
{
    std::optional<std::size_t> last;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const IniLine& line = m_lines[i];
        if (line.kind == IniLine::Kind::Section && sameName(line.name, section))
            last = i;
        else if (last && line.kind == IniLine::Kind::Key &&
                 m_sectionOf[i].data() == m_sectionOf[*last].data())
            last = i; // a key of that very section, not of a later one of another name
    }
    return last;
}

std::string_view IniLines::lineEnd() const
{
    for (const IniLine& line : m_lines) {
        // A last line without a line end has next equal to end and is passed over.
        if (line.next > line.end)
            return m_bytes.substr(line.end, line.next - line.end);
    }
    return "\n";
}

} // namespace kv
