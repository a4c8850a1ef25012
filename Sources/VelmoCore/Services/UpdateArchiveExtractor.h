#pragma once

#include <QString>

namespace velmo {

// Unpacks an update's zip archive into a folder. Only plain files and
// folders below the folder are written: a link, a device or other special
// entry, an absolute path or one with a ".." piece refuses the whole
// archive, as does one that unpacks to more than the caps below. Set-user
// and set-group bits are dropped. Throws AppUpdateError (extraction
// failed) with the reason; what was written so far is left for the caller's
// clean-up of its work folder.
class UpdateArchiveExtractor {
public:
    struct Limits {
        qint64 maximumBytes = qint64(2) << 30;
        int maximumEntries = 20000;
    };

    UpdateArchiveExtractor() = default;
    explicit UpdateArchiveExtractor(Limits limits) : m_limits(limits) {}

    // `destination` must exist.
    void extract(const QString &archivePath, const QString &destination) const;

private:
    Limits m_limits;
};

} // namespace velmo
