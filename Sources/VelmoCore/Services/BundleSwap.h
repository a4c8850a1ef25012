#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace velmo {

class ProgramLauncher;

// Puts a verified Velmo.app in place of the installed one. This process
// cannot replace the bundle it runs from while it runs, so a small shell
// script does it once the process has ended: it moves the installed bundle
// aside into the work folder, moves the new one into its place (each move
// one rename, as the work folder lies beside the installed bundle), starts
// it and waits for it to say it is running before it drops the backup. On
// any failure it puts the old bundle back, starts it and leaves the reason
// in a file for that start to show.
class BundleSwap {
public:
    struct Request {
        qint64 processId = 0;     // the running Velmo, which must end first
        QString newBundlePath;    // inside the work folder
        QString installedBundlePath;
        QString workFolder;
        QString failureReasonPath;
        // Rounds of 0.2 s to wait for the running Velmo to end, then for the
        // new version to start.
        int quitRounds = 75;
        int startRounds = 150;
    };

    // Whether this user may change the file or folder at a path.
    using WriteTest = std::function<bool(const QString &path)>;
    static bool userCanWrite(const QString &path);

    // Why the bundle at `bundlePath` cannot be replaced in place; none when it can.
    static std::optional<QString> replacementBlocker(const QString &bundlePath,
                                                     const WriteTest &canWrite = &BundleSwap::userCanWrite);

    // The script's text, always the same; the paths come as its arguments.
    static QString scriptText();

    // Writes the script into the work folder and starts it detached, with
    // every path as an argument of its own. Throws AppUpdateError when
    // either fails.
    static void start(const Request &request, ProgramLauncher &launcher);
};

} // namespace velmo
