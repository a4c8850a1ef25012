#pragma once

#include <QDateTime>
#include <QStringView>

#include <optional>

namespace velmo {

// RFC 3339 date-times as Google writes them: "2025-03-04T09:15:00Z",
// "2025-03-04T10:15:00.250+01:00". The offset is required: a text without one
// names no instant and gives nothing, as do out-of-range fields and trailing
// text. Fractional seconds are kept to the millisecond (cut, not rounded);
// "T" and "Z" may be lower case, as RFC 3339 allows. The result is in UTC.
std::optional<QDateTime> parseInternetDateTime(QStringView text);

} // namespace velmo
