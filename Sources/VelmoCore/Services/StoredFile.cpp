#include "Services/StoredFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace velmo {

namespace {

constexpr mode_t privateFolderMode = 0700;
constexpr QFileDevice::Permissions privateFileMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QString velmoFolderIn(QStandardPaths::StandardLocation location, const char *fallback)
{
    QString base = QStandardPaths::writableLocation(location);
    if (base.isEmpty())
        base = QDir::homePath() + QLatin1String(fallback);
    return base + QStringLiteral("/Velmo");
}

QString systemError(int code)
{
    return qt_error_string(code);
}

// Creates the folder and any missing parent, each for the user alone; folders
// that exist already are left as they are. The reason when it fails.
std::optional<QString> makeFolder(const QString &folder)
{
    QStringList missing;
    for (QString current = QDir::cleanPath(QDir::current().absoluteFilePath(folder)); !QFileInfo::exists(current);) {
        missing.prepend(current);
        const QString parent = QFileInfo(current).path();
        if (parent == current)
            break;
        current = parent;
    }
    for (const QString &path : std::as_const(missing)) {
        if (::mkdir(QFile::encodeName(path).constData(), privateFolderMode) != 0 && errno != EEXIST)
            return systemError(errno);
    }
    if (!QFileInfo(folder).isDir())
        return systemError(ENOTDIR);
    return std::nullopt;
}

// Writes the bytes to a temporary file beside `path`, private to the user, and
// renames it over `path` only once every step has succeeded. QSaveFile's own
// write() is not used: it buffers small writes, and when flushing them in
// commit() failed it still renamed, which on a full disk replaced a good file
// with a short one. Written straight to the file, every failure is seen here.
std::optional<QString> replaceAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    const auto failed = [&file](const QString &reason) {
        file.cancelWriting();
        return std::optional<QString>(reason);
    };
    // QSaveFile gives the new file the old one's mode; ours are private whatever it was.
    if (!file.setPermissions(privateFileMode))
        return failed(file.errorString());
    const int fd = file.handle();
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return failed(systemError(n < 0 ? errno : ENOSPC));
        written += n;
    }
    // Some file systems report a full disk only when the data reach it.
    if (::fdatasync(fd) != 0 && errno != EINVAL)
        return failed(systemError(errno));
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

std::optional<QByteArray> readWhole(const QString &path, QString *reason = nullptr)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QByteArray bytes = file.readAll();
        if (file.error() == QFileDevice::NoError)
            return bytes;
    }
    if (reason)
        *reason = file.errorString();
    return std::nullopt;
}

} // namespace

StoredFile::StoredFile(QString path, std::shared_ptr<const Clock> clock)
    : m_path(std::move(path)), m_clock(clock ? std::move(clock) : std::make_shared<SystemClock>())
{
}

QString StoredFile::velmoDataFolder()
{
    return velmoFolderIn(QStandardPaths::GenericDataLocation, "/.local/share");
}

QString StoredFile::velmoConfigFolder()
{
    return velmoFolderIn(QStandardPaths::GenericConfigLocation, "/.config");
}

bool StoredFile::adoptOlderFile(const QString &olderPath)
{
    if (olderPath.isEmpty() || QFileInfo(olderPath) == QFileInfo(m_path) || !QFileInfo::exists(olderPath))
        return false;
    const QByteArray from = QFile::encodeName(olderPath);
    if (QFileInfo::exists(m_path)) {
        // Renamed, not removed: it may hold something the user wants back.
        return ::rename(from.constData(), QFile::encodeName(asidePath(olderPath, "superseded")).constData()) == 0;
    }
    if (moveOver(olderPath))
        return true;
    // Read where it is until a write has put the file in its new place.
    m_readPath = olderPath;
    return false;
}

bool StoredFile::moveOver(const QString &olderPath)
{
    if (makeFolder(QFileInfo(m_path).absolutePath()))
        return false;
    if (::rename(QFile::encodeName(olderPath).constData(), QFile::encodeName(m_path).constData()) == 0)
        return true;
    if (errno != EXDEV)
        return false;
    // Another file system: copied with every step checked, then the old one goes.
    const auto bytes = readWhole(olderPath);
    if (!bytes || replaceAtomically(m_path, *bytes))
        return false;
    QFile::remove(olderPath);
    return true;
}

std::optional<QByteArray> StoredFile::read()
{
    if (!QFileInfo::exists(readPath()))
        return std::nullopt;
    auto bytes = readWhole(readPath());
    if (!bytes)
        m_needsBackup = true;
    return bytes;
}

std::optional<QJsonDocument> StoredFile::readJson()
{
    const auto bytes = read();
    if (!bytes)
        return std::nullopt;
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(*bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        markUndecodable();
        return std::nullopt;
    }
    return document;
}

QString StoredFile::asidePath(const QString &path, const char *reason) const
{
    const QString stamp = m_clock->now().toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    const QString base = path + QLatin1Char('.') + QLatin1String(reason) + QLatin1Char('-') + stamp;
    QString target = base;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = base + QLatin1Char('-') + QString::number(n);
    return target;
}

bool StoredFile::keepUnreadableAside()
{
    const QString &source = readPath();
    if (!QFileInfo::exists(source)) {
        m_needsBackup = false;
        return true;
    }
    // Copied with the same checked write as the file itself (private, as it
    // may hold anything the user kept there): a short copy is no copy.
    QString reason;
    const auto bytes = readWhole(source, &reason);
    if (!bytes) {
        m_writeError = reason;
        return false;
    }
    if (const auto failure = replaceAtomically(asidePath(source, "corrupt"), *bytes)) {
        m_writeError = *failure;
        return false;
    }
    m_needsBackup = false;
    return true;
}

bool StoredFile::write(const QByteArray &bytes)
{
    if (const auto failure = makeFolder(QFileInfo(m_path).absolutePath())) {
        m_writeError = *failure;
        return false;
    }
    // Losing the user's reminders or settings to a file we merely failed to
    // read is worse than not saving: without the copy, nothing is written.
    if (m_needsBackup && !keepUnreadableAside())
        return false;
    if (const auto failure = replaceAtomically(m_path, bytes)) {
        m_writeError = *failure;
        return false;
    }
    m_writeError.clear();
    m_readPath.clear();
    return true;
}

} // namespace velmo
