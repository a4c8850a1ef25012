/*
 * Turns a bundle's folder tree into a sorted list of entries, and carries that list to and from
 * the JSON manifest that gets signed. scan() reads the disk and encoded() writes the JSON;
 * decode() reads it back, refusing malformed input, and differenceFrom() holds its entries against
 * a scan. Both sides must agree on path order, octal modes, lower-case digests and the two names
 * left out at the root. Bad input throws BundleManifestError, while a mismatch comes back as text.
 */
#include "Services/BundleManifest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include <sys/stat.h>

namespace velmo {

namespace {

// These words are both the JSON values that decode() accepts and part of differenceFrom()'s
// messages, so rewording one makes manifests already written unreadable.
QString typeText(BundleManifestEntry::Type type)
{
    return type == BundleManifestEntry::Type::directory ? QStringLiteral("directory") : QStringLiteral("file");
}

// A path inside the bundle: relative, with no empty, "." or ".." piece.
bool isPlainRelativePath(const QString &path)
{
    if (path.isEmpty() || path.startsWith(u'/'))
        return false;
    // split() keeps empty pieces: "a//b" gives "a", "" and "b", and "a/" ends in an empty one, so
    // both are refused. Each path thus has one spelling, which the comparison by text relies on.
    for (const QString &piece : path.split(u'/')) {
        if (piece.isEmpty() || piece == u"." || piece == u"..")
            return false;
    }
    return true;
}

QString requireString(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        throw BundleManifestError(QStringLiteral("the manifest has no text \"%1\"").arg(key));
    return value.toString();
}

qint64 requireInteger(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    const double number = value.toDouble(-1);
    // The trip through qint64 drops a fraction: 1.5 comes back as 1 and is refused, while 42 comes
    // back unchanged.
    if (!value.isDouble() || number < 0 || number != double(qint64(number)))
        throw BundleManifestError(QStringLiteral("the manifest has no whole number \"%1\"").arg(key));
    return qint64(number);
}

QByteArray fileDigest(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // addData() reads to the end of the file and returns false when reading fails, so a partly
    // read file yields no digest.
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        throw BundleManifestError(QStringLiteral("%1 cannot be read").arg(path));
    return hash.result().toHex();
}

void scanFolder(const QString &root, const QString &relative, QList<BundleManifestEntry> &entries)
{
    const QDir folder(relative.isEmpty() ? root : root + u'/' + relative);
    // Hidden and System bring in dot files, sockets and dangling links. Without them such items
    // would escape the refusal below and differenceFrom()'s search for extras.
    const QStringList names =
        folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &name : names) {
        // A manifest cannot hold its own digest, nor that of a signature made over it. Deeper
        // down, a file with either name is listed like any other.
        if (relative.isEmpty() &&
            (name == BundleManifest::manifestFileName() || name == BundleManifest::signatureFileName()))
            continue;
        const QString path = relative.isEmpty() ? name : relative + u'/' + name;
        const QString absolute = root + u'/' + path;
        struct stat info {};
        // lstat() describes a link itself, so a link ends in the refusal below; stat() would let
        // the scan follow it out of the bundle.
        if (::lstat(QFile::encodeName(absolute).constData(), &info) != 0)
            throw BundleManifestError(QStringLiteral("%1 cannot be read").arg(path));
        BundleManifestEntry entry;
        entry.path = path;
        entry.mode = int(info.st_mode & 07777);
        if (S_ISDIR(info.st_mode)) {
            entry.type = BundleManifestEntry::Type::directory;
            entries.append(entry);
            scanFolder(root, path, entries);
        } else if (S_ISREG(info.st_mode)) {
            entry.size = info.st_size;
            entry.sha256 = fileDigest(absolute);
            entries.append(entry);
        } else {
            throw BundleManifestError(QStringLiteral("%1 is not a plain file or folder").arg(path));
        }
    }
}

} // namespace

QByteArray BundleManifest::encoded() const
{
    QJsonArray files;
    for (const BundleManifestEntry &entry : entries) {
        // The mode goes out as octal text padded to four digits: 0755 becomes "755", then "0755".
        // decode() reads it back in base 8.
        QJsonObject file{{QStringLiteral("path"), entry.path},
                         {QStringLiteral("type"), typeText(entry.type)},
                         {QStringLiteral("mode"), QString::number(entry.mode, 8).rightJustified(4, u'0')}};
        if (entry.type == BundleManifestEntry::Type::file) {
            file.insert(QStringLiteral("size"), double(entry.size));
            file.insert(QStringLiteral("sha256"), QString::fromLatin1(entry.sha256));
        }
        files.append(file);
    }
    const QJsonObject document{{QStringLiteral("bundleIdentifier"), bundleIdentifier},
                               {QStringLiteral("version"), version},
                               {QStringLiteral("build"), double(build)},
                               {QStringLiteral("team"), team},
                               {QStringLiteral("publicKey"), QString::fromLatin1(publicKey.toBase64())},
                               {QStringLiteral("files"), files}};
    // The signature covers these exact bytes, so a change of layout alone calls for a new
    // signature.
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

BundleManifest BundleManifest::decode(const QByteArray &bytes)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        throw BundleManifestError(QStringLiteral("the manifest is not a JSON object"));
    const QJsonObject object = document.object();

    BundleManifest manifest;
    manifest.bundleIdentifier = requireString(object, QStringLiteral("bundleIdentifier"));
    manifest.version = requireString(object, QStringLiteral("version"));
    manifest.build = requireInteger(object, QStringLiteral("build"));
    manifest.team = requireString(object, QStringLiteral("team"));
    const auto key = QByteArray::fromBase64Encoding(requireString(object, QStringLiteral("publicKey")).toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
    if (!key || key.decoded.size() != 32)
        throw BundleManifestError(QStringLiteral("the manifest's public key is not an Ed25519 key"));
    manifest.publicKey = key.decoded;
    // Both fields come from the same document: this shows that they agree, not that the signature
    // is valid.
    if (manifest.team != keyIdentifier(manifest.publicKey))
        throw BundleManifestError(QStringLiteral("the manifest's team does not name its key"));

    const QJsonValue files = object.value(QStringLiteral("files"));
    if (!files.isArray())
        throw BundleManifestError(QStringLiteral("the manifest lists no files"));
    // Null until the first entry, which has nothing to follow.
    QString previous;
    for (const QJsonValue &value : files.toArray()) {
        if (!value.isObject())
            throw BundleManifestError(QStringLiteral("a manifest entry is not an object"));
        const QJsonObject file = value.toObject();
        BundleManifestEntry entry;
        entry.path = requireString(file, QStringLiteral("path"));
        // Sorted and unique, so each path is listed once.
        if (!isPlainRelativePath(entry.path) || (!previous.isNull() && entry.path <= previous))
            throw BundleManifestError(QStringLiteral("the manifest lists the path \"%1\" out of place").arg(entry.path));
        previous = entry.path;
        const QString type = requireString(file, QStringLiteral("type"));
        if (type != u"file" && type != u"directory")
            throw BundleManifestError(QStringLiteral("%1 has the unknown type \"%2\"").arg(entry.path, type));
        entry.type = type == u"file" ? BundleManifestEntry::Type::file : BundleManifestEntry::Type::directory;
        bool ok = false;
        entry.mode = requireString(file, QStringLiteral("mode")).toInt(&ok, 8);
        if (!ok || entry.mode < 0 || entry.mode > 07777)
            throw BundleManifestError(QStringLiteral("%1 has no valid mode").arg(entry.path));
        // A folder keeps size 0 and an empty digest, as scanFolder() leaves them, so the two sides
        // compare equal.
        if (entry.type == BundleManifestEntry::Type::file) {
            entry.size = requireInteger(file, QStringLiteral("size"));
            entry.sha256 = requireString(file, QStringLiteral("sha256")).toLatin1();
        }
        manifest.entries.append(entry);
    }
    return manifest;
}

QList<BundleManifestEntry> BundleManifest::scan(const QString &bundlePath)
{
    QList<BundleManifestEntry> entries;
    scanFolder(QDir::cleanPath(bundlePath), QString(), entries);
    // The walk's order is not the order decode() demands. With a folder "a" holding "b" beside
    // "a.txt", it yields "a", "a/b", "a.txt", but "." sorts before "/", so "a.txt" must precede
    // "a/b".
    std::sort(entries.begin(), entries.end(),
              [](const BundleManifestEntry &a, const BundleManifestEntry &b) { return a.path < b.path; });
    return entries;
}

QString BundleManifest::differenceFrom(const QList<BundleManifestEntry> &actual) const
{
    // Matched entries are struck off this map, so what remains at the end is extra; being ordered
    // by key, it names the smallest such path.
    QMap<QString, BundleManifestEntry> found;
    for (const BundleManifestEntry &entry : actual)
        found.insert(entry.path, entry);
    for (const BundleManifestEntry &signedEntry : entries) {
        const auto it = found.constFind(signedEntry.path);
        if (it == found.constEnd())
            return QStringLiteral("%1 is missing").arg(signedEntry.path);
        // Type is compared before content: a folder standing in for a file has size 0 and no
        // digest, and would otherwise be reported as changed.
        if (it->type != signedEntry.type)
            return QStringLiteral("%1 is not a %2").arg(signedEntry.path, typeText(signedEntry.type));
        if (it->size != signedEntry.size || it->sha256 != signedEntry.sha256)
            return QStringLiteral("%1 was changed").arg(signedEntry.path);
        if (it->mode != signedEntry.mode)
            return QStringLiteral("%1 has other permissions than were signed").arg(signedEntry.path);
        found.erase(it);
    }
    if (!found.isEmpty())
        return QStringLiteral("%1 is not part of the signed bundle").arg(found.firstKey());
    return QString();
}

QString BundleManifest::keyIdentifier(const QByteArray &publicKey)
{
    // Ten bytes give 20 digits. decode() compares them case-sensitively with the stored team, so
    // another length or case here would make it refuse existing manifests.
    return QString::fromLatin1(QCryptographicHash::hash(publicKey, QCryptographicHash::Sha256).left(10).toHex().toUpper());
}

} // namespace velmo
