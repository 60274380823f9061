// Reading table records straight from a database file's pages, as the file format defines them.
#include "host/db/page_reader.h"

#include <QFile>

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>

namespace ostrel {
namespace {

constexpr std::size_t kFileHeaderSize = 100;
constexpr unsigned char kTableLeaf = 0x0D;
constexpr unsigned char kTableInterior = 0x05;
constexpr unsigned char kIndexLeaf = 0x0A;
constexpr unsigned char kIndexInterior = 0x02;
constexpr char kFileMagic[] = "SQLite format 3";
// SQLite's own limit on a table's columns: a record with more values is no row.
constexpr std::size_t kMostColumns = 2000;

// The type bytes of the four kinds of b-tree page.
[[nodiscard]] bool isPageType(unsigned char type)
{
    return type == 0x02 || type == 0x05 || type == 0x0A || type == 0x0D;
}

[[nodiscard]] std::uint32_t bigEndian(const unsigned char* at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | at[i];
    return value;
}

// A varint at `at`, with no byte read at or past `end`; none when it runs past it.
[[nodiscard]] std::optional<std::uint64_t> varint(const unsigned char*& at, const unsigned char* end)
{
    std::uint64_t value = 0;
    for (int i = 0; i < 9; ++i) {
        if (at >= end)
            return std::nullopt;
        const unsigned char byte = *at++;
        if (i == 8)
            return (value << 8) | byte;
        value = (value << 7) | (byte & 0x7F);
        if (!(byte & 0x80))
            return value;
    }
    return value;
}

[[nodiscard]] std::size_t serialSize(std::uint64_t type)
{
    static constexpr std::size_t kFixed[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    if (type < 10)
        return kFixed[type];
    return static_cast<std::size_t>((type - 12) / 2);
}

// A record's values; none when its header or a value does not fit the payload.
[[nodiscard]] std::optional<std::vector<PageValue>> decodeRecord(const std::string& payload)
{
    const auto* begin = reinterpret_cast<const unsigned char*>(payload.data());
    const unsigned char* end = begin + payload.size();
    const unsigned char* at = begin;
    const auto headerSize = varint(at, end);
    if (!headerSize || *headerSize > payload.size() || *headerSize < 1)
        return std::nullopt;
    const unsigned char* headerEnd = begin + *headerSize;
    std::vector<std::uint64_t> types;
    while (at < headerEnd) {
        const auto type = varint(at, headerEnd);
        if (!type || *type == 10 || *type == 11 || types.size() == kMostColumns)
            return std::nullopt;
        types.push_back(*type);
    }
    std::vector<PageValue> values;
    const unsigned char* body = headerEnd;
    for (const std::uint64_t type : types) {
        const std::size_t size = serialSize(type);
        if (size > static_cast<std::size_t>(end - body))
            return std::nullopt;
        PageValue value;
        if (type >= 1 && type <= 6) {
            std::uint64_t raw = 0;
            for (std::size_t i = 0; i < size; ++i)
                raw = (raw << 8) | body[i];
            const int shift = 64 - static_cast<int>(size) * 8;
            value.kind = PageValue::Kind::integer;
            value.integer = static_cast<std::int64_t>(raw << shift) >> shift;
        } else if (type == 7) {
            std::uint64_t raw = 0;
            for (std::size_t i = 0; i < 8; ++i)
                raw = (raw << 8) | body[i];
            value.kind = PageValue::Kind::real;
            value.real = std::bit_cast<double>(raw);
        } else if (type == 8 || type == 9) {
            value.kind = PageValue::Kind::integer;
            value.integer = type == 9 ? 1 : 0;
        } else if (type >= 12) {
            value.kind = type % 2 ? PageValue::Kind::text : PageValue::Kind::blob;
            value.bytes.assign(reinterpret_cast<const char*>(body), size);
        }
        body += size;
        values.push_back(std::move(value));
    }
    return values;
}

} // namespace

std::optional<PageFile> PageFile::open(const QString& path, const std::map<std::uint32_t, QByteArray>& newer)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return std::nullopt;
    const qsizetype imageSize = newer.empty() ? 0 : newer.begin()->second.size();
    std::map<std::uint32_t, QByteArray> laid;
    if (imageSize > 0) {
        // The log grows the file by at most one page a frame; a page number past that is damage.
        const std::uint64_t last = static_cast<std::uint64_t>(file->size() / imageSize) + newer.size();
        for (const auto& [number, image] : newer)
            if (number != 0 && image.size() == imageSize && number <= last)
                laid.emplace(number, image);
    }
    PageFile reader(std::move(file), std::move(laid), imageSize > 0 ? static_cast<std::uint32_t>(imageSize) : kOwnPageSize);
    if (reader.m_pageCount == 0)
        return std::nullopt;
    return reader;
}

PageFile::PageFile(std::unique_ptr<QFile> file, std::map<std::uint32_t, QByteArray> newer, std::uint32_t fallbackPageSize)
    : m_file(std::move(file)), m_newer(std::move(newer))
{
    if (m_file->size() > 0) {
        m_mapped = m_file->map(0, m_file->size());
        m_mappedSize = static_cast<std::uint64_t>(m_file->size());
        if (!m_mapped) {
            // A file system that cannot map files is read the plain way.
            m_read = m_file->readAll();
            m_mapped = reinterpret_cast<const unsigned char*>(m_read.constData());
            m_mappedSize = static_cast<std::uint64_t>(m_read.size());
        }
    }
    // Page 1 as the log left it, else as the file holds it.
    const auto first = m_newer.find(1);
    const auto* header = first != m_newer.end() ? reinterpret_cast<const unsigned char*>(first->second.constData()) : m_mapped;
    const std::uint64_t headerBytes = first != m_newer.end() ? static_cast<std::uint64_t>(first->second.size()) : m_mappedSize;
    std::uint32_t pageSize = fallbackPageSize;
    std::uint32_t reserved = 0;
    if (header && headerBytes >= kFileHeaderSize && std::memcmp(header, kFileMagic, sizeof kFileMagic) == 0) {
        const std::uint32_t size = bigEndian(header + 16, 2);
        const std::uint32_t stated = size == 1 ? 65536 : size;
        m_headerSound = stated >= 512 && std::has_single_bit(stated) && stated - header[20] >= 480
                        && (m_newer.empty() || stated == fallbackPageSize);
        if (m_headerSound) {
            pageSize = stated;
            reserved = header[20];
        }
    }
    if (pageSize < 512 || !std::has_single_bit(pageSize))
        return;
    m_pageSize = pageSize;
    m_usable = pageSize - reserved;
    // The file's length is what is there to read; the count in the header may be stale.
    m_pageCount = static_cast<std::uint32_t>(std::min<std::uint64_t>(m_mappedSize / pageSize, std::numeric_limits<std::uint32_t>::max()));
    if (!m_newer.empty())
        m_pageCount = std::max(m_pageCount, m_newer.rbegin()->first);
    if (m_headerSound)
        readFreeList(bigEndian(header + 32, 4), bigEndian(header + 36, 4));
}

const unsigned char* PageFile::page(std::uint32_t number) const
{
    if (number == 0 || number > m_pageCount)
        return nullptr;
    if (const auto laid = m_newer.find(number); laid != m_newer.end())
        return reinterpret_cast<const unsigned char*>(laid->second.constData());
    const std::uint64_t at = static_cast<std::uint64_t>(number - 1) * m_pageSize;
    // A page past the file that the log did not write is no page.
    return at + m_pageSize <= m_mappedSize ? m_mapped + at : nullptr;
}

void PageFile::readFreeList(std::uint32_t trunk, std::uint32_t trunks)
{
    const std::uint32_t perTrunk = m_usable / 4 - 2;
    for (std::uint32_t seen = 0; seen < trunks && page(trunk) && !m_free.contains(trunk); ++seen) {
        const unsigned char* at = page(trunk);
        m_free.insert(trunk);
        const std::uint32_t leaves = std::min(bigEndian(at + 4, 4), perTrunk);
        for (std::uint32_t i = 0; i < leaves; ++i)
            m_free.insert(bigEndian(at + 8 + 4 * i, 4));
        trunk = bigEndian(at, 4);
    }
}

void PageFile::walkTree(std::uint32_t root, const std::function<void(std::uint32_t, const unsigned char*, const unsigned char*,
                                                                    std::vector<std::uint32_t>&)>& visit,
                        const std::function<void()>& missing) const
{
    std::set<std::uint32_t> seen;
    std::vector<std::uint32_t> pending{root};
    while (!pending.empty()) {
        const std::uint32_t number = pending.back();
        pending.pop_back();
        const unsigned char* at = page(number);
        if (!at || !seen.insert(number).second || m_free.contains(number)) {
            if (missing)
                missing();
            continue;
        }
        visit(number, at, at + (number == 1 ? kFileHeaderSize : 0), pending);
    }
}

std::set<std::uint32_t> PageFile::leavesOf(std::uint32_t root) const
{
    std::set<std::uint32_t> leaves;
    walkTree(root, [&](std::uint32_t number, const unsigned char* at, const unsigned char* header, std::vector<std::uint32_t>& pending) {
        if (header[0] == kTableLeaf || !isPageType(header[0])) {
            leaves.insert(number);
            return;
        }
        const std::uint32_t cells = bigEndian(header + 3, 2);
        if (header[0] != kTableInterior || 12 + 2 * cells > m_usable - (header - at))
            return;
        pending.push_back(bigEndian(header + 8, 4));
        for (std::uint32_t i = 0; i < cells; ++i) {
            const std::uint32_t offset = bigEndian(header + 12 + 2 * i, 2);
            if (offset + 4 <= m_usable)
                pending.push_back(bigEndian(at + offset, 4));
        }
    });
    return leaves;
}

std::vector<std::vector<PageValue>> PageFile::indexEntries(std::uint32_t root) const
{
    std::vector<std::vector<PageValue>> entries;
    const std::uint64_t maxLocal = (static_cast<std::uint64_t>(m_usable) - 12) * 64 / 255 - 23;
    walkTree(root, [&](std::uint32_t, const unsigned char* at, const unsigned char* header, std::vector<std::uint32_t>& pending) {
        const bool interior = header[0] == kIndexInterior;
        if (!interior && header[0] != kIndexLeaf)
            return;
        const std::size_t array = static_cast<std::size_t>(header - at) + (interior ? 12 : 8);
        const std::uint32_t cells = bigEndian(header + 3, 2);
        if (array + 2 * static_cast<std::size_t>(cells) > m_usable)
            return;
        if (interior)
            pending.push_back(bigEndian(header + 8, 4));
        for (std::uint32_t i = 0; i < cells; ++i) {
            const std::size_t offset = bigEndian(at + array + 2 * i, 2);
            if (offset < array + 2 * static_cast<std::size_t>(cells) || offset + (interior ? 4 : 0) >= m_usable)
                continue;
            const unsigned char* cell = at + offset;
            if (interior) {
                pending.push_back(bigEndian(cell, 4));
                cell += 4;
            }
            const auto size = varint(cell, at + m_usable);
            if (!size || *size > maxLocal || *size > static_cast<std::uint64_t>(at + m_usable - cell))
                continue;
            if (auto values = decodeRecord(std::string(reinterpret_cast<const char*>(cell), *size));
                values && !values->empty() && values->back().kind == PageValue::Kind::integer)
                entries.push_back(std::move(*values));
        }
    });
    return entries;
}

bool PageFile::soundLeaf(std::uint32_t number, std::optional<std::pair<std::int64_t, std::int64_t>>& rowids) const
{
    const unsigned char* at = page(number);
    const unsigned char* header = at + (number == 1 ? kFileHeaderSize : 0);
    if (header[0] != kTableLeaf)
        return false;
    const std::size_t array = static_cast<std::size_t>(header - at) + 8;
    const std::size_t cells = bigEndian(header + 3, 2);
    if (array + 2 * cells > m_usable)
        return false;
    std::map<std::size_t, std::size_t> taken;
    for (std::size_t i = 0; i < cells; ++i) {
        const std::size_t offset = bigEndian(at + array + 2 * i, 2);
        if (offset < array + 2 * cells || offset >= m_usable)
            return false;
        const std::optional<Local> part = local(number, offset);
        if (!part || !taken.emplace(offset, part->end).second || (rowids && part->rowid <= rowids->second))
            return false;
        rowids = std::pair(rowids ? rowids->first : part->rowid, part->rowid);
    }
    std::size_t end = 0;
    for (const auto& [begin, cellEnd] : taken) {
        if (begin < end)
            return false;
        end = cellEnd;
    }
    return true;
}

std::vector<std::pair<std::int64_t, std::int64_t>> PageFile::doubtfulRowids(std::uint32_t root) const
{
    constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    std::vector<std::pair<std::int64_t, std::int64_t>> doubtful;
    // Where the doubt that is open began, past the last sound leaf's last rowid.
    std::optional<std::int64_t> doubtFrom;
    std::optional<std::int64_t> soundUpTo;
    const auto doubt = [&] {
        if (!doubtFrom)
            doubtFrom = soundUpTo ? (*soundUpTo == kMost ? kMost : *soundUpTo + 1) : kLeast;
    };
    // Children are taken leftmost first, so leaves come in rowid order.
    walkTree(
        root,
        [&](std::uint32_t number, const unsigned char* at, const unsigned char* header, std::vector<std::uint32_t>& pending) {
            if (header[0] == kTableInterior) {
                const std::size_t array = static_cast<std::size_t>(header - at) + 12;
                const std::size_t cells = bigEndian(header + 3, 2);
                if (array + 2 * cells > m_usable) {
                    doubt();
                    return;
                }
                pending.push_back(bigEndian(header + 8, 4));
                for (std::size_t i = cells; i-- > 0;) {
                    const std::size_t offset = bigEndian(at + array + 2 * i, 2);
                    pending.push_back(offset + 4 <= m_usable ? bigEndian(at + offset, 4) : 0);
                }
                return;
            }
            std::optional<std::pair<std::int64_t, std::int64_t>> rowids;
            if (!soundLeaf(number, rowids)) {
                doubt();
                return;
            }
            if (!rowids)
                return;
            if (doubtFrom && *doubtFrom < rowids->first)
                doubtful.emplace_back(*doubtFrom, rowids->first - 1);
            doubtFrom.reset();
            soundUpTo = rowids->second;
        },
        doubt);
    if (doubtFrom)
        doubtful.emplace_back(*doubtFrom, kMost);
    return doubtful;
}

std::vector<std::uint32_t> PageFile::liveLeaves() const
{
    std::vector<std::uint32_t> leaves;
    for (std::uint32_t number = 1; number <= m_pageCount; ++number) {
        const unsigned char* at = page(number);
        if (at && !m_free.contains(number) && at[number == 1 ? kFileHeaderSize : 0] == kTableLeaf)
            leaves.push_back(number);
    }
    return leaves;
}

std::optional<PageFile::Pointers> PageFile::pointers(std::uint32_t number, bool reached) const
{
    const unsigned char* at = page(number);
    if (!at)
        return std::nullopt;
    const unsigned char* header = at + (number == 1 ? kFileHeaderSize : 0);
    const std::size_t first = static_cast<std::size_t>(header - at) + 8;
    if (header[0] != kTableLeaf && !(reached && !isPageType(header[0])))
        return std::nullopt;
    // The stated cell count is a hint, run on while the next slot points past the array, as a
    // count damaged low leaves the cells after it named. The array is also read on from its
    // first slot, one slot more at a time, until it runs into a cell it names: its length is
    // the one that names the most cells lying past its end, each counted once. That length wins
    // when it names more than twice as many as the count, as a count damaged high hides every
    // cell; slots past a sound count may be stale, so the count wins otherwise. A slot is read
    // once and an offset looked at once, so a page costs its size at most.
    const std::size_t slots = m_usable > first ? (m_usable - first) / 2 : 0;
    std::size_t stated = std::min<std::size_t>(bigEndian(header + 3, 2), slots);
    while (stated < slots) {
        const std::size_t next = bigEndian(at + first + 2 * stated, 2);
        if (next < first + 2 * (stated + 1) || next >= m_usable)
            break;
        ++stated;
    }
    const auto names = [&](std::size_t offset, std::size_t end) {
        if (offset < end || offset >= m_usable)
            return false;
        const std::optional<Local> part = local(number, offset);
        return part && part->size >= 2;
    };
    std::vector<std::uint16_t> pointing(m_usable, 0);
    std::vector<bool> seen(m_usable, false);
    std::size_t validAtStated = 0;
    for (std::size_t i = 0; i < stated; ++i) {
        const std::size_t offset = bigEndian(at + first + 2 * i, 2);
        if (names(offset, first + 2 * stated) && !seen[offset]) {
            seen[offset] = true;
            ++validAtStated;
        }
    }
    std::fill(seen.begin(), seen.end(), false);
    std::size_t valid = 0;
    std::size_t best = 0;
    std::size_t bestLength = 0;
    for (std::size_t length = 1; length <= slots && valid >= best; ++length) {
        const std::size_t end = first + 2 * length;
        const std::size_t offset = bigEndian(at + end - 2, 2);
        if (offset < m_usable && !seen[offset]) {
            seen[offset] = true;
            if (names(offset, end)) {
                ++pointing[offset];
                ++valid;
            }
        }
        // Cells that the longer array now covers are no cells of it.
        for (std::size_t covered = end - 2; covered < end; ++covered)
            valid -= pointing[covered];
        if (valid > best) {
            best = valid;
            bestLength = length;
        }
    }
    const std::size_t length = 2 * validAtStated >= best ? stated : bestLength;
    const std::size_t end = first + 2 * length;
    Pointers found;
    std::fill(seen.begin(), seen.end(), false);
    for (std::size_t i = 0; i < length; ++i) {
        const std::size_t offset = bigEndian(at + first + 2 * i, 2);
        if (!names(offset, end))
            continue;
        found.repeated = found.repeated || seen[offset];
        if (!seen[offset]) {
            seen[offset] = true;
            found.offsets.push_back(offset);
        }
    }
    return found;
}

std::vector<std::size_t> PageFile::walkCells(std::uint32_t number) const
{
    const unsigned char* at = page(number);
    const unsigned char* header = at + (number == 1 ? kFileHeaderSize : 0);
    const std::size_t arrayStart = static_cast<std::size_t>(header - at) + 8;
    std::map<std::size_t, std::size_t> freeBlocks;
    for (std::size_t block = bigEndian(header + 1, 2); block != 0 && block + 4 <= m_usable && !freeBlocks.contains(block);
         block = bigEndian(at + block, 2))
        freeBlocks.emplace(block, bigEndian(at + block + 2, 2));
    std::vector<std::size_t> cells;
    // Up to three bytes between two cells are a fragment that no free block names.
    std::size_t skipped = 0;
    for (std::size_t offset = bigEndian(header + 5, 2); offset >= arrayStart && offset < m_usable && skipped <= 3;) {
        if (const auto block = freeBlocks.find(offset); block != freeBlocks.end() && block->second >= 4) {
            offset += block->second;
            skipped = 0;
            continue;
        }
        const std::optional<Local> part = local(number, offset);
        if (part && part->size >= 2) {
            cells.push_back(offset);
            offset = part->end;
            skipped = 0;
        } else {
            ++offset;
            ++skipped;
        }
    }
    return cells;
}

std::optional<LeafPage> PageFile::leaf(std::uint32_t number, bool reached) const
{
    const std::optional<Pointers> slots = pointers(number, reached);
    if (!slots)
        return std::nullopt;
    // Damage may turn a cell pointer or the cell count into garbage that still points at bytes
    // which decode. Sound cells never overlap and run in rowid order, so of two cells that
    // overlap the one named first is kept, as slots past a damaged count may be stale and
    // name the middle of a cell, and of the rest only the longest run in rowid order. Each
    // cell's extent on the page is known before its payload is read, so a cell named twice or
    // overlapping another is never decoded.
    struct Found {
        std::size_t begin;
        std::size_t end;
        bool clash = false;
        std::optional<PageRecord> record;
    };
    std::vector<Found> found;
    // The extents of the cells kept so far, by where they begin.
    std::map<std::size_t, std::size_t> taken;
    std::vector<std::size_t> offsets = slots->offsets;
    if (slots->repeated) {
        // Repeated slots hide the cells they once named: the cells lying back to back in the
        // cell area are taken first, and their rows in rowid order.
        std::vector<std::size_t> walked = walkCells(number);
        walked.insert(walked.end(), offsets.begin(), offsets.end());
        offsets = std::move(walked);
    }
    for (const std::size_t pointer : offsets) {
        const std::optional<Local> part = local(number, pointer);
        if (!part)
            continue;
        Found cellFound{pointer, part->end};
        const auto after = taken.lower_bound(pointer);
        cellFound.clash = (after != taken.end() && after->first < part->end)
                          || (after != taken.begin() && std::prev(after)->second > pointer);
        if (!cellFound.clash)
            taken.emplace(pointer, part->end);
        found.push_back(std::move(cellFound));
    }
    for (Found& cellFound : found)
        if (!cellFound.clash)
            cellFound.record = cell(number, cellFound.begin);
    if (slots->repeated)
        std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
            return a.record && (!b.record || a.record->rowid < b.record->rowid);
        });
    // Longest strictly rising run of rowids among the cells that clash with none.
    std::vector<std::size_t> tails;
    std::vector<std::ptrdiff_t> before(found.size(), -1);
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (!found[i].record)
            continue;
        const auto place = std::lower_bound(tails.begin(), tails.end(), found[i].record->rowid,
                                            [&](std::size_t t, std::int64_t rowid) { return found[t].record->rowid < rowid; });
        if (place != tails.begin())
            before[i] = static_cast<std::ptrdiff_t>(*(place - 1));
        if (place == tails.end())
            tails.push_back(i);
        else
            *place = i;
    }
    std::vector<std::size_t> run;
    for (auto i = tails.empty() ? -1 : static_cast<std::ptrdiff_t>(tails.back()); i >= 0; i = before[static_cast<std::size_t>(i)])
        run.push_back(static_cast<std::size_t>(i));
    LeafPage leaf{number, {}};
    for (auto i = run.rbegin(); i != run.rend(); ++i)
        leaf.records.push_back(std::move(*found[*i].record));
    return leaf;
}

// The local part of a cell's payload, from its two varints.
std::optional<PageFile::Local> PageFile::local(std::uint32_t number, std::size_t offset) const
{
    const unsigned char* start = page(number);
    const unsigned char* at = start + offset;
    const unsigned char* limit = start + m_usable;
    const auto size = varint(at, limit);
    const auto rowid = varint(at, limit);
    if (!size || !rowid || *size > static_cast<std::uint64_t>(m_pageCount) * m_pageSize)
        return std::nullopt;
    const std::uint64_t maxLocal = m_usable - 35;
    std::uint64_t bytes = *size;
    if (*size > maxLocal) {
        const std::uint64_t minLocal = (static_cast<std::uint64_t>(m_usable) - 12) * 32 / 255 - 23;
        const std::uint64_t k = minLocal + (*size - minLocal) % (m_usable - 4);
        bytes = k <= maxLocal ? k : minLocal;
    }
    const auto begin = static_cast<std::size_t>(at - start);
    const std::size_t end = begin + bytes + (bytes < *size ? 4 : 0);
    if (end > m_usable)
        return std::nullopt;
    return Local{static_cast<std::int64_t>(*rowid), *size, begin, bytes, end};
}

std::optional<PageRecord> PageFile::cell(std::uint32_t number, std::size_t offset) const
{
    const std::optional<Local> part = local(number, offset);
    if (!part)
        return std::nullopt;
    const auto bytes = payload(number, offset, *part);
    if (!bytes)
        return std::nullopt;
    auto values = decodeRecord(*bytes);
    if (!values)
        return std::nullopt;
    return PageRecord{part->rowid, std::move(*values)};
}

// The payload of a cell, its local part followed by its overflow chain.
std::optional<std::string> PageFile::payload(std::uint32_t number, std::size_t offset, const Local& part) const
{
    const unsigned char* at = page(number) + part.begin;
    if (part.local == part.size)
        return std::string(reinterpret_cast<const char*>(at), part.local);
    const std::pair<std::uint32_t, std::size_t> owner{number, offset};
    std::vector<std::uint32_t> chain;
    std::uint64_t gathered = part.local;
    std::uint32_t next = bigEndian(at + part.local, 4);
    while (gathered < part.size) {
        const auto claimed = m_overflowOwners.find(next);
        if (!page(next) || (claimed != m_overflowOwners.end() && claimed->second != owner)
            || std::find(chain.begin(), chain.end(), next) != chain.end())
            return std::nullopt;
        chain.push_back(next);
        gathered += std::min<std::uint64_t>(part.size - gathered, m_usable - 4);
        next = bigEndian(page(next), 4);
    }
    std::string bytes(reinterpret_cast<const char*>(at), part.local);
    bytes.reserve(part.size);
    for (const std::uint32_t overflow : chain) {
        m_overflowOwners.emplace(overflow, owner);
        bytes.append(reinterpret_cast<const char*>(page(overflow) + 4),
                     std::min<std::uint64_t>(part.size - bytes.size(), m_usable - 4));
    }
    return bytes;
}

} // namespace ostrel
