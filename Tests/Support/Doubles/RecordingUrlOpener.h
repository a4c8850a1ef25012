#pragma once

#include "Platform/UrlOpener.h"

#include <QList>

namespace velmo {

// Records what it was asked to open; for tests.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl &url) override
    {
        opened.append(url);
        return succeeds;
    }
    QList<QUrl> opened;
    bool succeeds = true;
};

} // namespace velmo
