#pragma once
// JSON read as a tree that keeps each value's text as written: a number of any size or precision
// comes back as the same text, and an object that names a key twice is refused rather than one of
// its values silently winning. The job file's reader.

#include "base/Result.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kv {

struct JsonMember;

// One value of a JSON text.
struct JsonValue
{
    enum class Kind
    {
        Null,
        Boolean,
        Number,
        Text,
        List,
        Object,
    };
    Kind kind = Kind::Null;
    std::string_view written;     // the value as written, in the text read (which must outlive it)
    std::string text;             // a Text's characters, decoded: UTF-8
    std::vector<JsonValue> items; // a List's
    std::vector<JsonMember> members; // an Object's, in the order written

    // The member named `key` of an Object; nullptr when it has none.
    const JsonValue* member(std::string_view key) const;
};

// One member of an Object: its key and its value. A type of its own, not a pair: a pair of a type
// still being defined is not allowed by every standard library.
struct JsonMember
{
    std::string key;
    JsonValue value;
};

// The tree of the JSON text `text` (RFC 8259: one value, blanks around it, text in UTF-8), nested
// at most `maxDepth` lists and objects deep. A text that is none, or whose object names a key twice,
// is NotJobFile, its detail saying what and at which byte.
Result<JsonValue> readJsonTree(std::string_view text, std::size_t maxDepth);

// The JSON text of the characters `text` in quotes; a byte of no valid UTF-8 sequence as U+FFFD.
std::string jsonTextOf(std::string_view text);

} // namespace kv
