#pragma once

#include "Models/CharacterTheme.h"
#include "Models/Meeting.h"
#include "Overlay/OverlayConfiguration.h"

#include <QObject>

#include <optional>

namespace velmo {

// The one observable object through which the overlay controller tells every
// view on every screen what to show. The controller is its only writer; views
// only read it. Every setter stores an equal value silently and notifies only
// on a real change.
//
// A showing runs: idle (no event, not presented, no active style) -> show
// (event and active style set, presented false, then true on the next turn of
// the event loop) -> hide (presented false at once; event and active style
// cleared after the exit delay).
class OverlayPresentationState : public QObject {
    Q_OBJECT
    Q_PROPERTY(std::optional<velmo::ReminderEvent> event READ event WRITE setEvent NOTIFY eventChanged)
    Q_PROPERTY(bool isPresented READ isPresented WRITE setPresented NOTIFY isPresentedChanged)
    Q_PROPERTY(velmo::OverlayConfiguration configuration READ configuration WRITE setConfiguration NOTIFY
                   configurationChanged)
    Q_PROPERTY(std::optional<velmo::OverlayAnimationStyle> activeStyle READ activeStyle WRITE setActiveStyle NOTIFY
                   activeStyleChanged)

public:
    explicit OverlayPresentationState(const OverlayConfiguration &configuration, QObject *parent = nullptr);

    // The reminder now shown, or last shown until the hide completes.
    const std::optional<ReminderEvent> &event() const { return m_event; }
    void setEvent(const std::optional<ReminderEvent> &event);

    // True while the overlay is meant to be visible: views animate in on
    // false -> true and out on true -> false.
    bool isPresented() const { return m_isPresented; }
    void setPresented(bool presented);

    const OverlayConfiguration &configuration() const { return m_configuration; }
    void setConfiguration(const OverlayConfiguration &configuration);

    // The style fixed for the current showing.
    const std::optional<OverlayAnimationStyle> &activeStyle() const { return m_activeStyle; }
    void setActiveStyle(const std::optional<OverlayAnimationStyle> &style);

    // The style the root view shows: the active style when set, otherwise what
    // the configuration resolves for the current event (or for no event).
    OverlayAnimationStyle resolvedActiveStyle() const;

Q_SIGNALS:
    void eventChanged();
    void isPresentedChanged();
    void configurationChanged();
    void activeStyleChanged();
    // The inputs of resolvedActiveStyle() changed: the active style, or, while
    // none is set, the configuration or the event. The value itself may be the
    // same (and under the theme `random` it is drawn anew on every read), so a
    // view compares before it rebuilds anything.
    void resolvedActiveStyleChanged();

private:
    std::optional<ReminderEvent> m_event;
    bool m_isPresented = false;
    OverlayConfiguration m_configuration;
    std::optional<OverlayAnimationStyle> m_activeStyle;
};

} // namespace velmo
