/*
 * Looks up and sets header fields by name, ignoring letter case, with one lookup shared by
 * requests and responses.
 */
#include "Network/HTTPClient.h"

namespace velmo {

namespace {

// The first match wins; an absent field and one with an empty value look the same to the caller.
QByteArray findField(const HTTPHeaderFields &fields, const QByteArray &name)
{
    for (const auto &[key, value] : fields) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

} // namespace

void HTTPRequest::setHeaderField(const QByteArray &name, const QByteArray &value)
{
    for (auto &field : headerFields) {
        if (field.first.compare(name, Qt::CaseInsensitive) == 0) {
            // Only the value changes; the name keeps its earlier spelling and position.
            field.second = value;
            return;
        }
    }
    headerFields.append({name, value});
}

QByteArray HTTPRequest::headerField(const QByteArray &name) const
{
    return findField(headerFields, name);
}

QByteArray HTTPResponse::headerField(const QByteArray &name) const
{
    return findField(headerFields, name);
}

} // namespace velmo
