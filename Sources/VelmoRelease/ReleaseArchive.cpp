/*
 * Packs a bundle into a zip through libarchive. write() adds the bundle folder first, then the
 * scanned entries, then the manifest and signature files if they exist; add() stores one item with
 * its permissions and modification time, and streams the contents of a file.
 */
#include "ReleaseArchive.h"

#include "Services/BundleManifest.h"

#include <QDir>
#include <QFile>
#include <QDateTime>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

#include <sys/stat.h>

namespace velmo::ReleaseArchive {

namespace {

[[noreturn]] void fail(archive *handle)
{
    throw BundleManifestError(QString::fromUtf8(archive_error_string(handle)));
}

void add(archive *zip, const QString &name, const QString &source, bool isDirectory, int mode)
{
    std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(), &archive_entry_free);
    // The trailing slash is how a zip marks a folder: "Velmo.app" is stored as "Velmo.app/".
    archive_entry_set_pathname_utf8(entry.get(), (isDirectory ? name + u'/' : name).toUtf8().constData());
    archive_entry_set_filetype(entry.get(), isDirectory ? AE_IFDIR : AE_IFREG);
    archive_entry_set_perm(entry.get(), mode_t(mode));
    archive_entry_set_mtime(entry.get(), QFileInfo(source).lastModified().toSecsSinceEpoch(), 0);
    QFile file(source);
    if (!isDirectory) {
        if (!file.open(QIODevice::ReadOnly))
            throw BundleManifestError(QStringLiteral("%1 cannot be read").arg(source));
        // The size is part of the header, so it must be set before the header is written.
        archive_entry_set_size(entry.get(), file.size());
    }
    if (archive_write_header(zip, entry.get()) != ARCHIVE_OK)
        fail(zip);
    // A 600 KiB file goes out in chunks of 256, 256 and 88 KiB; an empty file gets a header and no
    // data.
    while (!isDirectory && !file.atEnd()) {
        const QByteArray chunk = file.read(256 * 1024);
        if (chunk.isEmpty() || archive_write_data(zip, chunk.constData(), size_t(chunk.size())) < 0)
            fail(zip);
    }
}

int modeOf(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        throw BundleManifestError(QStringLiteral("%1 cannot be read").arg(path));
    // Drops the file type bits and keeps the permissions: 0100644 becomes 0644.
    return int(info.st_mode & 07777);
}

} // namespace

void write(const QString &bundlePath, const QString &zipPath)
{
    // "/out/Velmo.app" gives "Velmo.app", the prefix of every path in the archive. bundlePath must
    // not end in a slash, which would make this name empty.
    const QString root = QFileInfo(bundlePath).fileName();
    std::unique_ptr<archive, decltype(&archive_write_free)> zip(archive_write_new(), &archive_write_free);
    if (archive_write_set_format_zip(zip.get()) != ARCHIVE_OK ||
        archive_write_open_filename(zip.get(), QFile::encodeName(zipPath).constData()) != ARCHIVE_OK)
        fail(zip.get());
    add(zip.get(), root, bundlePath, true, modeOf(bundlePath));
    // The manifest lists everything but its own two files, which travel too.
    QList<BundleManifestEntry> entries = BundleManifest::scan(bundlePath);
    // The last two fields of these entries stay blank because the loop below reads only path, type
    // and mode.
    for (const QString &name : {BundleManifest::manifestFileName(), BundleManifest::signatureFileName()}) {
        const QString path = QDir(bundlePath).filePath(name);
        if (QFileInfo::exists(path))
            entries.append({name, BundleManifestEntry::Type::file, modeOf(path), 0, {}});
    }
    for (const BundleManifestEntry &entry : entries)
        add(zip.get(), root + u'/' + entry.path, QDir(bundlePath).filePath(entry.path),
            entry.type == BundleManifestEntry::Type::directory, entry.mode);
    // Closing writes the zip's central directory, so an error can still appear here; leaving it to
    // the unique_ptr would discard the result.
    if (archive_write_close(zip.get()) != ARCHIVE_OK)
        fail(zip.get());
}

} // namespace velmo::ReleaseArchive
