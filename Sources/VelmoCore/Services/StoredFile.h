#pragma once

#include "Platform/Clock.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QString>

#include <memory>
#include <optional>

namespace velmo {

// One of Velmo's own JSON files: read whole, replaced atomically, and never
// overwritten while it still holds something that Velmo could not read.
class StoredFile {
public:
    StoredFile(QString path, std::shared_ptr<const Clock> clock);

    // `$XDG_DATA_HOME/Velmo`, the folder of the settings and meetings files.
    static QString velmoDataFolder();

    const QString &path() const { return m_path; }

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
    // file atomically. False when nothing was written; the file is as it was.
    bool write(const QByteArray &bytes);

private:
    bool keepUnreadableAside();

    QString m_path;
    std::shared_ptr<const Clock> m_clock;
    bool m_needsBackup = false;
};

} // namespace velmo
