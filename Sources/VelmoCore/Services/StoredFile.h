#pragma once

#include "Platform/Clock.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QString>

#include <memory>
#include <optional>

namespace velmo {

// One of Velmo's own JSON files: read whole, replaced atomically, and never
// overwritten while it still holds something that Velmo could not read. The
// file and the folders made for it are the user's alone (0600 and 0700).
class StoredFile {
public:
    StoredFile(QString path, std::shared_ptr<const Clock> clock);

    // `$XDG_DATA_HOME/Velmo`, the folder of the meetings file.
    static QString velmoDataFolder();
    // `$XDG_CONFIG_HOME/Velmo`, the folder of the settings file.
    static QString velmoConfigFolder();

    const QString &path() const { return m_path; }

    // Brings the file over from where an older version kept it, byte for
    // byte, when there is none here yet; when both exist, this one is kept
    // and the older one is put aside as "<name>.superseded-<time>". Call it
    // before the first read. True when the older file left its place; false
    // when there was none or it stayed. One that could not be moved is read
    // where it is until the first write here succeeds.
    bool adoptOlderFile(const QString &olderPath);

    // The file's bytes; nullopt when there is no file or it cannot be read
    // (an unreadable file is kept aside before the first write, as below).
    std::optional<QByteArray> read();

    // The file's JSON document; nullopt when there is no file, it cannot be
    // read, or it is not JSON (marked undecodable then).
    std::optional<QJsonDocument> readJson();

    // The bytes that read() gave could not be decoded. Before the first write
    // replaces the file, a copy is kept beside it as "<name>.corrupt-<time>".
    void markUndecodable() { m_needsBackup = true; }
    bool needsBackup() const { return m_needsBackup; }

    // Creates the folder, keeps an undecodable file aside, then replaces the
    // file atomically. False when nothing was written; the file is as it was
    // and writeError() says why.
    bool write(const QByteArray &bytes);
    // Why the last write failed, for the user; empty after a write that succeeded.
    const QString &writeError() const { return m_writeError; }

private:
    const QString &readPath() const { return m_readPath.isEmpty() ? m_path : m_readPath; }
    bool moveOver(const QString &olderPath);
    bool keepUnreadableAside();
    QString asidePath(const QString &path, const char *reason) const;

    QString m_path;
    // The older file, while it could not be moved here; else empty.
    QString m_readPath;
    std::shared_ptr<const Clock> m_clock;
    bool m_needsBackup = false;
    QString m_writeError;
};

} // namespace velmo
