#pragma once

#include <QByteArray>

#include <functional>

namespace velmo::test {

// What a forked child may not do that the test process itself can: stand-ins
// for a full disk and a read-only folder that need neither root nor a mount.
struct ChildLimits {
    // The most bytes any file may hold in the child (RLIMIT_FSIZE, with
    // SIGXFSZ ignored, so a write beyond it fails with EFBIG); none when negative.
    qint64 fileSizeLimit = -1;
    // Without root's overrides of file modes, so a folder without write
    // permission refuses root too.
    bool withoutPermissionOverride = false;
};

// Runs `body` in a forked child under `limits` and gives the bytes it
// returned, or "<child failed>" when it did not finish. The child shares the
// test's memory as it was at the fork and leaves without running any
// destructor; only what `body` returns comes back.
QByteArray runInChild(const ChildLimits &limits, const std::function<QByteArray()> &body);

} // namespace velmo::test
