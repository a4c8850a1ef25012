/*
 * Tells whether an installed bundle can be replaced, and hands the replacement itself to a
 * detached shell script. start() does not ask replacementBlocker() again, so callers have to do
 * that beforehand. It writes the script into the work folder and launches it with the process id,
 * the paths and the round counts. From then on the script works alone and reports a failure only
 * through the reason file.
 */
#include "Services/BundleSwap.h"

#include "Platform/ProgramLauncher.h"
#include "Models/AppUpdateError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>

namespace velmo {

namespace {

[[noreturn]] void fail(const QString &reason)
{
    throw AppUpdateError::installFailed(reason);
}

// The script reads its arguments by position; their order here is its contract.
const char *const script = R"SH(#!/bin/sh
# Puts a downloaded Velmo.app in place of the installed one once Velmo has
# quit, and starts it. Every path comes as an argument, never as script text.
TARGET_PID="$1"
NEW_APP="$2"
TARGET_APP="$3"
BACKUP_APP="$4"
WORK_DIR="$5"
REASON_FILE="$6"
QUIT_ROUNDS="$7"
START_ROUNDS="$8"
STARTED_FILE="$WORK_DIR/started"

# A process that has ended but is not yet reaped counts as ended.
running() {
    state=$(sed -n 's/^.*) \(.\).*$/\1/p' "/proc/$1/stat" 2>/dev/null)
    [ -n "$state" ] && [ "$state" != Z ] && [ "$state" != X ]
}

give_reason() {
    mkdir -p "$(dirname "$REASON_FILE")" 2>/dev/null
    printf '%s\n' "$1" > "$REASON_FILE.new" && mv -f "$REASON_FILE.new" "$REASON_FILE"
}

launch() {
    "$1/bin/velmo" </dev/null >/dev/null 2>&1 &
}

i=0
while running "$TARGET_PID"; do
    if [ "$i" -ge "$QUIT_ROUNDS" ]; then
        give_reason "Velmo did not quit, so the update was not installed."
        rm -rf "$WORK_DIR"
        exit 1
    fi
    sleep 0.2
    i=$((i + 1))
done

if ! mv -T "$TARGET_APP" "$BACKUP_APP"; then
    give_reason "The installed Velmo.app could not be moved aside, so it was left as it was."
    rm -rf "$WORK_DIR"
    launch "$TARGET_APP"
    exit 1
fi

if ! mv -T "$NEW_APP" "$TARGET_APP"; then
    if mv -T "$BACKUP_APP" "$TARGET_APP"; then
        give_reason "The new version could not be moved into place, so Velmo was left as it was."
        rm -rf "$WORK_DIR"
    else
        give_reason "The new version could not be moved into place, and the version before is in $BACKUP_APP."
    fi
    launch "$TARGET_APP"
    exit 1
fi

VELMO_UPDATE_STARTED_FILE="$STARTED_FILE" "$TARGET_APP/bin/velmo" </dev/null >/dev/null 2>&1 &
NEW_PID=$!
i=0
while [ ! -e "$STARTED_FILE" ]; do
    if [ "$i" -ge "$START_ROUNDS" ] || ! running "$NEW_PID"; then
        [ -e "$STARTED_FILE" ] && break
        kill "$NEW_PID" 2>/dev/null
        if mv -T "$TARGET_APP" "$WORK_DIR/failed.app" && mv -T "$BACKUP_APP" "$TARGET_APP"; then
            give_reason "The new version did not start, so Velmo went back to the version before."
            rm -rf "$WORK_DIR"
        else
            give_reason "The new version did not start, and the version before is in $BACKUP_APP."
        fi
        launch "$TARGET_APP"
        exit 1
    fi
    sleep 0.2
    i=$((i + 1))
done

rm -rf "$WORK_DIR"
)SH";

} // namespace

bool BundleSwap::userCanWrite(const QString &path)
{
    // access() judges by the real user's rights and also refuses on a read-only file system. A
    // failure of any kind, a missing path included, reads as not writable.
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

std::optional<QString> BundleSwap::replacementBlocker(const QString &bundlePath, const WriteTest &canWrite)
{
    const QFileInfo bundle(bundlePath);
    // suffix() is the part after the last dot, so a folder /opt/Velmo.app passes and /opt/velmo
    // does not. The comparison is case-sensitive, and a plain file with the right name is turned
    // down too.
    if (bundle.suffix() != u"app" || !bundle.isDir())
        return QStringLiteral("Velmo is not running from a Velmo.app folder");
    // Moving the bundle aside needs write access to its folder and, as the
    // move changes its parent, to the bundle itself.
    if (!canWrite(bundle.absolutePath()) || !canWrite(bundle.absoluteFilePath()))
        return QStringLiteral("Velmo is installed in %1, which you cannot change").arg(bundle.absolutePath());
    return std::nullopt;
}

QString BundleSwap::scriptText()
{
    return QString::fromUtf8(script);
}

void BundleSwap::start(const Request &request, ProgramLauncher &launcher)
{
    const QString scriptPath = QDir(request.workFolder).filePath(QStringLiteral("install-update.sh"));
    // QSaveFile writes to a temporary file and renames it on commit, so a failed write never
    // leaves half a script under the final name.
    QSaveFile file(scriptPath);
    // The order of this chain matters: the permissions can only be set once commit() has put the
    // file at its final path, and the first step that fails skips the rest.
    if (!file.open(QIODevice::WriteOnly) || file.write(scriptText().toUtf8()) < 0 || !file.commit() ||
        !QFile::setPermissions(scriptPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        fail(QStringLiteral("the install script could not be written"));
    // The shell takes the first entry as the script to run, so the process id becomes $1 and
    // startRounds $8. With the default rounds the script waits up to about 75 x 0.2 = 15 s for the
    // quit and 150 x 0.2 = 30 s for the start. The backup lies in the work folder, so removing
    // that folder at the end drops it as well.
    const QStringList arguments{scriptPath,
                                QString::number(request.processId),
                                request.newBundlePath,
                                request.installedBundlePath,
                                QDir(request.workFolder).filePath(QStringLiteral("Velmo-backup.app")),
                                request.workFolder,
                                request.failureReasonPath,
                                QString::number(request.quitRounds),
                                QString::number(request.startRounds)};
    // Success means only that the shell was launched; the swap happens after this process has
    // ended.
    if (!launcher.startDetached(QStringLiteral("/bin/sh"), arguments))
        fail(QStringLiteral("the install script could not be started"));
}

} // namespace velmo
