#pragma once

#include "host/server/http_message.h"

#include <http_parser.h>

#include <cstddef>
#include <deque>
#include <utility>

namespace ostrel {

// Turns the bytes of one connection into requests, pipelined ones included, within the limits
// a server on a shared Wi-Fi needs. Once it fails it stays failed and reads nothing more.
class RequestParser {
public:
    // Request line and headers together.
    static constexpr std::size_t kMaxHeadBytes = 16 * 1024;
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024;

    RequestParser();
    RequestParser(const RequestParser&) = delete;
    RequestParser& operator=(const RequestParser&) = delete;

    // Reads what it can; complete requests queue up in `requests`.
    void feed(const char* data, std::size_t size);

    // 0 while the bytes are a valid stream; else the status to answer before closing:
    // 400 malformed, 413 body too large, 431 request line and headers too large.
    [[nodiscard]] int failure() const { return m_failure; }
    // True while a request has begun but not ended.
    [[nodiscard]] bool inRequest() const { return m_inRequest; }
    // The last complete request asked to take the connection over (WebSocket); bytes after it
    // are not HTTP and are left unread.
    [[nodiscard]] bool upgraded() const { return m_upgraded; }
    // The bytes read past the request that took the connection over.
    [[nodiscard]] QByteArray takeRest() { return std::exchange(m_rest, {}); }

    struct Parsed {
        HttpRequest request;
        bool keepAlive = true;
    };
    std::deque<Parsed> requests;

private:
    static int onMessageBegin(http_parser* p);
    static int onUrl(http_parser* p, const char* at, std::size_t length);
    static int onHeaderField(http_parser* p, const char* at, std::size_t length);
    static int onHeaderValue(http_parser* p, const char* at, std::size_t length);
    static int onHeadersComplete(http_parser* p);
    static int onBody(http_parser* p, const char* at, std::size_t length);
    static int onMessageComplete(http_parser* p);

    bool countHead(std::size_t length);
    void fail(int status) { m_failure = status; }

    http_parser m_parser;
    http_parser_settings m_settings;
    HttpRequest m_current;
    QByteArray m_url;
    bool m_lastWasValue = false;
    std::size_t m_headBytes = 0;
    bool m_inRequest = false;
    bool m_upgraded = false;
    QByteArray m_rest;
    int m_failure = 0;
};

} // namespace ostrel
