#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

namespace velmo {

// The base of every failure Velmo raises itself: what() for logs, and
// description() for the text the user sees.
class VelmoError : public std::runtime_error {
public:
    explicit VelmoError(const QString &description) : std::runtime_error(description.toStdString()) {}
    virtual QString description() const { return QString::fromUtf8(what()); }
};

// The user-facing text of a caught failure: a VelmoError's description, the
// message of any other exception, else `fallback`.
QString failureDescription(const std::exception_ptr &failure, const QString &fallback);

} // namespace velmo
