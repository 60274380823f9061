// Reading a menu file as a stream: its records are kept, its photos pass one at a time.
#include "core/refused_action.h"
#include "host/services/menu/menu_file.h"
#include "platform/durable_files.h"

#include <QFileInfo>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace ostrel {
namespace {

// How far the reading has come, and where the token being read began.
struct ReadCount {
    qint64 bytes = 0;
    qint64 tokenStart = 0;
};

// The file's bytes for the parser, refusing a file that grows past the limit while it is read
// and a single token (a photo's text, most likely) larger than the largest picture the photo
// store takes: the parser holds a whole token in memory.
class CountedBytes {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = char;

    CountedBytes() = default;
    CountedBytes(std::streambuf* buffer, ReadCount* count) : m_buffer(buffer), m_count(count) {}

    char operator*() const { return std::char_traits<char>::to_char_type(m_buffer->sgetc()); }
    CountedBytes& operator++()
    {
        m_buffer->sbumpc();
        const qint64 read = ++m_count->bytes;
        if (read > kMaxMenuFileBytes)
            throw FileTooLarge(kMenuFileTooLargeText, read, kMaxMenuFileBytes);
        if (read - m_count->tokenStart > kMaxMenuTokenBytes)
            throw RefusedAction(kNotAMenuFileText);
        return *this;
    }
    bool operator==(const CountedBytes& other) const { return atEnd() == other.atEnd(); }

private:
    [[nodiscard]] bool atEnd() const
    {
        return !m_buffer || std::char_traits<char>::eq_int_type(m_buffer->sgetc(), std::char_traits<char>::eof());
    }

    std::streambuf* m_buffer = nullptr;
    ReadCount* m_count = nullptr;
};

// The library's tree builder, except that a text directly inside the top-level "photos" object
// goes to the caller instead of into the tree. Its member name is held back until its value shows
// whether it is such a text. Lists and objects nest at most kMaxJsonDepth deep, and the tree
// holds at most kMaxMenuRecordBytes of names, texts and numbers.
class MenuFileParser : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    using Builder = nlohmann::detail::json_sax_dom_parser<Json>;

    MenuFileParser(Json& result, const MenuFilePhoto& photo, ReadCount& count)
        : Builder(result, true), m_photo(photo), m_count(count)
    {
    }

    bool null()
    {
        keep(1);
        return Builder::null();
    }
    bool boolean(bool value)
    {
        keep(1);
        return Builder::boolean(value);
    }
    bool number_integer(number_integer_t value)
    {
        keep(sizeof value);
        return Builder::number_integer(value);
    }
    bool number_unsigned(number_unsigned_t value)
    {
        keep(sizeof value);
        return Builder::number_unsigned(value);
    }
    bool number_float(number_float_t value, const string_t& text)
    {
        keep(sizeof value);
        return Builder::number_float(value, text);
    }
    bool string(string_t& value)
    {
        m_count.tokenStart = m_count.bytes;
        if (m_heldKey) {
            m_photo(*m_heldKey, value);
            m_heldKey.reset();
            return true;
        }
        keep(value.size());
        return Builder::string(value);
    }
    bool binary(binary_t& value)
    {
        keep(value.size());
        return Builder::binary(value);
    }
    bool start_object(std::size_t size)
    {
        keep(1);
        enter();
        return Builder::start_object(size);
    }
    bool start_array(std::size_t size)
    {
        keep(1);
        enter();
        return Builder::start_array(size);
    }
    bool end_object()
    {
        leave();
        return Builder::end_object();
    }
    bool end_array()
    {
        leave();
        return Builder::end_array();
    }
    bool key(string_t& name)
    {
        m_count.tokenStart = m_count.bytes;
        if (m_depth == 1)
            m_inPhotos = name == "photos";
        if (m_depth == 2 && m_inPhotos) {
            m_heldKey = name;
            return true;
        }
        m_recordBytes += name.size();
        return Builder::key(name);
    }

private:
    // A value that stays in the tree: a held-back member name goes in first.
    void keep(std::size_t bytes)
    {
        m_count.tokenStart = m_count.bytes;
        if (m_heldKey) {
            std::string name = *std::exchange(m_heldKey, std::nullopt);
            m_recordBytes += name.size();
            Builder::key(name);
        }
        m_recordBytes += bytes;
        if (m_recordBytes > std::size_t(kMaxMenuRecordBytes))
            throw RefusedAction(kNotAMenuFileText);
    }
    void enter()
    {
        if (++m_depth > kMaxJsonDepth)
            throw JsonFormatError("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    }
    void leave()
    {
        m_count.tokenStart = m_count.bytes;
        if (--m_depth == 1)
            m_inPhotos = false;
    }

    const MenuFilePhoto& m_photo;
    ReadCount& m_count;
    int m_depth = 0;
    bool m_inPhotos = false;
    std::optional<std::string> m_heldKey;
    std::size_t m_recordBytes = 0;
};

} // namespace

Json readMenuFile(const QString& path, const MenuFilePhoto& photo)
{
    const QFileInfo info(path);
    if (info.exists() && info.size() > kMaxMenuFileBytes)
        throw FileTooLarge(kMenuFileTooLargeText, info.size(), kMaxMenuFileBytes);
    std::ifstream file(fsPath(path), std::ios::binary);
    if (!file)
        throw std::runtime_error("Cannot read " + path.toStdString());
    Json content;
    ReadCount count;
    MenuFileParser parser(content, photo, count);
    try {
        Json::sax_parse(CountedBytes(file.rdbuf(), &count), CountedBytes(), &parser);
    } catch (const Json::exception&) {
        throw RefusedAction(kNotAMenuFileText);
    } catch (const JsonFormatError&) {
        throw RefusedAction(kNotAMenuFileText);
    }
    if (!content.is_object())
        throw RefusedAction(kNotAMenuFileText);
    return content;
}

} // namespace ostrel
