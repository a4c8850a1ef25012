#include "Models/MeetingLinkExtractor.h"

#include "Models/Meeting.h"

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

QStringList MeetingLinkExtractor::extractURLs(const QString &)
{
    return {};
}

std::optional<QString> MeetingLinkExtractor::extractBestLink(const std::optional<QString> &explicitURL,
                                                             const std::optional<QString> &location,
                                                             const std::optional<QString> &)
{
    if (explicitURL) {
        Meeting probe;
        probe.locationOrLink = explicitURL;
        if (auto link = probe.joinURLText())
            return link;
    }
    if (location) {
        const QString place = location->trimmed();
        if (!place.isEmpty())
            return place;
    }
    return std::nullopt;
}

} // namespace velmo
