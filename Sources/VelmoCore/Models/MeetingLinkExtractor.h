#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace velmo {

// Picks the link a meeting is joined through out of a calendar event's fields.
class MeetingLinkExtractor {
public:
    MeetingLinkExtractor() = delete;

    // Hosts of the video-meeting services, lower case. A link on one of them
    // or on a subdomain wins; between two such links text order decides,
    // not the order of this list.
    static const QStringList &priorityHosts();

    // The event's own URL when the meeting can join it; otherwise the first
    // link in location + notes on a meeting service, else the first link at
    // all, else the trimmed location (a room name), else nothing.
    static std::optional<QString> extractBestLink(const std::optional<QString> &explicitURL,
                                                  const std::optional<QString> &location,
                                                  const std::optional<QString> &notes);

private:
    // The http, https, zoommtg and msteams links of `text`, in text order.
    static QStringList extractURLs(const QString &text);
};

} // namespace velmo
