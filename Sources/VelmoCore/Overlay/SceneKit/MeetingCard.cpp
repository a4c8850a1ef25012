/*
 * Turns a reminder event into the texts, symbols and buttons of a card, and routes button clicks
 * to the scene's callbacks. The builders full, simple and breakBar share fillMeetingRows for the
 * time and countdown rows, then add what their kind shows. Everything that depends on the clock is
 * worked out from the now passed in, so a card is a snapshot and must be built again for its
 * countdown to move on.
 */
#include "Overlay/SceneKit/MeetingCard.h"

#include "Models/ReminderTimeFormatter.h"

#include <QLocale>
#include <QRegularExpression>

namespace velmo {

void CardAction::perform(const SceneCallbacks &callbacks) const
{
    switch (kind) {
    case Kind::join:
        // An unset callback makes the click do nothing; calling an empty std::function would
        // throw.
        if (callbacks.onJoin)
            callbacks.onJoin(url);
        break;
    case Kind::snooze:
        if (callbacks.onSnooze)
            callbacks.onSnooze(seconds);
        break;
    case Kind::dismiss:
        if (callbacks.onDismiss)
            callbacks.onDismiss();
        break;
    }
}

void addCardButton(HitRegions &hits, const CardButton &button, const QPainterPath &shape, const QTransform &toHost,
                   const SceneCallbacks &callbacks)
{
    // The lambda holds its own copies of the action and the callbacks, because the click can come
    // after the button and the caller's callbacks are gone.
    const CardAction action = button.action;
    hits.add(button.id, shape, toHost, [action, callbacks] { action.perform(callbacks); });
}

const CardButton *MeetingCard::button(const QString &id) const
{
    // The result points into buttons and is valid only while that list stays unchanged; an unknown
    // id gives null.
    for (const CardButton &b : buttons) {
        if (b.id == id)
            return &b;
    }
    return nullptr;
}

namespace MeetingCards {

namespace {

std::optional<QString> nonEmpty(const std::optional<QString> &text)
{
    // An empty string counts as absent, so callers have one case to test.
    if (!text || text->isEmpty())
        return std::nullopt;
    return text;
}

// The locale's medium date: its long form without the weekday, months abbreviated.
QString mediumDateFormat(const QLocale &locale)
{
    QString format = locale.dateFormat(QLocale::LongFormat);
    // Takes the weekday out with its separator, whether it leads or trails: "dddd, MMMM d, yyyy"
    // becomes "MMMM d, yyyy", and "d MMMM yyyy, dddd" becomes "d MMMM yyyy". The month is
    // shortened afterwards.
    static const QRegularExpression weekday(QStringLiteral("d{4}[,.]?\\s*|\\s*[,.]?\\s*d{4}"));
    format.remove(weekday);
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return format.trimmed();
}

// The locale's short time: hours and minutes, never seconds.
QString shortTime(const QLocale &locale, const QTime &time)
{
    QString format = locale.timeFormat(QLocale::ShortFormat);
    // The separator goes with the seconds, so "h:mm:ss AP" becomes "h:mm AP" with no stray colon.
    static const QRegularExpression seconds(QStringLiteral("[:.]?s{1,2}"));
    format.remove(seconds);
    return locale.toString(time, format.trimmed());
}

QList<CardButton> meetingButtons(const Meeting &meeting)
{
    QList<CardButton> buttons;
    // Without a join URL the list starts at snooze, so look buttons up by id and not by position.
    if (const std::optional<QUrl> url = meeting.joinURL())
        buttons.append({QStringLiteral("join"), QStringLiteral("Join Meeting"), SceneSymbol::videoFill,
                        CardAction::join(*url)});
    buttons.append({QStringLiteral("snooze"), QStringLiteral("Snooze 2m"), SceneSymbol::clockArrowCirclepath,
                    CardAction::snooze()});
    buttons.append({QStringLiteral("dismiss"), QStringLiteral("Dismiss"), std::nullopt, CardAction::dismiss()});
    return buttons;
}

void fillMeetingRows(MeetingCard &card, const ReminderEvent &event, const QDateTime &now, bool dateWhenNotToday)
{
    // Leaves kind, header, title, location and buttons to the calling builder.
    const Meeting &meeting = event.meeting();
    card.isBreak = meeting.isBreak();
    card.isStartingNow = isStartingNow(event, now);
    card.countdown = ReminderTimeFormatter::overlayCountdownText(event, now);
    card.timeText = timeRangeText(meeting, dateWhenNotToday, now);
    card.timeSymbol = SceneSymbol::clockFill;
}

} // namespace

bool isStartingNow(const ReminderEvent &event, const QDateTime &now)
{
    // The clock can decide this whatever the trigger was: for a start at 10:00 and now at 10:05,
    // msecsTo is negative and the meeting counts as starting.
    return event.kind() == TriggerKind::startingNow || now.msecsTo(event.meeting().startTime) <= 0;
}

QString headerText(const ReminderEvent &event, const QDateTime &now, const CardHeaderTexts &texts)
{
    // A break's own text wins even once the break has started; without one, a break gets the same
    // headers as a meeting.
    if (event.meeting().isBreak() && texts.breakText)
        return *texts.breakText;
    return isStartingNow(event, now) ? texts.startingNow : texts.upcoming;
}

QString timeRangeText(const Meeting &meeting, bool dateWhenNotToday, const QDateTime &now)
{
    const QLocale locale; // the default locale: the system's unless the application set one
    const QDateTime start = meeting.startTime.toLocalTime();
    QString text = shortTime(locale, start.time());
    // Both dates are compared in local time, so "today" is the user's day and not the UTC one.
    // Only the start gets a date; an end on a later day still shows just its time, as in "23:30 –
    // 00:30".
    if (dateWhenNotToday && start.date() != now.toLocalTime().date())
        text = locale.toString(start.date(), mediumDateFormat(locale)) + QStringLiteral(", ") + text;
    if (meeting.endTime)
        text += QStringLiteral(" \u2013 ") + shortTime(locale, meeting.endTime->toLocalTime().time());
    return text;
}

MeetingCard full(const ReminderEvent &event, const QDateTime &now, const CardHeaderTexts &headers,
                 bool dateWhenNotToday)
{
    const Meeting &meeting = event.meeting();
    MeetingCard card;
    card.kind = MeetingCard::Kind::full;
    fillMeetingRows(card, event, now, dateWhenNotToday);
    card.header = headerText(event, now, headers);
    card.showsPreviewPill = event.isPreview();
    card.title = meeting.title;
    card.location = nonEmpty(meeting.locationOrLink);
    // The symbol follows the join URL, not the location text, and is set even when location is
    // empty.
    card.locationSymbol = meeting.joinURL() ? SceneSymbol::videoFill : SceneSymbol::mappinAndEllipse;
    card.notes = nonEmpty(meeting.notes);
    card.buttons = meetingButtons(meeting);
    card.showsEscKeyCap = true;
    return card;
}

MeetingCard simple(const ReminderEvent &event, const QDateTime &now, const QString &header)
{
    const Meeting &meeting = event.meeting();
    MeetingCard card;
    card.kind = MeetingCard::Kind::simple;
    // Passing false means this card shows times without a date, even for a meeting on another day.
    fillMeetingRows(card, event, now, false);
    card.header = header;
    card.title = meeting.title;
    card.location = nonEmpty(meeting.locationOrLink);
    card.locationSymbol = meeting.joinURL() ? SceneSymbol::videoFill : SceneSymbol::mappinAndEllipse;
    card.buttons = meetingButtons(meeting);
    return card;
}

MeetingCard breakBar(const ReminderEvent &event, const QDateTime &now)
{
    MeetingCard card;
    card.kind = MeetingCard::Kind::breakBar;
    fillMeetingRows(card, event, now, false);
    // Dismiss is the only button here; title, header and location keep their defaults.
    card.buttons.append({QStringLiteral("dismiss"), QStringLiteral("Dismiss"), std::nullopt, CardAction::dismiss()});
    return card;
}

} // namespace MeetingCards

} // namespace velmo
