// Requests and answers of the guest server's HTTP layer.
#include "host/server/http_message.h"

#include <QUrlQuery>

namespace ostrel {
namespace {

// Looks up request and answer headers and query parameters, and builds the two ready-made answer
// shapes. Header names are compared byte for byte, so callers must pass them in lower case, and of
// repeated headers the first one counts.
QByteArray find(const HttpHeaders& headers, const QByteArray& name)
{
    for (const auto& [key, value] : headers)
        if (key == name)
            return value;
    return {};
}

} // namespace

QByteArray HttpRequest::header(const QByteArray& name) const
{
    return find(headers, name);
}

std::optional<QString> HttpRequest::queryValue(const QString& name) const
{
    const QUrlQuery items(QString::fromUtf8(query));
    // Tells an absent parameter from one that is present but empty: `?q=` gives an empty string
    // for `q`, not none.
    if (!items.hasQueryItem(name))
        return std::nullopt;
    return items.queryItemValue(name, QUrl::FullyDecoded);
}

QByteArray HttpResponse::header(const QByteArray& name) const
{
    return find(headers, name);
}

void HttpResponse::setHeader(const QByteArray& name, const QByteArray& value)
{
    // Overwrites the first entry of that name in place, so a second call for the same name adds no
    // duplicate.
    for (auto& [key, old] : headers)
        if (key == name) {
            old = value;
            return;
        }
    headers.emplace_back(name, value);
}

HttpResponse HttpResponse::text(int status, const QByteArray& body)
{
    return {status, {{"content-type", "text/plain; charset=utf-8"}}, body, std::nullopt};
}

HttpResponse HttpResponse::empty(int status)
{
    return {status, {}, {}, std::nullopt};
}

} // namespace ostrel
