#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The records of Google Calendar's JSON replies that Velmo reads. Every
// listed key is type-checked: a value of the wrong type fails the whole reply
// with a DecodingError instead of quietly reading as empty. Keys that are not
// listed are ignored; an optional key that is missing or null is absent.
// Lists that are absent read as empty: nothing downstream tells the two apart.
namespace velmo {

struct GoogleEventDateTime {
    std::optional<QString> dateTime;
    std::optional<QString> date;

    static GoogleEventDateTime fromJson(const QJsonObject &object);
    bool operator==(const GoogleEventDateTime &) const = default;
};

struct GoogleEventAttendee {
    std::optional<bool> isSelf; // key "self"
    std::optional<QString> responseStatus;

    static GoogleEventAttendee fromJson(const QJsonObject &object);
    bool operator==(const GoogleEventAttendee &) const = default;
};

struct GoogleConferenceEntryPoint {
    std::optional<QString> entryPointType;
    std::optional<QString> uri;

    static GoogleConferenceEntryPoint fromJson(const QJsonObject &object);
    bool operator==(const GoogleConferenceEntryPoint &) const = default;
};

struct GoogleConferenceData {
    QList<GoogleConferenceEntryPoint> entryPoints;

    static GoogleConferenceData fromJson(const QJsonObject &object);
    bool operator==(const GoogleConferenceData &) const = default;
};

struct GoogleEventItem {
    QString id;
    std::optional<QString> status;
    std::optional<QString> summary;
    std::optional<QString> description;
    std::optional<QString> location;
    std::optional<QString> hangoutLink;
    std::optional<GoogleEventDateTime> start;
    std::optional<GoogleEventDateTime> end;
    QList<GoogleEventAttendee> attendees;
    std::optional<GoogleConferenceData> conferenceData;

    static GoogleEventItem fromJson(const QJsonObject &object);
    bool operator==(const GoogleEventItem &) const = default;
};

// One page of an events reply.
struct GoogleEventsListResponse {
    QList<GoogleEventItem> items;
    std::optional<QString> nextPageToken;

    static GoogleEventsListResponse decode(const QByteArray &body);
};

struct GoogleCalendarListItem {
    QString id;
    std::optional<QString> summary;
    std::optional<QString> summaryOverride;
    std::optional<QString> backgroundColor;
    std::optional<bool> primary;

    static GoogleCalendarListItem fromJson(const QJsonObject &object);
};

// One page of a calendar-list reply.
struct GoogleCalendarListResponse {
    QList<GoogleCalendarListItem> items;
    std::optional<QString> nextPageToken;

    static GoogleCalendarListResponse decode(const QByteArray &body);
};

// The body of a failed request: {"error": {"code": 403, "message": "…"}}.
struct GoogleAPIErrorEnvelope {
    struct Body {
        std::optional<qint64> code; // read for its type, not used
        std::optional<QString> message;
    };
    std::optional<Body> error;

    static GoogleAPIErrorEnvelope decode(const QByteArray &body);
};

} // namespace velmo
