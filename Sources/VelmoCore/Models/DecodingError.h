#pragma once

#include <QString>

#include <stdexcept>

namespace velmo {

// Raised when a stored JSON document does not have the shape Velmo writes.
class DecodingError : public std::runtime_error {
public:
    explicit DecodingError(const QString &description)
        : std::runtime_error(description.toStdString()), m_description(description) {}
    const QString &description() const { return m_description; }

private:
    QString m_description;
};

} // namespace velmo
