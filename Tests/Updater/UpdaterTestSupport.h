/*
 * Builds the inputs of the updater tests and reads their results back: signing keys, small
 * application bundles, zip archives with chosen entries, and snapshots of folders.
 * makeSignedBundle() has makeBundle() lay out the files and then signs them, while writeZip() lets
 * libarchive write an archive and afterwards patches the finished bytes. File writing goes through
 * writeBytes(), which throws when it cannot open its target, so a broken setup stops the test. The
 * functions are inline so that several test sources can include them.
 */
#pragma once

#include "BundleSigner.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <archive.h>
#include <archive_entry.h>

#include <sys/stat.h>

#include <memory>

#include <ostream>

// Stays in the global namespace because GoogleTest finds it by argument-dependent lookup, and that
// is where QString lives.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace velmo::test {

// Two throwaway signing keys, made once per run: the release key and a stranger's.
inline const QByteArray &releaseKey()
{
    // Made on the first call and kept for the rest of the run, so signing and checking see the
    // same key.
    static const QByteArray key = BundleSigner::generatePrivateKey();
    return key;
}

inline const QByteArray &strangerKey()
{
    static const QByteArray key = BundleSigner::generatePrivateKey();
    return key;
}

// Creates missing parent folders and replaces existing content. Permissions are set after the file
// is closed; when none are given, the mode is left alone.
inline void writeBytes(const QString &path, const QByteArray &bytes, QFile::Permissions permissions = {})
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    file.write(bytes);
    file.close();
    if (permissions)
        QFile::setPermissions(path, permissions);
}

// Gives empty bytes for a file that cannot be opened, just as for an empty one.
inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A small Velmo.app: app-info.json, a picture in Resources/ and a bin/velmo
// shell program that appends "<version> <bundle>" to $VELMO_TEST_LOG and,
// unless `starts` is false, tells a waiting install script it has started.
struct BundleRecipe {
    QString version = QStringLiteral("1.0.0");
    qint64 build = 1;
    QString identifier = QStringLiteral("app.velmo.Velmo");
    bool starts = true;
    // In place of the shell program above, when given.
    QByteArray program{};
};

inline QString makeBundle(const QString &bundlePath, const BundleRecipe &recipe = {})
{
    QDir().mkpath(bundlePath + QStringLiteral("/bin"));
    const QJsonObject info{{QStringLiteral("CFBundleIdentifier"), recipe.identifier},
                           {QStringLiteral("CFBundleShortVersionString"), recipe.version},
                           {QStringLiteral("CFBundleVersion"), QString::number(recipe.build)}};
    writeBytes(bundlePath + QStringLiteral("/app-info.json"), QJsonDocument(info).toJson());
    // The version is part of the content, so bundles of different versions differ here too.
    writeBytes(bundlePath + QStringLiteral("/Resources/AppIcon.png"),
               QByteArray("picture of ") + recipe.version.toUtf8());
    // The program finds its bundle from its own path: run as X/bin/velmo at version 1.0.0, it logs
    // "1.0.0 X", with X made absolute. Without the log variable it writes nothing.
    QByteArray program = "#!/bin/sh\n"
                         "here=$(cd \"$(dirname \"$0\")/..\" && pwd)\n"
                         "[ -n \"$VELMO_TEST_LOG\" ] && echo \"" + recipe.version.toUtf8()
        + " $here\" >> \"$VELMO_TEST_LOG\"\n";
    // The started file is created empty; its existence is the signal. Otherwise the program ends
    // with status 1 and leaves no such file.
    if (recipe.starts)
        program += "[ -n \"$VELMO_UPDATE_STARTED_FILE\" ] && : > \"$VELMO_UPDATE_STARTED_FILE\"\n";
    else
        program += "exit 1\n";
    // Replaces the whole script, so `starts` and the log line have no effect then.
    if (!recipe.program.isEmpty())
        program = recipe.program;
    // These flags add up to mode 0755, which the program needs in order to be run directly.
    writeBytes(bundlePath + QStringLiteral("/bin/velmo"), program,
               QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                   QFile::ReadOther | QFile::ExeOther);
    return bundlePath;
}

inline QString makeSignedBundle(const QString &bundlePath, const BundleRecipe &recipe = {},
                                const QByteArray &key = releaseKey())
{
    makeBundle(bundlePath, recipe);
    // Signing comes last, since a signature made earlier could not cover files that were still to
    // be written.
    BundleSigner::sign(bundlePath, key);
    return bundlePath;
}

// Everything below a folder, byte for byte: path → type, mode and content
// (or link target).
inline QMap<QString, QByteArray> snapshot(const QString &folder)
{
    // Sorted by path, so the order in which the file system lists items does not affect a
    // comparison.
    QMap<QString, QByteArray> items;
    // Hidden and System bring in dot files, broken links and special files that a plain listing
    // would leave out. Links to folders are listed but not entered.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // lstat describes a link itself, where stat would describe its target.
        struct stat info {};
        ::lstat(QFile::encodeName(path).constData(), &info);
        // The octal mode includes the file type, so a regular file with mode 0755 starts with
        // "100755 ", and a folder in place of a file shows up as a difference.
        QByteArray item = QByteArray::number(info.st_mode, 8) + ' ';
        if (S_ISREG(info.st_mode))
            item += readBytes(path);
        else if (S_ISLNK(info.st_mode))
            item += QFile::symLinkTarget(path).toUtf8();
        items.insert(QDir(folder).relativeFilePath(path), item);
    }
    return items;
}

// One entry of a hand-made zip archive, safe or not.
struct ZipEntry {
    // A device cannot be put in a zip by its writer: it is written as a file
    // and its central-directory mode patched to a character device's.
    enum class Kind { file, directory, symlink, device };
    QString name{};
    Kind kind = Kind::file;
    QByteArray data{};
    QString linkTarget{};
    // Permission bits only; the file type comes from `kind`.
    int mode = 0644;
};

inline void writeZip(const QString &path, const QList<ZipEntry> &entries)
{
    // The deleter frees the writer on the throwing paths below as well.
    std::unique_ptr<archive, decltype(&archive_write_free)> zip(archive_write_new(), &archive_write_free);
    archive_write_set_format_zip(zip.get());
    if (archive_write_open_filename(zip.get(), QFile::encodeName(path).constData()) != ARCHIVE_OK)
        throw std::runtime_error("cannot write the zip");
    for (const ZipEntry &item : entries) {
        std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(),
                                                                            &archive_entry_free);
        archive_entry_set_pathname_utf8(entry.get(), item.name.toUtf8().constData());
        archive_entry_set_perm(entry.get(), mode_t(item.mode));
        switch (item.kind) {
        case ZipEntry::Kind::file:
            archive_entry_set_filetype(entry.get(), AE_IFREG);
            // The size belongs to the entry's header, so it is set before the header is written
            // and the data follows.
            archive_entry_set_size(entry.get(), item.data.size());
            break;
        case ZipEntry::Kind::directory:
            archive_entry_set_filetype(entry.get(), AE_IFDIR);
            break;
        case ZipEntry::Kind::symlink:
            archive_entry_set_filetype(entry.get(), AE_IFLNK);
            archive_entry_set_symlink_utf8(entry.get(), item.linkTarget.toUtf8().constData());
            break;
        case ZipEntry::Kind::device:
            archive_entry_set_filetype(entry.get(), AE_IFREG);
            archive_entry_set_size(entry.get(), item.data.size());
            break;
        }
        if (archive_write_header(zip.get(), entry.get()) != ARCHIVE_OK)
            throw std::runtime_error(archive_error_string(zip.get()));
        if (!item.data.isEmpty())
            archive_write_data(zip.get(), item.data.constData(), size_t(item.data.size()));
    }
    // Closing writes the central directory, which the patching below needs, so the archive must be
    // complete before it is read back.
    archive_write_close(zip.get());
    zip.reset();

    QByteArray bytes = readBytes(path);
    for (const ZipEntry &item : entries) {
        if (item.kind != ZipEntry::Kind::device)
            continue;
        // Central directory header: signature, then the name's length at 28,
        // the external attributes (mode in the high half) at 38, the name at 46.
        const QByteArray name = item.name.toUtf8();
        // Visits each central directory signature in turn, stepping past its four bytes, until
        // indexOf returns -1. Headers with a different name are left as they are.
        for (qsizetype at = bytes.indexOf("PK\x01\x02"); at >= 0; at = bytes.indexOf("PK\x01\x02", at + 4)) {
            if (bytes.mid(at + 46, name.size()) != name)
                continue;
            // With the default mode this is 0020000 | 0644 = 0x21A4. Zip numbers are little-endian
            // and the mode is the upper half of the field at 38, so 0xA4 goes to offset 40 and
            // 0x21 to 41.
            const quint32 mode = 0020000 | quint32(item.mode);
            bytes[at + 40] = char(mode & 0xFF);
            bytes[at + 41] = char(mode >> 8);
        }
    }
    // Without a device entry this puts back the same bytes.
    writeBytes(path, bytes);
}

} // namespace velmo::test
