#pragma once

#include "Models/VelmoError.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace velmo {

// The secret store could not be reached, was locked, or refused the request.
// Distinct from "no such item", which is an empty optional.
class SecretStoreError : public VelmoError {
public:
    SecretStoreError(int code, const QString &message) : VelmoError(message), m_code(code), m_message(message) {}
    int code() const { return m_code; }
    const QString &message() const { return m_message; }
    QString description() const override { return m_message; }

private:
    int m_code;
    QString m_message;
};

// One byte string per (service, account) pair, kept by the desktop's secret
// service. Every call may throw SecretStoreError.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    virtual std::optional<QByteArray> read(const QString &service, const QString &account) = 0;
    virtual void write(const QString &service, const QString &account, const QByteArray &data) = 0;
    // Removing an item that does not exist is not an error.
    virtual void remove(const QString &service, const QString &account) = 0;
};

} // namespace velmo
