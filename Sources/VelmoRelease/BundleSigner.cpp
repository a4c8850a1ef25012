/*
 * Turns a PEM Ed25519 key into the two files that seal a bundle. sign() takes the identity from
 * app-info.json, derives the public key and the team from the private key, scans the bundle, then
 * writes the encoded manifest and a signature over those same bytes. The OpenSSL, input and write
 * failures detected here leave through fail() as BundleManifestError.
 */
#include "BundleSigner.h"

#include "Platform/AppBundle.h"
#include "Services/BundleManifest.h"

#include <QDir>
#include <QSaveFile>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace velmo::BundleSigner {

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Bio = std::unique_ptr<BIO, decltype(&BIO_free)>;

[[noreturn]] void fail(const QString &reason)
{
    throw BundleManifestError(reason);
}

Key readKey(const QByteArray &pem)
{
    Bio bio(BIO_new_mem_buf(pem.constData(), int(pem.size())), &BIO_free);
    Key key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr, &EVP_PKEY_free);
    // PEM can hold other kinds of private key, such as RSA, which would load without an error; the
    // type check refuses them here.
    if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519)
        fail(QStringLiteral("the signing key is not an Ed25519 private key in PEM form"));
    return key;
}

QByteArray rawPublicKey(EVP_PKEY *key)
{
    QByteArray raw(32, '\0');
    // Goes in as the buffer's capacity and comes back as the number of bytes written.
    size_t length = size_t(raw.size());
    if (EVP_PKEY_get_raw_public_key(key, reinterpret_cast<unsigned char *>(raw.data()), &length) != 1 ||
        length != 32)
        fail(QStringLiteral("the signing key's public half cannot be read"));
    return raw;
}

QByteArray signature(EVP_PKEY *key, const QByteArray &message)
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    size_t length = 0;
    const auto *bytes = reinterpret_cast<const unsigned char *>(message.constData());
    // No digest is named because Ed25519 does its own hashing and takes the whole message in one
    // call. The null output buffer makes the first EVP_DigestSign only report the size needed, 64
    // bytes.
    if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key) != 1 ||
        EVP_DigestSign(context.get(), nullptr, &length, bytes, size_t(message.size())) != 1)
        fail(QStringLiteral("the manifest cannot be signed"));
    QByteArray result(qsizetype(length), '\0');
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char *>(result.data()), &length, bytes,
                       size_t(message.size())) != 1)
        fail(QStringLiteral("the manifest cannot be signed"));
    result.resize(qsizetype(length));
    return result;
}

QString infoText(const QJsonObject &info, const QString &key)
{
    const QJsonValue value = info.value(key);
    if (!value.isString() || value.toString().isEmpty())
        fail(QStringLiteral("app-info.json has no \"%1\"").arg(key));
    return value.toString();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves an earlier file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        fail(QStringLiteral("%1 cannot be written").arg(path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

} // namespace

QByteArray generatePrivateKey()
{
    Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), &EVP_PKEY_free);
    Bio bio(BIO_new(BIO_s_mem()), &BIO_free);
    if (!key || !bio || PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        fail(QStringLiteral("no key could be made"));
    char *data = nullptr;
    // The pointer leads into memory that the BIO owns, so the bytes are copied out before it is
    // freed on return.
    const long length = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, qsizetype(length));
}

QByteArray publicKeyOf(const QByteArray &privateKeyPem)
{
    return rawPublicKey(readKey(privateKeyPem).get());
}

void sign(const QString &bundlePath, const QByteArray &privateKeyPem)
{
    const Key key = readKey(privateKeyPem);
    const QDir bundle(bundlePath);
    const auto info = AppBundle::loadInfoDictionary(bundle.filePath(QStringLiteral("app-info.json")));
    if (!info)
        fail(QStringLiteral("%1 has no readable app-info.json").arg(bundlePath));

    BundleManifest manifest;
    manifest.bundleIdentifier = infoText(*info, QStringLiteral("CFBundleIdentifier"));
    manifest.version = infoText(*info, QStringLiteral("CFBundleShortVersionString"));
    bool ok = false;
    manifest.build = infoText(*info, QStringLiteral("CFBundleVersion")).toLongLong(&ok, 10);
    // "120" gives 120; "1.2" does not parse, and "-3" parses but is refused as negative.
    if (!ok || manifest.build < 0)
        fail(QStringLiteral("app-info.json's \"CFBundleVersion\" is not a build number"));
    manifest.publicKey = rawPublicKey(key.get());
    manifest.team = BundleManifest::keyIdentifier(manifest.publicKey);
    // The contents must be final by now: a listed file changed later no longer matches its entry.
    manifest.entries = BundleManifest::scan(bundlePath);

    const QByteArray bytes = manifest.encoded();
    writeFile(bundle.filePath(BundleManifest::manifestFileName()), bytes);
    // Signs the bytes held in memory, the same ones written as the manifest. The 64-byte signature
    // becomes 88 base64 characters and a newline.
    writeFile(bundle.filePath(BundleManifest::signatureFileName()), signature(key.get(), bytes).toBase64() + '\n');
}

} // namespace velmo::BundleSigner
