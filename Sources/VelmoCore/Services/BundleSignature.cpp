/*
 * Loads a bundle's manifest and signature files and returns the decoded manifest only after an
 * Ed25519 check over its raw bytes. Both readers go through readFiles() and then checked(). They
 * differ in the key they pass and in what a wholly unsigned bundle means: readOwn() returns none,
 * readSignedBy() throws.
 */
#include "Services/BundleSignature.h"

#include <QDir>
#include <QFile>

#include <openssl/evp.h>

#include <memory>

namespace velmo::BundleSignature {

namespace {

constexpr qint64 maximumManifestBytes = 16 << 20;

// The manifest stays as the exact bytes read, because the signature covers those and not the
// decoded fields. The signature is already out of base64 here.
struct SignedFiles {
    QByteArray manifest;
    QByteArray signature;
};

// Both signature files; none when neither exists.
std::optional<SignedFiles> readFiles(const QString &bundlePath)
{
    const QDir bundle(bundlePath);
    QFile manifest(bundle.filePath(BundleManifest::manifestFileName()));
    QFile signature(bundle.filePath(BundleManifest::signatureFileName()));
    // Only the absence of both files counts as unsigned. With just one present, opening the other
    // fails below and the call throws.
    if (!manifest.exists() && !signature.exists())
        return std::nullopt;
    if (!manifest.open(QIODevice::ReadOnly) || !signature.open(QIODevice::ReadOnly))
        throw BundleManifestError(QStringLiteral("the bundle's manifest or signature cannot be read"));
    // A downloaded bundle's files are outside input: none of them is read whole when it is huge.
    if (manifest.size() > maximumManifestBytes || signature.size() > 1024)
        throw BundleManifestError(QStringLiteral("the bundle's manifest or signature is too large"));
    // The strict option rejects any character outside the base64 alphabet, so a trailing newline
    // left in place would fail the whole signature.
    const auto decoded =
        QByteArray::fromBase64Encoding(signature.readAll().trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw BundleManifestError(QStringLiteral("the bundle's signature is not base64 text"));
    return SignedFiles{manifest.readAll(), decoded.decoded};
}

BundleManifest checked(const SignedFiles &files, const std::optional<QByteArray> &trustedKey)
{
    // Decoding comes first because the key may have to come from the manifest. Without a trusted
    // key the check shows that manifest and signature belong together; with one, the manifest's
    // own key plays no part.
    BundleManifest manifest = BundleManifest::decode(files.manifest);
    if (!verify(trustedKey.value_or(manifest.publicKey), files.manifest, files.signature))
        throw BundleManifestError(trustedKey ? QStringLiteral("the bundle is not signed with Velmo's signing key")
                                             : QStringLiteral("the bundle's signature does not match its manifest"));
    return manifest;
}

} // namespace

bool verify(const QByteArray &publicKey, const QByteArray &message, const QByteArray &signature)
{
    // A key of the wrong length yields null here, which the test below turns into false.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char *>(publicKey.constData()),
                                    size_t(publicKey.size())),
        &EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!key || !context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // Compared with 1 because OpenSSL may report errors as negative values, which a plain truth
    // test would accept.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                            size_t(signature.size()), reinterpret_cast<const unsigned char *>(message.constData()),
                            size_t(message.size())) == 1;
}

std::optional<BundleManifest> readOwn(const QString &bundlePath)
{
    const std::optional<SignedFiles> files = readFiles(bundlePath);
    if (!files)
        return std::nullopt;
    return checked(*files, std::nullopt);
}

BundleManifest readSignedBy(const QString &bundlePath, const QByteArray &trustedKey)
{
    const std::optional<SignedFiles> files = readFiles(bundlePath);
    if (!files)
        throw BundleManifestError(QStringLiteral("the bundle is not signed"));
    return checked(*files, trustedKey);
}

} // namespace velmo::BundleSignature
