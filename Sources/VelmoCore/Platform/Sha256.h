#pragma once

#include "Models/VelmoError.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace velmo {

// An incremental SHA-256 over libcrypto, which uses the processor's SHA
// instructions where it has them (some ten times Qt's own hash).
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(Sha256 &&) noexcept;
    Sha256 &operator=(Sha256 &&) noexcept;

    void add(const char *data, qsizetype size);
    void add(const QByteArray &data) { add(data.constData(), data.size()); }
    // 64 lower-case hexadecimal digits. The hasher is spent afterwards.
    QString finalHex();

    static QString hex(const QByteArray &data);
    // Reads the file in 256 KiB chunks; blocks, so keep it off the main
    // thread for large files. Throws Sha256::FileError when it cannot read.
    static QString hexOfFile(const QString &path);

    class FileError : public VelmoError {
    public:
        using VelmoError::VelmoError;
    };

private:
    struct Context;
    std::unique_ptr<Context> m_context;
};

} // namespace velmo
