/*
 * Reads a JSON text by recursive descent into a tree of values, and turns plain characters back
 * into a quoted JSON text. One reader object walks the text with a single position: the grammar
 * functions start on the first byte of what they read and leave the position just behind it. A
 * fault is thrown from whatever depth it is met at and becomes a failure result at the entry
 * function, so no partial tree comes out.
 */
#include "job/JsonTree.h"

#include "base/Utf8Characters.h"

#include <nlohmann/json.hpp>

#include <unordered_set>

namespace kv {

namespace {

// Thrown inside the reader only, caught at its door: what is wrong and where.
struct NotJson
{
    std::string detail;
};

class TreeReader
{
public:
    TreeReader(std::string_view text, std::size_t maxDepth) : m_text(text), m_maxDepth(maxDepth) {}

    // value() skips no blanks before or after itself, so both sides are cleared here. Whatever
    // then remains is refused: "01" is read as the number 0 and fails at byte 2.
    JsonValue document()
    {
        skipBlanks();
        JsonValue top = value(0);
        skipBlanks();
        if (m_at != m_text.size())
            fail("more follows the value");
        return top;
    }

private:
    // The byte reported counts from 1 and is wherever m_at stands, which is why hexDigit() and
    // string() step back onto a bad character before they fail.
    [[noreturn]] void fail(const std::string& what) const
    {
        throw NotJson{"it is not JSON: " + what + " at byte " + std::to_string(m_at + 1)};
    }

    bool atEnd() const { return m_at >= m_text.size(); }
    // The zero byte given at the end matches nothing in the grammar, so callers can compare
    // without a check of their own. string() asks atEnd() first, to tell the end from a real zero
    // byte in the text.
    char next() const { return atEnd() ? '\0' : m_text[m_at]; }

    void skipBlanks()
    {
        while (!atEnd() && (next() == ' ' || next() == '\t' || next() == '\n' || next() == '\r'))
            ++m_at;
    }

    void expect(char c)
    {
        if (next() != c)
            fail(std::string("\"") + c + "\" expected");
        ++m_at;
    }

    JsonValue value(std::size_t depth)
    {
        const std::size_t start = m_at;
        JsonValue v;
        const char c = next();
        if (c == '{' || c == '[') {
            // The depth is the number of lists and objects already open: with a limit of 2, "[[["
            // passes at depths 0 and 1 and fails at the third bracket. This bounds the recursion,
            // and so the stack it takes.
            if (depth == m_maxDepth)
                fail("nested deeper than " + std::to_string(m_maxDepth) + " levels");
            c == '{' ? object(v, depth + 1) : list(v, depth + 1);
        } else if (c == '"') {
            v.kind = JsonValue::Kind::Text;
            v.text = string();
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            v.kind = JsonValue::Kind::Number;
            number();
        } else if (!word("null")) {
            // Reached when "null" did not match; a match leaves the kind at its default, Null.
            v.kind = JsonValue::Kind::Boolean;
            if (!word("true") && !word("false"))
                fail("no value");
        }
        // m_at is now just behind the value, so the view covers all of it, quotes or brackets
        // included, without the blanks around it.
        v.written = m_text.substr(start, m_at - start);
        return v;
    }

    // Moves on only when the whole word matches, so alternatives can be tried in turn. What
    // follows is not looked at: "nullx" matches here, and the x is refused by whatever reads on.
    bool word(std::string_view w)
    {
        if (m_text.substr(m_at, w.size()) != w)
            return false;
        m_at += w.size();
        return true;
    }

    void object(JsonValue& v, std::size_t depth)
    {
        v.kind = JsonValue::Kind::Object;
        // Keys are compared after their escapes are decoded, so two spellings of the same
        // characters count as one key given twice.
        std::unordered_set<std::string> keys;
        ++m_at;
        skipBlanks();
        if (next() == '}') {
            ++m_at;
            return;
        }
        // After a comma the loop asks for another key, so a comma just before the closing brace is
        // refused.
        for (;;) {
            skipBlanks();
            if (next() != '"')
                fail("a key expected");
            std::string key = string();
            if (!keys.insert(key).second)
                fail("the key \"" + key + "\" is given twice in one object");
            skipBlanks();
            expect(':');
            skipBlanks();
            JsonValue member = value(depth);
            v.members.push_back({std::move(key), std::move(member)});
            skipBlanks();
            if (next() == '}') {
                ++m_at;
                return;
            }
            expect(',');
        }
    }

    void list(JsonValue& v, std::size_t depth)
    {
        v.kind = JsonValue::Kind::List;
        ++m_at;
        skipBlanks();
        if (next() == ']') {
            ++m_at;
            return;
        }
        // A comma must be followed by a value: "[1,]" fails in value(), at the bracket.
        for (;;) {
            skipBlanks();
            v.items.push_back(value(depth));
            skipBlanks();
            if (next() == ']') {
                ++m_at;
                return;
            }
            expect(',');
        }
    }

    void digits()
    {
        if (!(next() >= '0' && next() <= '9'))
            fail("a digit expected");
        while (next() >= '0' && next() <= '9')
            ++m_at;
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, taken as written: no size or precision lost.
    void number()
    {
        if (next() == '-')
            ++m_at;
        if (next() == '0')
            ++m_at;
        else
            digits();
        if (next() == '.') {
            ++m_at;
            digits();
        }
        if (next() == 'e' || next() == 'E') {
            ++m_at;
            if (next() == '+' || next() == '-')
                ++m_at;
            digits();
        }
    }

    unsigned hexDigit()
    {
        const char c = next();
        ++m_at;
        if (c >= '0' && c <= '9')
            return unsigned(c - '0');
        if (c >= 'a' && c <= 'f')
            return unsigned(c - 'a' + 10);
        if (c >= 'A' && c <= 'F')
            return unsigned(c - 'A' + 10);
        --m_at;
        fail("a hexadecimal digit expected");
    }

    char32_t escapedUnit()
    {
        char32_t unit = 0;
        for (int i = 0; i < 4; ++i)
            unit = (unit << 4) | hexDigit();
        return unit;
    }

    // Splits the code point into groups of six bits behind a lead byte that tells the length:
    // U+20AC becomes E2 82 AC. Surrogates do not arrive here, as escapedCharacter() joins or
    // refuses them.
    static void appendUtf8(std::string& out, char32_t c)
    {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }

    // The character written as "\u" and four digits, a surrogate pair as two.
    char32_t escapedCharacter()
    {
        const char32_t unit = escapedUnit();
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            fail("a lone low surrogate");
        if (unit < 0xD800 || unit > 0xDBFF)
            return unit;
        if (!word("\\u"))
            fail("a lone high surrogate");
        const char32_t low = escapedUnit();
        if (low < 0xDC00 || low > 0xDFFF)
            fail("a lone high surrogate");
        // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }

    std::string string()
    {
        ++m_at;
        std::string text;
        for (;;) {
            if (atEnd())
                fail("a text without its closing quote");
            const auto c = static_cast<unsigned char>(next());
            if (c == '"') {
                ++m_at;
                return text;
            }
            if (c < 0x20)
                fail("a control character inside a text");
            if (c >= 0x80) {
                // A character of several bytes is checked and copied whole, so the decoded text
                // stays UTF-8.
                const std::size_t n = utf8SequenceLength(m_text.substr(m_at));
                if (n == 0)
                    fail("a text that is not UTF-8");
                text.append(m_text.substr(m_at, n));
                m_at += n;
                continue;
            }
            ++m_at;
            if (c != '\\') {
                text += char(c);
                continue;
            }
            const char escape = next();
            ++m_at;
            switch (escape) {
            case '"':
            case '\\':
            case '/':
                text += escape;
                break;
            case 'b':
                text += '\b';
                break;
            case 'f':
                text += '\f';
                break;
            case 'n':
                text += '\n';
                break;
            case 'r':
                text += '\r';
                break;
            case 't':
                text += '\t';
                break;
            case 'u':
                appendUtf8(text, escapedCharacter());
                break;
            default:
                --m_at;
                fail("an unknown escape");
            }
        }
    }

    std::string_view m_text;
    std::size_t m_maxDepth;
    std::size_t m_at = 0;
};

} // namespace

const JsonValue* JsonValue::member(std::string_view key) const
{
    // In a tree from the reader the first match is the only one, since repeated keys are refused.
    // A value of another kind has no members and gives nullptr. The pointer leads into this tree
    // and must not outlive it.
    for (const auto& [name, value] : members)
        if (name == key)
            return &value;
    return nullptr;
}

Result<JsonValue> readJsonTree(std::string_view text, std::size_t maxDepth)
{
    // Only the reader's own fault becomes a Failure; other exceptions, such as running out of
    // memory, pass through to the caller.
    try {
        return TreeReader(text, maxDepth).document();
    } catch (const NotJson& fault) {
        return Failure{FailureKind::NotJobFile, {}, 0, fault.detail};
    }
}

std::string jsonTextOf(std::string_view text)
{
    // The -1 keeps the output on one line, and false leaves characters beyond ASCII as UTF-8
    // rather than escapes. Without the replace handler, dump() would throw on a byte that is not
    // valid UTF-8.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace kv
