// A release tool, not shipped with Velmo: makes the signing key, signs a
// Velmo.app and packs it into the zip archive that the release feed offers.

#include "BundleSigner.h"
#include "ReleaseArchive.h"
#include "Services/BundleManifest.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

using namespace velmo;

namespace {

int usage()
{
    std::fputs("usage: velmo-release keygen <private-key.pem>\n"
               "       velmo-release sign <Velmo.app> <private-key.pem>\n"
               "       velmo-release zip <Velmo.app> <archive.zip>\n",
               stderr);
    return 2;
}

QByteArray readKeyFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BundleManifestError(QStringLiteral("%1 cannot be read").arg(path));
    return file.readAll();
}

void printTeam(const QByteArray &privateKeyPem)
{
    std::printf("team %s\n", qPrintable(BundleManifest::keyIdentifier(BundleSigner::publicKeyOf(privateKeyPem))));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    try {
        if (arguments.size() == 2 && arguments[0] == u"keygen") {
            const QByteArray key = BundleSigner::generatePrivateKey();
            QFile file(arguments[1]);
            // Readable by its owner only, from the first byte on; never over an existing key.
            if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner) ||
                file.write(key) != key.size() || !file.flush())
                throw BundleManifestError(QStringLiteral("%1 cannot be written (it may exist already)").arg(arguments[1]));
            printTeam(key);
        } else if (arguments.size() == 3 && arguments[0] == u"sign") {
            const QByteArray key = readKeyFile(arguments[2]);
            BundleSigner::sign(arguments[1], key);
            printTeam(key);
        } else if (arguments.size() == 3 && arguments[0] == u"zip") {
            ReleaseArchive::write(arguments[1], arguments[2]);
        } else {
            return usage();
        }
    } catch (const BundleManifestError &error) {
        std::fprintf(stderr, "velmo-release: %s\n", qPrintable(error.description()));
        return 1;
    }
    return 0;
}
