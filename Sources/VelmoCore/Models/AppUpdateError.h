#pragma once

#include "Models/VelmoError.h"

#include <QString>

namespace velmo {

// The updater's own failures; description() is the text the user sees.
class AppUpdateError : public VelmoError {
public:
    enum class Kind {
        invalidResponse,
        sha256Mismatch,
        extractionFailed,
        invalidSignature,
        bundleMismatch,
        installFailed,
        feedNotConfigured,
        appNotFoundInArchive,
        insecureAddress,
        downloadPageUnavailable,
    };

    // The HTTP status, or -1 when the answer was not an HTTP response.
    static AppUpdateError invalidResponse(int statusCode) { return {Kind::invalidResponse, {}, {}, statusCode}; }
    static AppUpdateError sha256Mismatch(const QString &expected, const QString &actual)
    {
        return {Kind::sha256Mismatch, expected, actual};
    }
    static AppUpdateError extractionFailed(const QString &output) { return {Kind::extractionFailed, output}; }
    static AppUpdateError invalidSignature(const QString &reason) { return {Kind::invalidSignature, reason}; }
    static AppUpdateError bundleMismatch(const QString &reason) { return {Kind::bundleMismatch, reason}; }
    static AppUpdateError installFailed(const QString &reason) { return {Kind::installFailed, reason}; }
    static AppUpdateError feedNotConfigured() { return {Kind::feedNotConfigured}; }
    static AppUpdateError appNotFoundInArchive() { return {Kind::appNotFoundInArchive}; }
    // A feed, archive or download page that is not an https address.
    static AppUpdateError insecureAddress(const QString &address) { return {Kind::insecureAddress, address}; }
    // The desktop could not open the download page.
    static AppUpdateError downloadPageUnavailable(const QString &address)
    {
        return {Kind::downloadPageUnavailable, address};
    }

    Kind kind() const { return m_kind; }
    // The payload text; the expected digest for sha256Mismatch.
    const QString &detail() const { return m_detail; }
    // The digest actually found, for sha256Mismatch.
    const QString &actualDigest() const { return m_actual; }
    int statusCode() const { return m_statusCode; }
    QString description() const override { return describe(m_kind, m_detail, m_statusCode); }

    bool operator==(const AppUpdateError &other) const
    {
        return m_kind == other.m_kind && m_detail == other.m_detail && m_actual == other.m_actual &&
               m_statusCode == other.m_statusCode;
    }

private:
    AppUpdateError(Kind kind, const QString &detail = {}, const QString &actual = {}, int statusCode = 0)
        : VelmoError(describe(kind, detail, statusCode)), m_kind(kind), m_detail(detail),
          m_actual(actual), m_statusCode(statusCode) {}
    static QString describe(Kind kind, const QString &detail, int statusCode);

    Kind m_kind;
    QString m_detail;
    QString m_actual;
    int m_statusCode;
};

} // namespace velmo
