#pragma once

#include "Models/VelmoError.h"

#include <QString>

namespace velmo {

// Failures of the Google sign-in, of token exchange and refresh, and of
// Google Calendar calls; description() is the text the user sees.
class GoogleAuthError : public VelmoError {
public:
    enum class Kind {
        invalidCallback,
        tokenExchangeFailed,
        serverStartFailed,
        apiError,
        missingClientID,
        notAuthenticated,
        missingRefreshToken,
        cancelled,
        stateMismatch,
        browserUnavailable,
        missingAccountEmail,
    };

    static GoogleAuthError invalidCallback(const QString &message) { return {Kind::invalidCallback, message}; }
    static GoogleAuthError tokenExchangeFailed(const QString &message) { return {Kind::tokenExchangeFailed, message}; }
    static GoogleAuthError serverStartFailed(const QString &message) { return {Kind::serverStartFailed, message}; }
    static GoogleAuthError apiError(int statusCode, const QString &message) { return {Kind::apiError, message, statusCode}; }
    static GoogleAuthError missingClientID() { return {Kind::missingClientID}; }
    static GoogleAuthError notAuthenticated() { return {Kind::notAuthenticated}; }
    static GoogleAuthError missingRefreshToken() { return {Kind::missingRefreshToken}; }
    static GoogleAuthError cancelled() { return {Kind::cancelled}; }
    static GoogleAuthError stateMismatch() { return {Kind::stateMismatch}; }
    // The browser could not be started for the sign-in page.
    static GoogleAuthError browserUnavailable() { return {Kind::browserUnavailable}; }
    // Google gave tokens but no e-mail address to file the account under.
    static GoogleAuthError missingAccountEmail() { return {Kind::missingAccountEmail}; }

    Kind kind() const { return m_kind; }
    const QString &message() const { return m_message; }
    int statusCode() const { return m_statusCode; }
    QString description() const override { return describe(m_kind, m_message, m_statusCode); }

    bool operator==(const GoogleAuthError &other) const
    {
        return m_kind == other.m_kind && m_message == other.m_message && m_statusCode == other.m_statusCode;
    }

private:
    GoogleAuthError(Kind kind, const QString &message = {}, int statusCode = 0)
        : VelmoError(describe(kind, message, statusCode)),
          m_kind(kind), m_message(message), m_statusCode(statusCode) {}
    static QString describe(Kind kind, const QString &message, int statusCode);

    Kind m_kind;
    QString m_message;
    int m_statusCode;
};

} // namespace velmo
