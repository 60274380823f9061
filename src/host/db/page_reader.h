#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ostrel {

// One value of a record as the file format stores it; text and blobs keep their bytes.
struct PageValue {
    enum class Kind { null, integer, real, text, blob };
    Kind kind = Kind::null;
    std::int64_t integer = 0;
    double real = 0;
    std::string bytes;
};

struct PageRecord {
    std::int64_t rowid = 0;
    std::vector<PageValue> values;
};

// The records of one table-leaf page that could be read.
struct LeafPage {
    std::uint32_t number = 0;
    std::vector<PageRecord> records;
};

// A database file read as the SQLite file format lays it out, without SQLite: for reaching
// the rows of a file whose b-trees are damaged. Every read is bounded by the file's length,
// so damaged bytes give fewer records, never a crash. Only page 1's first 100 bytes are
// trusted; with them unreadable the file cannot be read at all.
class PageFile {
public:
    // None when the file cannot be read or its header is not one of a database. `newer` holds
    // page images that stand in for the file's own pages, by page number.
    [[nodiscard]] static std::optional<PageFile> open(const QString& path, const std::map<std::uint32_t, QByteArray>& newer = {});

    // The table-leaf pages reachable from a b-tree's root, past pages that are not sound.
    [[nodiscard]] std::set<std::uint32_t> leavesOf(std::uint32_t root) const;
    // Every table-leaf page that is not on the free list, whose pages hold nothing live.
    [[nodiscard]] std::vector<LeafPage> liveLeaves() const;

private:
    explicit PageFile(QByteArray bytes);
    [[nodiscard]] std::optional<LeafPage> leaf(std::uint32_t page) const;
    [[nodiscard]] const unsigned char* page(std::uint32_t number) const;
    // A cell's record; `end` is set to where its bytes on the page end.
    [[nodiscard]] std::optional<PageRecord> cell(std::uint32_t page, std::size_t offset, std::size_t& end) const;
    [[nodiscard]] std::optional<std::string> payload(std::uint32_t page, std::size_t offset, std::uint64_t size,
                                                     std::size_t& end) const;
    void readFreeList(std::uint32_t trunk, std::uint32_t trunks);

    QByteArray m_bytes;
    std::uint32_t m_pageSize = 0;
    std::uint32_t m_usable = 0;
    std::uint32_t m_pageCount = 0;
    std::set<std::uint32_t> m_free;
};

} // namespace ostrel
