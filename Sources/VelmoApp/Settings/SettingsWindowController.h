#pragma once

#include "Settings/SettingsTab.h"
#include "Settings/SettingsView.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace velmo {

class CalendarSyncCoordinator;

// The one settings window of the process: built by the first show and shown
// again, with its state, every later time. Closing it only hides it.
class SettingsWindowController : public QObject {
    Q_OBJECT
public:
    explicit SettingsWindowController(SettingsView::Environment environment = {}, QObject *parent = nullptr);
    ~SettingsWindowController() override;

    // The arguments of later calls are not used: the window keeps the objects
    // and callbacks of its first show.
    void show(CalendarSyncCoordinator &syncCoordinator, std::function<void(double)> onPreviewOverlay,
              std::function<void(BreakKind, qint64)> onPreviewBreak);

    // None before the first show.
    QWidget *window() const { return m_window.get(); }
    SettingsView *view() const { return m_view; }

private:
    SettingsView::Environment m_environment;
    std::unique_ptr<QWidget> m_window;
    SettingsView *m_view = nullptr;
};

} // namespace velmo
