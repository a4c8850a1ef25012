/*
 * Chooses a single join link from an event's URL, location and notes by trying sources in falling
 * order of confidence. extractBestLink first asks Meeting whether the explicit URL is joinable,
 * then scans the location and notes together, and last falls back to the location's own text.
 * extractURLs narrows what LinkScanner finds by scheme, and isOnPriorityHost decides which of
 * those links may jump ahead of earlier ones.
 */
#include "Models/MeetingLinkExtractor.h"

#include "Models/LinkScanner.h"
#include "Models/Meeting.h"

#include <QUrl>

namespace velmo {

const QStringList &MeetingLinkExtractor::priorityHosts()
{
    static const QStringList hosts{
        QStringLiteral("meet.google.com"),
        QStringLiteral("zoom.us"),
        QStringLiteral("teams.microsoft.com"),
        QStringLiteral("teams.live.com"),
        QStringLiteral("webex.com"),
        QStringLiteral("whereby.com"),
        QStringLiteral("around.co"),
        QStringLiteral("chime.aws"),
    };
    return hosts;
}

QStringList MeetingLinkExtractor::extractURLs(const QString &text)
{
    QStringList urls;
    for (const DetectedLink &link : LinkScanner::scan(text)) {
        // Without a colon, indexOf gives -1 and left(-1) returns the whole string, which matches
        // no scheme here, so such a link is dropped.
        const QString scheme = link.url.left(link.url.indexOf(QLatin1Char(':'))).toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("zoommtg")
            || scheme == QLatin1String("msteams"))
            urls.append(link.url);
    }
    return urls;
}

namespace {

bool isOnPriorityHost(const QString &link)
{
    const QString host = QUrl(link, QUrl::TolerantMode).host().toLower();
    if (host.isEmpty())
        return false;
    for (const QString &priority : MeetingLinkExtractor::priorityHosts()) {
        // The dot before the suffix is what makes a subdomain: "us02web.zoom.us" matches
        // "zoom.us", "notzoom.us" does not. The size test comes first so that the index passed to
        // at() cannot be negative.
        if (host == priority
            || (host.size() > priority.size() && host.endsWith(priority) && host.at(host.size() - priority.size() - 1) == u'.'))
            return true;
    }
    return false;
}

} // namespace

std::optional<QString> MeetingLinkExtractor::extractBestLink(const std::optional<QString> &explicitURL,
                                                             const std::optional<QString> &location,
                                                             const std::optional<QString> &notes)
{
    // The event's own URL wins only when the meeting can actually be joined
    // through it: a "mailto:" or "webcal:" address there must not hide the
    // meeting link written in the location or the notes.
    if (explicitURL) {
        Meeting probe;
        probe.locationOrLink = explicitURL;
        if (auto link = probe.joinURLText())
            return link;
    }

    QStringList parts;
    if (location)
        parts.append(*location);
    if (notes)
        parts.append(*notes);
    // The location goes in first, so its links outrank those of the notes. The line break keeps
    // the two texts from running together.
    const QStringList links = extractURLs(parts.join(QLatin1Char('\n')));
    for (const QString &link : links) {
        if (isOnPriorityHost(link))
            return link;
    }
    if (!links.isEmpty())
        return links.first();

    if (location) {
        const QString place = location->trimmed();
        if (!place.isEmpty())
            return place;
    }
    return std::nullopt;
}

} // namespace velmo
