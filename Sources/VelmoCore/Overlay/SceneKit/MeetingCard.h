#pragma once

#include "Models/Meeting.h"
#include "Overlay/SceneKit/Scene.h"
#include "Overlay/SceneKit/SceneSymbol.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace velmo {

// What a button of a meeting card does when pressed.
struct CardAction {
    enum class Kind { join, snooze, dismiss };
    Kind kind = Kind::dismiss;
    QUrl url;           // join: the meeting's link
    double seconds = 0; // snooze: always 120

    static CardAction join(QUrl url) { return {Kind::join, std::move(url), 0}; }
    static CardAction snooze() { return {Kind::snooze, {}, 120}; }
    static CardAction dismiss() { return {Kind::dismiss, {}, 0}; }
    // Raises the request through the overlay's callbacks; never hides anything itself.
    void perform(const SceneCallbacks &callbacks) const;
    bool operator==(const CardAction &) const = default;
};

struct CardButton {
    QString id; // "join", "snooze", "dismiss": the hit region's name too
    QString label;
    std::optional<SceneSymbol> symbol;
    CardAction action;
    bool operator==(const CardButton &) const = default;
};

// The content of a meeting card or break bar, built from the event before it
// is painted: each scene paints it in its own look, and tests read it.
struct MeetingCard {
    enum class Kind {
        full,     // header of three, preview pill, notes, Esc key-cap
        simple,   // one fixed header, no preview, no notes, no key-cap
        breakBar, // time, countdown and "Dismiss" only
    };

    Kind kind = Kind::full;
    bool isStartingNow = false; // picks the header's accent colours
    bool isBreak = false;
    std::optional<QString> header;
    bool showsPreviewPill = false;
    QString countdown;
    std::optional<QString> title;
    QString timeText;
    SceneSymbol timeSymbol = SceneSymbol::clockFill;
    std::optional<QString> location;
    SceneSymbol locationSymbol = SceneSymbol::mappinAndEllipse;
    std::optional<QString> notes;
    QList<CardButton> buttons;
    bool showsEscKeyCap = false;

    const CardButton *button(const QString &id) const;
    bool operator==(const MeetingCard &) const = default;
};

// The header texts a full card chooses from. A card without a break text
// heads a break like any meeting, by whether it starts now.
struct CardHeaderTexts {
    QString upcoming;
    QString startingNow;
    std::optional<QString> breakText;
};

// Registers a painted card button: a click on `shape` (mapped through
// `toHost`) raises the button's request through the callbacks.
void addCardButton(HitRegions &hits, const CardButton &button, const QPainterPath &shape, const QTransform &toHost,
                   const SceneCallbacks &callbacks);

namespace MeetingCards {

// The meeting starts now: its start is not in the future, or the event is the
// at-start reminder.
bool isStartingNow(const ReminderEvent &event, const QDateTime &now);
// The break's text (when the card has one), else the starting-now text, else
// the upcoming one.
QString headerText(const ReminderEvent &event, const QDateTime &now, const CardHeaderTexts &texts);

// The start (with its medium date when `dateWhenNotToday` and the start is not
// today), then " – " and the end time when there is one. Local time and locale.
QString timeRangeText(const Meeting &meeting, bool dateWhenNotToday, const QDateTime &now);

MeetingCard full(const ReminderEvent &event, const QDateTime &now, const CardHeaderTexts &headers,
                 bool dateWhenNotToday = true);
MeetingCard simple(const ReminderEvent &event, const QDateTime &now, const QString &header);
MeetingCard breakBar(const ReminderEvent &event, const QDateTime &now);

} // namespace MeetingCards

} // namespace velmo
