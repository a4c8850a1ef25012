/*
 * Streams a zip from a libarchive reader to a libarchive disk writer, one entry at a time. Each
 * header passes the count, path and type checks before the writer sees it, and its data is then
 * copied block by block against a running byte total. A failed check throws through refuse, so
 * entries written earlier stay on disk.
 */
#include "Services/UpdateArchiveExtractor.h"

#include "Models/AppUpdateError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace velmo {

namespace {

[[noreturn]] void refuse(const QString &reason)
{
    throw AppUpdateError::extractionFailed(reason);
}

QString archiveMessage(archive *handle)
{
    const char *text = archive_error_string(handle);
    return text ? QString::fromUtf8(text) : QStringLiteral("unknown error");
}

// Compares whole pieces, so "a/../b" is refused while "a..b/c" passes. Empty pieces are skipped,
// which lets a folder's trailing slash through.
bool isPlainRelativePath(const QString &path)
{
    if (path.isEmpty() || path.startsWith(u'/'))
        return false;
    for (const QString &piece : path.split(u'/', Qt::SkipEmptyParts)) {
        if (piece == u"..")
            return false;
    }
    return true;
}

using ArchiveHandle = std::unique_ptr<archive, int (*)(archive *)>;

} // namespace

void UpdateArchiveExtractor::extract(const QString &archivePath, const QString &destination) const
{
    // The handles free themselves when refuse throws anywhere below.
    ArchiveHandle reader(archive_read_new(), &archive_read_free);
    ArchiveHandle writer(archive_write_disk_new(), &archive_write_free);
    if (!reader || !writer)
        refuse(QStringLiteral("out of memory"));
    archive_read_support_format_zip(reader.get());
    // libarchive's own guards stand behind the checks below. Entries are
    // written at absolute paths below the destination (never by changing the
    // process's folder), so its absolute-path guard is the check below.
    archive_write_disk_set_options(writer.get(), ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                                                     ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_NO_OVERWRITE);
    if (archive_read_open_filename(reader.get(), QFile::encodeName(archivePath).constData(), 256 * 1024) !=
        ARCHIVE_OK)
        refuse(archiveMessage(reader.get()));

    // Without links on the way, so that the link guard looks only at what the archive made.
    const QString root = QFileInfo(destination).canonicalFilePath();
    // canonicalFilePath gives an empty string for a path that does not exist. Without this stop,
    // entries would be written from the file system's root.
    if (root.isEmpty())
        refuse(QStringLiteral("%1 does not exist").arg(destination));
    qint64 totalBytes = 0;
    int entries = 0;
    archive_entry *entry = nullptr;
    for (;;) {
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF)
            break;
        // libarchive's codes fall as they get worse, so a warning still lets the entry through and
        // only failures beyond it stop here.
        if (status < ARCHIVE_WARN)
            refuse(archiveMessage(reader.get()));
        // Folders count as well. With a cap of 20000, the 20001st header refuses the archive.
        if (++entries > m_limits.maximumEntries)
            refuse(QStringLiteral("the archive holds more than %1 entries").arg(m_limits.maximumEntries));

        const char *utf8 = archive_entry_pathname_utf8(entry);
        // A name that libarchive cannot give as UTF-8 becomes empty, which the path check refuses.
        const QString path = utf8 ? QString::fromUtf8(utf8) : QString();
        if (!isPlainRelativePath(path))
            refuse(QStringLiteral("the archive holds the unsafe path \"%1\"").arg(path));
        const mode_t type = archive_entry_filetype(entry);
        // A hard link is known by its target name, not by a file type of its own, so the type test
        // alone would miss it.
        if (archive_entry_hardlink(entry) || archive_entry_symlink(entry) || type == AE_IFLNK)
            refuse(QStringLiteral("the archive holds a link at %1").arg(path));
        if (type != AE_IFREG && type != AE_IFDIR)
            refuse(QStringLiteral("%1 is not a plain file or folder").arg(path));

        // Keeps only the read, write and execute bits: 04755 becomes 0755. It must precede the
        // header write, which takes the mode from the entry.
        archive_entry_set_perm(entry, archive_entry_perm(entry) & 0777);
        archive_entry_set_pathname_utf8(entry, (root + u'/' + path).toUtf8().constData());
        if (archive_write_header(writer.get(), entry) != ARCHIVE_OK)
            refuse(QStringLiteral("%1: %2").arg(path, archiveMessage(writer.get())));

        const void *block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        for (;;) {
            const int read = archive_read_data_block(reader.get(), &block, &size, &offset);
            if (read == ARCHIVE_EOF)
                break;
            if (read < ARCHIVE_WARN)
                refuse(QStringLiteral("%1: %2").arg(path, archiveMessage(reader.get())));
            totalBytes += qint64(size);
            // Tested before the write, so the block that crosses the cap never reaches the disk.
            // The total runs across all entries and counts unpacked bytes, not the sizes their
            // headers claim.
            if (totalBytes > m_limits.maximumBytes)
                refuse(QStringLiteral("the archive unpacks to more than %1 bytes").arg(m_limits.maximumBytes));
            if (archive_write_data_block(writer.get(), block, size, offset) < ARCHIVE_OK)
                refuse(QStringLiteral("%1: %2").arg(path, archiveMessage(writer.get())));
        }
        if (archive_write_finish_entry(writer.get()) < ARCHIVE_WARN)
            refuse(QStringLiteral("%1: %2").arg(path, archiveMessage(writer.get())));
    }
    // Closing applies what the writer put off, such as folder permissions. Freeing the handle
    // alone would lose an error from that step.
    if (archive_write_close(writer.get()) != ARCHIVE_OK)
        refuse(archiveMessage(writer.get()));
}

} // namespace velmo
