#pragma once
// The lines of a Windows-style initialisation file, as its bytes: what each line is and, for a key
// line, where its name and its value lie, so that a value can be read, and replaced with every
// other byte of the file kept as it was.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// One line: its bytes are [start, end), its line end (CR LF, LF, CR, or none on the last line)
// [end, next).
struct IniLine
{
    enum class Kind
    {
        Blank,   // nothing but blanks
        Comment, // first non-blank byte ';' or '#'
        Section, // "[" name "]", anything after the bracket ignored
        Key,     // a name, "=" and a value
        Other,   // anything else: free text, "[" without "]", "=" without a name
    };

    Kind kind = Kind::Blank;
    std::size_t start = 0;
    std::size_t end = 0;
    std::size_t next = 0;
    std::string_view name;  // of a section or a key, without blanks around it
    std::string_view value; // of a key, without blanks around it; points into the file's bytes
};

// The lines of a file, read as the profile functions read them: a UTF-8 byte order mark at the start
// is passed over, names are matched regardless of ASCII case, blanks (spaces and tabs) around names
// and values do not count, and of a key given twice in a section, or in two sections of one name,
// the last one counts.
class IniLines
{
public:
    // The lines of `bytes`, which must outlive this object.
    explicit IniLines(std::string_view bytes);

    const std::vector<IniLine>& lines() const { return m_lines; }
    std::string_view bytes() const { return m_bytes; }

    // The line whose value `key` of `section` has, or none.
    std::optional<std::size_t> keyLine(std::string_view section, std::string_view key) const;
    // The line after which a new key of `section` goes: the last key line of its last section, or
    // that section's header when it has no key; none when the file has no such section.
    std::optional<std::size_t> lastLineOf(std::string_view section) const;
    // The line end new lines take: the first one the file has, else LF.
    std::string_view lineEnd() const;

private:
    std::string_view m_bytes;
    std::vector<IniLine> m_lines;
    std::vector<std::string_view> m_sectionOf; // the section each line stands in ("" before any)
};

// Whether two names are the same, regardless of ASCII case.
bool sameName(std::string_view a, std::string_view b);

} // namespace kv
