#pragma once

#include "Models/VelmoError.h"

#include <QString>

namespace velmo {

// Raised when a stored JSON document does not have the shape Velmo writes.
class DecodingError : public VelmoError {
public:
    explicit DecodingError(const QString &description) : VelmoError(description), m_description(description) {}
    QString description() const override { return m_description; }

private:
    QString m_description;
};

} // namespace velmo
