/*
 * Joins PDF documents by copying their objects to a sink under new numbers and writing one shared
 * ending. append cuts a document into objects by its cross-reference table, shifts their numbers
 * past those already used and writes them out at once; only the offsets, the page numbers and the
 * first information object stay in memory. Numbers 1 to 3 are kept free for finish, which writes
 * the information, catalogue and page tree, then the table of offsets. The offsets come from a
 * running count of bytes, so all output has to pass through write. Call append for each document
 * in page order, then finish once.
 */
#include "render/PdfJoiner.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

namespace kv {

namespace {

// The objects every joined document writes last: its information, catalogue and page tree, numbered
// as the Qt writer numbers its own.
constexpr std::uint32_t INFORMATION = 1;
constexpr std::uint32_t CATALOGUE = 2;
constexpr std::uint32_t PAGE_TREE = 3;
// The bytes above 127 in the second line mark the file as binary for programs that would otherwise
// treat it as text.
constexpr std::string_view HEADER = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";

// Reads the digits from `at` up to the first other character, so "0000000123 00000 n" gives 123.
// No digit at that place, or a value too large for 64 bits, gives nothing.
std::optional<std::uint64_t> numberAt(std::string_view text, std::size_t at)
{
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (ec != std::errc() || end == text.data() + at)
        return std::nullopt;
    return value;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// One object of a document: its number and its bytes from "N 0 obj" to the next object.
struct PdfObject
{
    std::uint32_t number = 0;
    std::string_view bytes;
};

// The objects of `pdf` from its cross-reference table, in the order they lie; none when it has none.
std::vector<PdfObject> objectsOf(std::string_view pdf)
{
    const std::size_t start = pdf.rfind("startxref");
    if (start == std::string_view::npos)
        return {};
    const std::optional<std::uint64_t> table = numberAt(pdf, pdf.find_first_of("0123456789", start));
    if (!table || *table >= pdf.size() || pdf.substr(*table, 5) != "xref\n")
        return {};
    // "xref\n0 N\n" then twenty bytes an entry, the first the free one.
    std::size_t at = *table + 5;
    if (pdf.substr(at, 2) != "0 ")
        return {};
    const std::optional<std::uint64_t> count = numberAt(pdf, at + 2);
    at = pdf.find('\n', at) + 1;
    // `at` is 0 here when no line end was found, because npos + 1 wraps round. Otherwise it is the
    // start of the first entry, and the whole table has to fit in the document.
    if (!count || at == 0 || at + *count * 20 > pdf.size())
        return {};
    std::vector<std::pair<std::uint64_t, std::uint32_t>> places;
    for (std::uint32_t n = 1; n < *count; ++n) {
        const std::optional<std::uint64_t> offset = numberAt(pdf, at + n * 20);
        // Objects lie before the table, so an offset at or past it means a layout this reader
        // doesn't handle.
        if (!offset || *offset >= *table)
            return {};
        places.emplace_back(*offset, n);
    }
    // Entries come in number order, but an object's end is found from the next one in the file,
    // hence the sort by offset. With offsets 15 and 200 and the table at 320, the objects are
    // bytes 15 to 199 and 200 to 319.
    std::ranges::sort(places);
    std::vector<PdfObject> objects;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const std::uint64_t end = i + 1 < places.size() ? places[i + 1].first : *table;
        objects.push_back({places[i].second, pdf.substr(places[i].first, end - places[i].first)});
    }
    return objects;
}

// The dictionary of an object, before its stream's bytes if it has one.
std::string_view headOf(std::string_view object)
{
    // Cutting here keeps renumbering away from stream data, where " 0 R" could occur by chance.
    // The newline stays with the head, so the rest starts at "stream".
    const std::size_t stream = object.find("\nstream\n");
    return stream == std::string_view::npos ? object : object.substr(0, stream + 1);
}

// `head` with each reference "N 0 R" made "renumber(N) 0 R".
template <typename Renumber> std::string renumbered(std::string_view head, Renumber renumber)
{
    std::string out;
    out.reserve(head.size() + 16);
    std::size_t copied = 0;
    for (std::size_t at = head.find(" 0 R"); at != std::string_view::npos; at = head.find(" 0 R", at + 4)) {
        std::size_t first = at;
        while (first > 0 && isDigit(head[first - 1]))
            --first;
        const bool delimited =
            at + 4 >= head.size() || !std::isalnum(static_cast<unsigned char>(head[at + 4]));
        // Skips matches that are no reference: no digits in front, digits that are the fraction of
        // a real number, or a longer word such as the "RG" operator.
        if (first == at || (first > 0 && head[first - 1] == '.') || !delimited)
            continue;
        out.append(head.substr(copied, first - copied));
        out.append(std::to_string(renumber(std::uint32_t(*numberAt(head, first)))));
        // Copying resumes at the " 0 R" itself. If 12 becomes 22, "/Font 12 0 R" is put together
        // from "/Font ", "22" and " 0 R".
        copied = at;
    }
    out.append(head.substr(copied));
    return out;
}

// The page objects the page tree `pages` lists, in order.
std::vector<std::uint32_t> kidsOf(std::string_view pages)
{
    std::vector<std::uint32_t> kids;
    const std::size_t open = pages.find('[', pages.find("/Kids"));
    const std::size_t close = pages.find(']', open);
    // Without "/Kids" or its brackets the searches end in npos, and the list stays empty.
    if (open == std::string_view::npos || close == std::string_view::npos)
        return kids;
    const std::string_view list = pages.substr(open + 1, close - open - 1);
    for (std::size_t at = list.find(" 0 R"); at != std::string_view::npos; at = list.find(" 0 R", at + 4)) {
        std::size_t first = at;
        while (first > 0 && isDigit(list[first - 1]))
            --first;
        if (first < at)
            kids.push_back(std::uint32_t(*numberAt(list, first)));
    }
    return kids;
}

} // namespace

// Slots 0 to 3 exist from the start: the free entry and the three objects whose offsets finish
// fills in.
PdfJoiner::PdfJoiner(PdfSink sink) : m_sink(std::move(sink)), m_offsets(PAGE_TREE + 1, 0) {}

bool PdfJoiner::write(std::string_view bytes)
{
    m_written += bytes.size();
    return m_sink(bytes);
}

// Has to be called just before the object's first byte is written, since it records the current
// count.
void PdfJoiner::place(std::uint32_t number)
{
    if (m_offsets.size() <= number)
        m_offsets.resize(number + 1, 0);
    m_offsets[number] = m_written;
}

bool PdfJoiner::append(const QByteArray& pdf)
{
    const std::string_view document(pdf.constData(), std::size_t(pdf.size()));
    const std::vector<PdfObject> objects = objectsOf(document);
    const auto pageTree = std::ranges::find(objects, PAGE_TREE, &PdfObject::number);
    if (objects.empty() || pageTree == objects.end())
        return false;
    // The header waits until a document has been recognised, so an unusable first one leaves the
    // sink untouched.
    if (!m_headerWritten && !write(HEADER))
        return false;
    m_headerWritten = true;
    // This document's objects after those written before; its page tree is the joined one.
    const std::uint32_t base = std::uint32_t(m_offsets.size()) - (PAGE_TREE + 1);
    // The base is taken before the loop, because place makes m_offsets grow. If the first document
    // used numbers up to 10, the table has 11 slots and the base is 7, so the next document's
    // object 4 becomes 11. For the first document the base is 0. The page tree keeps its number,
    // so each page's reference to its parent leads to the joined tree.
    const auto renumber = [base](std::uint32_t n) { return n == PAGE_TREE ? PAGE_TREE : n + base; };
    for (const PdfObject& object : objects) {
        if (object.number <= PAGE_TREE) {
            if (object.number == INFORMATION && m_information.isEmpty())
                m_information = QByteArray(object.bytes.data(), qsizetype(object.bytes.size()));
            continue;
        }
        const std::size_t numberEnd = object.bytes.find(" 0 obj");
        if (numberEnd == std::string_view::npos)
            return false;
        const std::string_view head = headOf(object.bytes);
        place(renumber(object.number));
        // The object goes out in three pieces: its new number, its head from " 0 obj" on with
        // references renumbered, and its stream bytes unchanged.
        if (!write(std::to_string(renumber(object.number))) ||
            !write(renumbered(head.substr(numberEnd), renumber)) || !write(object.bytes.substr(head.size())))
            return false;
    }
    for (const std::uint32_t page : kidsOf(pageTree->bytes))
        m_pages.push_back(renumber(page));
    return true;
}

bool PdfJoiner::finish()
{
    std::string end;
    const auto object = [&](std::uint32_t number, std::string_view body) {
        // The ending is gathered in one string and written at the end, so an object's offset is
        // the bytes already written plus those waiting here.
        m_offsets[number] = m_written + end.size();
        end.append(std::to_string(number)).append(" 0 obj\n").append(body).append("\nendobj\n");
    };
    const std::string_view information(m_information.constData(), std::size_t(m_information.size()));
    const std::size_t bodyStart = information.find("obj\n");
    const std::size_t bodyEnd = information.rfind("endobj");
    object(INFORMATION, bodyStart == std::string_view::npos || bodyEnd == std::string_view::npos
                            ? std::string_view("<<\n>>")
                            : information.substr(bodyStart + 4, bodyEnd - bodyStart - 5));
    // The 3 is PAGE_TREE written out, as the 1 and 2 in the trailer are INFORMATION and CATALOGUE;
    // they have to change together.
    object(CATALOGUE, "<<\n/Type /Catalog\n/Pages 3 0 R\n>>");
    std::string tree = "<<\n/Type /Pages\n/Kids \n[\n";
    for (const std::uint32_t page : m_pages)
        tree.append(std::to_string(page)).append(" 0 R\n");
    tree.append("]\n/Count ").append(std::to_string(m_pages.size()));
    tree.append("\n/ProcSet [/PDF /Text /ImageB /ImageC]\n>>");
    object(PAGE_TREE, tree);
    const std::uint64_t table = m_written + end.size();
    end.append("xref\n0 ").append(std::to_string(m_offsets.size())).append("\n0000000000 65535 f \n");
    char entry[32];
    // Each entry has to be exactly 20 bytes, since readers, objectsOf among them, find entry n by
    // multiplying. The space before the newline makes up the count.
    for (std::size_t n = 1; n < m_offsets.size(); ++n) {
        std::snprintf(entry, sizeof entry, "%010llu 00000 n \n",
                      static_cast<unsigned long long>(m_offsets[n]));
        end.append(entry);
    }
    end.append("trailer\n<<\n/Size ").append(std::to_string(m_offsets.size()));
    end.append(" \n/Info 1 0 R\n/Root 2 0 R\n>>\nstartxref\n").append(std::to_string(table));
    end.append(" \n%%EOF\n");
    return write(end);
}

} // namespace kv
