#pragma once

#include "Models/BreakModels.h"

#include <QPointer>

#include <functional>
#include <memory>

class QWidget;

namespace velmo {

class AppUpdater;
class CalendarSyncCoordinator;

// Holds the one settings window: none until it is first shown, then the same
// window for the rest of the process, closed or not.
class SettingsWindowController {
public:
    SettingsWindowController();
    ~SettingsWindowController();
    SettingsWindowController(const SettingsWindowController &) = delete;
    SettingsWindowController &operator=(const SettingsWindowController &) = delete;

    // Makes the window on the first call with these services and callbacks;
    // later calls only bring it to the front.
    void show(CalendarSyncCoordinator *syncCoordinator, AppUpdater *appUpdater, std::function<void(double)> onPreviewOverlay,
              std::function<void(BreakKind, qint64)> onPreviewBreak);

    QWidget *window() const { return m_window.get(); }

private:
    std::unique_ptr<QWidget> m_window;
    QPointer<CalendarSyncCoordinator> m_syncCoordinator;
    QPointer<AppUpdater> m_appUpdater;
    std::function<void(double)> m_onPreviewOverlay;
    std::function<void(BreakKind, qint64)> m_onPreviewBreak;
};

} // namespace velmo
