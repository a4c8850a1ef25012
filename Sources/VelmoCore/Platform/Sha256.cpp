/*
 * Computes SHA-256 digests as hexadecimal text with OpenSSL's EVP interface. The static helpers
 * run the same sequence as a caller with data in pieces: construct, add any number of times, then
 * finalHex once.
 */
#include "Platform/Sha256.h"

#include <QFile>

#include <openssl/evp.h>

namespace velmo {

struct Sha256::Context {
    EVP_MD_CTX *md = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(md); }
};

Sha256::Sha256() : m_context(std::make_unique<Context>())
{
    // If this throws, m_context is already built, so its destructor still frees the digest
    // context.
    if (!m_context->md || EVP_DigestInit_ex(m_context->md, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 is not available.");
}

Sha256::~Sha256() = default;
// A hasher that was moved from has no context left; it may only be assigned to or destroyed.
Sha256::Sha256(Sha256 &&) noexcept = default;
Sha256 &Sha256::operator=(Sha256 &&) noexcept = default;

void Sha256::add(const char *data, qsizetype size)
{
    if (size > 0)
        EVP_DigestUpdate(m_context->md, data, size_t(size));
}

QString Sha256::finalHex()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(m_context->md, digest, &length);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex());
}

QString Sha256::hex(const QByteArray &data)
{
    Sha256 hasher;
    hasher.add(data);
    return hasher.finalHex();
}

QString Sha256::hexOfFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(file.errorString());
    Sha256 hasher;
    QByteArray chunk(256 * 1024, Qt::Uninitialized);
    for (;;) {
        // A negative count is a read error and zero is the end of the file, so an empty file
        // yields the digest of no bytes.
        const qint64 read = file.read(chunk.data(), chunk.size());
        if (read < 0)
            throw FileError(file.errorString());
        if (read == 0)
            break;
        hasher.add(chunk.constData(), read);
    }
    return hasher.finalHex();
}

} // namespace velmo
