#pragma once
// Joining PDF documents as the Qt PDF writer makes them into one, page after page, each written out as
// it comes: what lets the certificate's pages be drawn on several threads and reach the file in order
// without the whole document in memory.

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace kv {

// Takes the next piece of a document's bytes; false stops the writing.
using PdfSink = std::function<bool(std::string_view bytes)>;

class PdfJoiner
{
public:
    // A document written to `sink`.
    explicit PdfJoiner(PdfSink sink);

    // Appends the pages of `pdf`, a whole document of the Qt PDF writer, with what they use (fonts,
    // images); the first one's information (title, creator, date) becomes the joined document's.
    // False when `pdf` is not such a document or the sink stopped.
    bool append(const QByteArray& pdf);
    // Writes the page tree, the information and the cross references: the document is whole. False when
    // the sink stopped.
    bool finish();

private:
    bool write(std::string_view bytes);
    // Starts object `number` at the place written so far.
    void place(std::uint32_t number);

    PdfSink m_sink;
    std::uint64_t m_written = 0;
    std::vector<std::uint64_t> m_offsets; // of each object, by its number (0 and the three of the end)
    std::vector<std::uint32_t> m_pages;   // the page objects, in order
    QByteArray m_information;             // the first document's information dictionary
    bool m_headerWritten = false;
};

} // namespace kv
