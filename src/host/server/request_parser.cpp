// HTTP/1.1 request parsing over http_parser, with the head and body limits.
#include "host/server/request_parser.h"

namespace ostrel {
namespace {

// Feeds a connection's bytes to http_parser, whose callbacks build one request at a time and queue
// it when complete. A URL, header or body may arrive in several pieces, so the callbacks append
// and keep count. A callback that finds a limit exceeded records the status and returns non-zero,
// which stops the parser; feed then ignores later input. An upgrade stops the parser in the same
// way, and feed keeps the unread bytes for the next protocol.
RequestParser& self(http_parser* p)
{
    return *static_cast<RequestParser*>(p->data);
}

} // namespace

RequestParser::RequestParser()
{
    http_parser_init(&m_parser, HTTP_REQUEST);
    m_parser.data = this;
    http_parser_settings_init(&m_settings);
    m_settings.on_message_begin = &onMessageBegin;
    m_settings.on_url = &onUrl;
    m_settings.on_header_field = &onHeaderField;
    m_settings.on_header_value = &onHeaderValue;
    m_settings.on_headers_complete = &onHeadersComplete;
    m_settings.on_body = &onBody;
    m_settings.on_message_complete = &onMessageComplete;
}

void RequestParser::feed(const char* data, std::size_t size)
{
    // http_parser takes a zero-length call as the end of the stream, so an empty chunk must not
    // reach it.
    if (m_failure != 0 || m_upgraded || size == 0)
        return;
    const std::size_t read = http_parser_execute(&m_parser, &m_settings, data, size);
    if (m_upgraded && read < size)
        m_rest = QByteArray(data + read, qsizetype(size - read));
    // A stop by a callback also shows up as a parser error, so the recorded status or the upgrade
    // is checked first; otherwise a 413 would turn into a 400.
    if (m_failure != 0 || m_upgraded)
        return;
    if (HTTP_PARSER_ERRNO(&m_parser) != HPE_OK || read != size)
        fail(400);
}

bool RequestParser::countHead(std::size_t length)
{
    m_headBytes += length;
    if (m_headBytes <= kMaxHeadBytes)
        return true;
    fail(431);
    return false;
}

int RequestParser::onMessageBegin(http_parser* p)
{
    auto& s = self(p);
    s.m_current = {};
    s.m_url.clear();
    s.m_lastWasValue = false;
    s.m_headBytes = 0;
    s.m_inRequest = true;
    return 0;
}

int RequestParser::onUrl(http_parser* p, const char* at, std::size_t length)
{
    auto& s = self(p);
    if (!s.countHead(length))
        return 1;
    s.m_url.append(at, qsizetype(length));
    return 0;
}

int RequestParser::onHeaderField(http_parser* p, const char* at, std::size_t length)
{
    auto& s = self(p);
    if (!s.countHead(length))
        return 1;
    // A new pair starts only after a value; a further piece of the same name, such as "Ho" then
    // "st", extends the last pair.
    if (s.m_lastWasValue || s.m_current.headers.empty())
        s.m_current.headers.emplace_back();
    s.m_current.headers.back().first.append(QByteArray(at, qsizetype(length)).toLower());
    s.m_lastWasValue = false;
    return 0;
}

int RequestParser::onHeaderValue(http_parser* p, const char* at, std::size_t length)
{
    auto& s = self(p);
    if (!s.countHead(length))
        return 1;
    if (s.m_current.headers.empty())
        return 1;
    s.m_current.headers.back().second.append(at, qsizetype(length));
    s.m_lastWasValue = true;
    return 0;
}

int RequestParser::onHeadersComplete(http_parser* p)
{
    auto& s = self(p);
    http_parser_url url;
    http_parser_url_init(&url);
    if (http_parser_parse_url(s.m_url.constData(), std::size_t(s.m_url.size()), 0, &url) != 0
        || !(url.field_set & (1 << UF_PATH))) {
        s.fail(400);
        // Not 1, which http_parser takes here to mean that the request has no body.
        return -1;
    }
    const auto part = [&](int field) {
        return s.m_url.mid(url.field_data[field].off, url.field_data[field].len);
    };
    s.m_current.path = part(UF_PATH);
    if (url.field_set & (1 << UF_QUERY))
        s.m_current.query = part(UF_QUERY);
    s.m_current.method = http_method_str(static_cast<http_method>(p->method));
    // ULLONG_MAX means that no length was declared, as with a chunked body, which onBody measures
    // instead. A declared 65536 passes; 65537 is refused before any body is read.
    if (p->content_length != ULLONG_MAX && p->content_length > kMaxBodyBytes) {
        s.fail(413);
        return -1;
    }
    return 0;
}

int RequestParser::onBody(http_parser* p, const char* at, std::size_t length)
{
    auto& s = self(p);
    if (std::size_t(s.m_current.body.size()) + length > kMaxBodyBytes) {
        s.fail(413);
        return 1;
    }
    s.m_current.body.append(at, qsizetype(length));
    return 0;
}

int RequestParser::onMessageComplete(http_parser* p)
{
    auto& s = self(p);
    s.m_inRequest = false;
    s.requests.push_back({std::move(s.m_current), http_should_keep_alive(p) != 0});
    s.m_current = {};
    if (p->upgrade) {
        s.m_upgraded = true;
        return 1;
    }
    return 0;
}

} // namespace ostrel
