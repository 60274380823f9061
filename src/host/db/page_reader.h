#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <functional>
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
    // The spans of rowids, first to last, where a b-tree's leaves do not read as sound, in
    // order: a leaf is sound when each cell its stated count names lies within the page apart
    // from the others, after the one before it in rowid order. A span runs from past the last
    // sound leaf before to short of the first after. Such a leaf may have lost rows to damage
    // however SQLite still reads it; none when every leaf is sound.
    [[nodiscard]] std::vector<std::pair<std::int64_t, std::int64_t>> doubtfulRowids(std::uint32_t root) const;
    // Every table-leaf page that is not on the free list, whose pages hold nothing live.
    [[nodiscard]] std::vector<std::uint32_t> liveLeaves() const;
    // The entries of every cell of an index b-tree that reads, its interior pages' among them,
    // each as its values with the row's rowid last. A key long enough to spill into overflow
    // pages is not followed.
    [[nodiscard]] std::vector<std::vector<PageValue>> indexEntries(std::uint32_t root) const;
    // The records of one leaf page; none when the page is no table leaf. `reached`: a b-tree
    // leads to it, so a damaged type byte does not hide its cells.
    [[nodiscard]] std::optional<LeafPage> leaf(std::uint32_t page, bool reached = false) const;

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
    // A leaf's array of cell pointers: where its cells start, each offset once, in array order.
    // `repeated`: a slot names a cell another slot names, so the array is damaged.
    struct Pointers {
        std::vector<std::size_t> offsets;
        bool repeated = false;
    };
    [[nodiscard]] std::optional<Pointers> pointers(std::uint32_t page, bool reached) const;
    [[nodiscard]] const unsigned char* page(std::uint32_t number) const;
    // Each page of a b-tree once, from its root: `visit` is given the page's number, its bytes
    // and its header, and pushes the children to visit, the last pushed first; `missing` hears
    // of a child that is not there, seen before or free.
    void walkTree(std::uint32_t root,
                  const std::function<void(std::uint32_t, const unsigned char*, const unsigned char*, std::vector<std::uint32_t>&)>& visit,
                  const std::function<void()>& missing = {}) const;
    // The cells that lie back to back from the start of a leaf's cell area, past its free blocks.
    [[nodiscard]] std::vector<std::size_t> walkCells(std::uint32_t page) const;
    // Whether a table leaf is sound, and the rowids of its first and last cell when it has any.
    [[nodiscard]] bool soundLeaf(std::uint32_t page, std::optional<std::pair<std::int64_t, std::int64_t>>& rowids) const;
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
