#pragma once

#include "Models/VelmoError.h"

#include <QString>

namespace velmo {

// The store under the tokens refused or failed; carries its status code and message.
class TokenStoreError : public VelmoError {
public:
    static TokenStoreError unhandledStatus(int status, const QString &message = {});
    // The stored list has not been read yet.
    static TokenStoreError notLoaded();
    int status() const { return m_status; }
    const QString &message() const { return m_message; }
    QString description() const override;

private:
    TokenStoreError(int status, const QString &message);
    int m_status;
    QString m_message;
};

} // namespace velmo
