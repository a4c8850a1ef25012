#pragma once

#include <QString>

#include <stdexcept>

namespace velmo {

// Why a downloaded update was not installed; the kind says which step refused it.
class UpdateInstallError : public std::runtime_error {
public:
    enum class Kind { extractionFailed, invalidSignature, bundleMismatch, appNotFoundInArchive, installFailed };

    UpdateInstallError(Kind kind, const QString &payload)
        : std::runtime_error(payload.toStdString()), m_kind(kind), m_payload(payload) {}
    Kind kind() const { return m_kind; }
    const QString &payload() const { return m_payload; }

private:
    Kind m_kind;
    QString m_payload;
};

} // namespace velmo
