#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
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
// the rows of a file whose b-trees are damaged. Every read is bounded by the file's length:
// each cell and each overflow page is decoded for one record at most, so damaged or crafted
// bytes give fewer records, never a crash or memory beyond a small multiple of the file.
// Page 1's header is not needed: when it does not read, the pages are read with the size
// the program's files have.
class PageFile {
public:
    // The page size SQLite gives the program's files.
    static constexpr std::uint32_t kOwnPageSize = 4096;

    // None when the file cannot be read. `newer` holds page images that stand in for the
    // file's own pages, by page number; one past the file's pages plus their count is skipped.
    [[nodiscard]] static std::optional<PageFile> open(const QString& path, const std::map<std::uint32_t, QByteArray>& newer = {});

    // Whether page 1's header read as one of a database; without it the free list is unknown.
    [[nodiscard]] bool headerSound() const { return m_headerSound; }
    // The table-leaf pages reachable from a b-tree's root, past pages that are not sound. A
    // reached page whose type byte is no b-tree page's is taken for a leaf, as it most likely is.
    [[nodiscard]] std::set<std::uint32_t> leavesOf(std::uint32_t root) const;
    // Every table-leaf page that is not on the free list, whose pages hold nothing live.
    [[nodiscard]] std::vector<std::uint32_t> liveLeaves() const;
    // The records of one leaf page; none when the page is no table leaf. `reached`: a b-tree
    // leads to it, so a damaged type byte does not hide its cells.
    [[nodiscard]] std::optional<LeafPage> leaf(std::uint32_t page, bool reached = false) const;
    // How many rows the table-leaf pages that a b-tree's root reaches name, read or not.
    [[nodiscard]] std::int64_t cellsIn(std::uint32_t root) const;

private:
    PageFile(std::unique_ptr<QFile> file, std::map<std::uint32_t, QByteArray> newer, std::uint32_t fallbackPageSize);
    // A cell's rowid, its payload's size, and where its local part lies on the page.
    struct Local {
        std::int64_t rowid = 0;
        std::uint64_t size = 0;
        std::size_t begin = 0;
        std::uint64_t local = 0;
        std::size_t end = 0;
    };
    // A leaf's array of cell pointers: where its cells start, each offset once, in array order,
    // and how many slots the array has up to the last that is not zeroed, each a row's.
    // `repeated`: a slot names a cell another slot names, so the array is damaged.
    struct Pointers {
        std::vector<std::size_t> offsets;
        std::size_t slots = 0;
        bool repeated = false;
    };
    [[nodiscard]] std::optional<Pointers> pointers(std::uint32_t page, bool reached) const;
    [[nodiscard]] const unsigned char* page(std::uint32_t number) const;
    // The cells that lie back to back from the start of a leaf's cell area, past its free blocks.
    [[nodiscard]] std::vector<std::size_t> walkCells(std::uint32_t page) const;
    [[nodiscard]] std::optional<Local> local(std::uint32_t page, std::size_t offset) const;
    [[nodiscard]] std::optional<PageRecord> cell(std::uint32_t page, std::size_t offset) const;
    [[nodiscard]] std::optional<std::string> payload(std::uint32_t page, std::size_t offset, const Local& part) const;
    void readFreeList(std::uint32_t trunk, std::uint32_t trunks);

    // The file is mapped, not read: only the pages a salvage visits are brought in.
    std::unique_ptr<QFile> m_file;
    const unsigned char* m_mapped = nullptr;
    std::uint64_t m_mappedSize = 0;
    QByteArray m_read;
    std::map<std::uint32_t, QByteArray> m_newer;
    std::uint32_t m_pageSize = 0;
    std::uint32_t m_usable = 0;
    std::uint32_t m_pageCount = 0;
    std::set<std::uint32_t> m_free;
    bool m_headerSound = false;
    // Each overflow page belongs to one cell, named by its leaf page and offset: a second cell
    // whose chain runs into it is damage, so no byte is decoded into more than one record.
    mutable std::map<std::uint32_t, std::pair<std::uint32_t, std::size_t>> m_overflowOwners;
};

} // namespace ostrel
