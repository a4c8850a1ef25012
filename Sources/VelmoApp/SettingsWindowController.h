#pragma once

#include "Models/BreakModels.h"
#include "Overlay/SceneKit/SceneColor.h"
#include "Settings/SettingsView.h"

#include <functional>
#include <memory>

class QScrollArea;
class QWidget;

namespace velmo {

class AppUpdater;
class CalendarSyncCoordinator;
class PaletteWatcher;

// Holds the one settings window: none until it is first shown, then the same
// window, with the tab and the disclosures the user left, for the rest of the
// process. Closing it only hides it. When the desktop turns from light to
// dark or back, the view is built again in the new colours, on the same tab
// with the same disclosures open.
class SettingsWindowController {
public:
    explicit SettingsWindowController(SettingsView::Environment environment = {});
    ~SettingsWindowController();
    SettingsWindowController(const SettingsWindowController &) = delete;
    SettingsWindowController &operator=(const SettingsWindowController &) = delete;

    // Makes the window on the first call with these services and callbacks;
    // later calls only bring it to the front and ignore their arguments.
    void show(CalendarSyncCoordinator *syncCoordinator, AppUpdater *appUpdater, SettingsPreviews previews);

    QWidget *window() const { return m_window.get(); }
    // The window goes at once; a later show makes a new one. Its owner calls
    // this before the services the window borrows go away: closing it still
    // commits a field being typed in.
    void destroyWindow();
    // None before the first show with a coordinator.
    SettingsView *view() const { return m_view; }

private:
    void makeWindow();
    void makeView();
    void present();
    void followColorScheme();

    SettingsView::Environment m_environment;
    std::unique_ptr<QWidget> m_window;
    QScrollArea *m_frame = nullptr;
    SettingsView *m_view = nullptr;
    CalendarSyncCoordinator *m_coordinator = nullptr;
    AppUpdater *m_updater = nullptr;
    SettingsPreviews m_previews;
    ColorScheme m_scheme = ColorScheme::light;
    std::unique_ptr<PaletteWatcher> m_paletteWatcher;
};

} // namespace velmo
