#pragma once

#include <QUrl>

namespace velmo {

// Hands a link to the desktop (browser, meeting application, settings pane).
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the desktop could not open it.
    virtual bool open(const QUrl &url) = 0;
};

class DesktopUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl &url) override;
};

} // namespace velmo
