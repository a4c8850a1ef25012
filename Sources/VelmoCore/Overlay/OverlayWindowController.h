#pragma once

#include "Models/CharacterTheme.h"
#include "Models/Meeting.h"
#include "Overlay/OverlayConfiguration.h"
#include "Overlay/OverlayPresentationState.h"
#include "Platform/GlobalEscapeMonitor.h"

#include <QList>
#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QScreen;
class QWidget;

namespace velmo {

class DelayScheduler;
class OverlayPanel;
class PendingDelay;
class UrlOpener;

// Builds the widget that fills one panel from the shared state and the three
// requests a view can raise.
using OverlayContentFactory = std::function<QWidget *(
    OverlayPresentationState *state, std::function<void()> onDismiss, std::function<void(double)> onSnooze,
    std::function<void(const QUrl &)> onJoin)>;

// Puts a due reminder in front of everything on every screen and takes it away
// again. It never dismisses or snoozes on its own: the views' buttons, the
// Escape key and the automatic dismissal only raise `onDismissRequested` and
// `onSnoozeRequested`; the owner forwards them to the scheduler, whose
// dismissal comes back as hide().
class OverlayWindowController final : public QObject {
    Q_OBJECT

public:
    // What the controller talks to; any member left empty gets the real one.
    struct Services {
        std::shared_ptr<UrlOpener> urlOpener;
        std::shared_ptr<DelayScheduler> delays;
        std::unique_ptr<GlobalEscapeMonitor> globalEscapeMonitor;
        OverlayContentFactory contentFactory;
    };

    explicit OverlayWindowController(const OverlayConfiguration &configuration, QObject *parent = nullptr);
    OverlayWindowController(const OverlayConfiguration &configuration, Services services, QObject *parent = nullptr);
    ~OverlayWindowController() override;

    // An equal configuration is stored without notifying the views.
    void updateConfiguration(const OverlayConfiguration &configuration);
    // Builds the panels and the scene for `event`, hidden, so that showing it
    // at its moment only maps them; the theme's pick (`random` included) is
    // kept for that showing. Nothing happens while an overlay is up. What was
    // prepared and never shown is let go `releaseAfterSeconds` later.
    void prepare(const ReminderEvent &event, double releaseAfterSeconds = 120);
    // The event of the last prepare() that is still waiting for its showing.
    std::optional<QString> preparedEventID() const;
    // The same for a preview that may be asked for soon: `sample` stands for
    // it, and a preview shown later takes what was prepared when its own
    // style is the one picked for `sample`. A reminder prepared for its
    // moment is kept instead. Let go `releaseAfterSeconds` later at the most.
    void preparePreview(const ReminderEvent &sample, double releaseAfterSeconds = 30);
    // A preview is no longer likely: what was prepared for one goes
    // `afterSeconds` from now, unless a showing takes it first.
    void releasePreparedPreview(double afterSeconds = 1);
    // Whether panels prepared for a preview are waiting.
    bool isPreviewPrepared() const { return m_prepared && m_prepared->forPreview; }
    // Presents the event on every screen; replaces whatever is shown or hiding.
    void show(const ReminderEvent &event);
    // Animates the overlay out, then takes the panels off screen after the
    // style's exit delay. Wins over a show() made in the same turn of the
    // event loop.
    void hide();

    // Set by the owner: "dismiss the active reminder" and "snooze it by this
    // many seconds". A missing callback makes the request a no-op.
    std::function<void()> onDismissRequested;
    std::function<void(double)> onSnoozeRequested;

    OverlayPresentationState *state() const { return m_state; }
    // One panel per screen, in screen-list order, as of the last showing (kept
    // current while an overlay is up).
    const QList<OverlayPanel *> &panels() const { return m_panels; }
    // The character drawn for the previous showing under the theme `random`.
    std::optional<CharacterTheme> lastRandomCharacter() const { return m_lastRandomCharacter; }

    // How long the panels stay after hide() for a showing of `style`, so its
    // exit animation can finish.
    static double exitDelay(OverlayAnimationStyle style);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Pick {
        OverlayAnimationStyle style;
        // The character drawn under `random`.
        std::optional<CharacterTheme> randomCharacter;
    };
    struct Prepared {
        QString eventID;
        Pick pick;
        OverlayConfiguration configuration;
        bool forPreview = false;
    };

    // The style for `event`; under `random` a character other than the one
    // shown last.
    Pick pickStyle(const ReminderEvent &event) const;
    // Whether `event` would be drawn by `pick` under the current configuration.
    bool fits(const Pick &pick, const ReminderEvent &event) const;
    // Whether what was prepared is for `event`.
    bool isPreparedFor(const ReminderEvent &event) const;
    void prepareFor(const ReminderEvent &event, const Pick &pick, bool forPreview, double releaseAfterSeconds);
    void scheduleRelease(double afterSeconds);
    // Takes the panels, their windows and their scenes' caches away, and
    // hands the freed memory back to the system.
    void releasePanels();
    OverlayPanel *makePanel(QScreen *screen);
    bool panelsMatchScreens() const;
    void rebuildPanels();
    void removePanels();
    void installKeyMonitors();
    void removeKeyMonitors();
    void onScreenAdded(QScreen *screen);
    void onScreenRemoved(QScreen *screen);
    void onGlobalEscape();
    void requestDismiss();
    void requestSnooze(double seconds);

    OverlayPresentationState *m_state;
    Services m_services;
    QList<OverlayPanel *> m_panels;
    std::unique_ptr<PendingDelay> m_hideWorkItem;
    std::unique_ptr<PendingDelay> m_autoDismissTask;
    std::optional<Prepared> m_prepared;
    std::unique_ptr<PendingDelay> m_preparedRelease;
    std::optional<CharacterTheme> m_lastRandomCharacter;
    bool m_keyMonitorsInstalled = false;
    // Between show() and hide(): screens that come are given a panel at once.
    bool m_showing = false;
    // Counts showings and hides, so the deferred half of a show() knows when a
    // later call has overtaken it.
    quint64 m_showingGeneration = 0;
};

} // namespace velmo
