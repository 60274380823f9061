// Reading a menu file as a stream: its records are kept, its photos pass one at a time.
#include "core/refused_action.h"
#include "host/services/menu/menu_file.h"
#include "platform/durable_files.h"

#include <QFileInfo>

#include <cctype>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace ostrel {
namespace {

// The most bytes a text's escape takes: a character outside the first plane, as two escapes of
// six bytes each.
constexpr qint64 kLongestEscape = 12;

// How far the reading has come, and where the token being read began. While the next value is
// a photo's text, `photoNext` is set; `inPhotoText` once its opening quote has passed, and `cut`
// once it was cut short. `escape` counts the bytes of an escape in it still to come.
struct ReadCount {
    qint64 bytes = 0;
    qint64 tokenStart = 0;
    bool photoNext = false;
    bool inPhotoText = false;
    bool cut = false;
    int escape = 0;
};

// The file's bytes for the parser, refusing a file that grows past the limit while it is read
// and a single token larger than the largest picture the photo store takes: the parser holds a
// whole token in memory. A photo's text that long is cut short instead: the rest of it is passed
// over up to its closing quote, and the photo is dropped.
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
        const char passed = std::char_traits<char>::to_char_type(m_buffer->sbumpc());
        count();
        const bool boundary = follow(passed);
        const qint64 over = m_count->bytes - m_count->tokenStart - kMaxMenuTokenBytes;
        if (over > 0 && !m_count->cut) {
            if (!m_count->inPhotoText || over > kLongestEscape)
                throw RefusedAction(kNotAMenuFileText);
            // Cut where the parser takes a quote as the text's end: outside an escape and between
            // characters.
            if (boundary) {
                passOverText();
                m_count->cut = true;
            }
        }
        return *this;
    }
    bool operator==(const CountedBytes& other) const { return atEnd() == other.atEnd(); }

private:
    void count()
    {
        if (++m_count->bytes > kMaxMenuFileBytes)
            throw FileTooLarge(kMenuFileTooLargeText, m_count->bytes, kMaxMenuFileBytes);
    }
    // Follows the photo's text through its escapes; gives whether a cut may follow the byte.
    bool follow(char passed)
    {
        if (!m_count->inPhotoText) {
            if (m_count->photoNext && passed == '"')
                m_count->inPhotoText = true;
            else if (m_count->photoNext && passed != ':' && !std::isspace(static_cast<unsigned char>(passed)))
                m_count->photoNext = false;
            m_count->escape = 0;
            return false;
        }
        // After a backslash one byte, or a "u" and four hexadecimal digits.
        if (m_count->escape > 0) {
            m_count->escape = m_count->escape == 1 && passed == 'u' ? 4 : m_count->escape - 1;
            return false;
        }
        if (passed == '\\') {
            m_count->escape = 1;
            return false;
        }
        return static_cast<unsigned char>(passed) < 0x80;
    }
    // Passes over the rest of the text, leaving its closing quote (or the end) for the parser.
    void passOverText()
    {
        bool escaped = false;
        for (;;) {
            const auto next = m_buffer->sgetc();
            if (std::char_traits<char>::eq_int_type(next, std::char_traits<char>::eof()))
                return;
            if (!escaped && std::char_traits<char>::to_char_type(next) == '"')
                return;
            escaped = !escaped && std::char_traits<char>::to_char_type(next) == '\\';
            m_buffer->sbumpc();
            count();
        }
    }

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
            // A text cut short costs only its photo.
            if (!std::exchange(m_count.cut, false))
                m_photo(*m_heldKey, value);
            m_heldKey.reset();
            endPhotoText();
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
            m_count.photoNext = true;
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
        endPhotoText();
        if (m_heldKey) {
            std::string name = *std::exchange(m_heldKey, std::nullopt);
            m_recordBytes += name.size();
            Builder::key(name);
        }
        m_recordBytes += bytes;
        if (m_recordBytes > std::size_t(kMaxMenuRecordBytes))
            throw RefusedAction(kNotAMenuFileText);
    }
    void endPhotoText()
    {
        m_count.photoNext = false;
        m_count.inPhotoText = false;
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
