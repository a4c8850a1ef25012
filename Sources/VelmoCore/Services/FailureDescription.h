#pragma once

#include <QString>

#include <exception>

namespace velmo {

// The user-facing text of whatever a calendar source, the sign-in or the
// secret store threw: the error's own description where it has one, the
// message of any other exception, else `fallback`.
QString failureDescription(const std::exception_ptr &failure, const QString &fallback);

} // namespace velmo
