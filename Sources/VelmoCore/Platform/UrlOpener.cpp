/*
 * Passes the link to Qt's desktop services and returns their answer.
 */
#include "Platform/UrlOpener.h"

#include <QDesktopServices>

namespace velmo {

bool DesktopUrlOpener::open(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace velmo
