#include "SettingsWindowController.h"

#include "Services/AppUpdater.h"
#include "Services/CalendarSyncCoordinator.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace velmo {

SettingsWindowController::SettingsWindowController() = default;
SettingsWindowController::~SettingsWindowController() = default;

void SettingsWindowController::show(CalendarSyncCoordinator *syncCoordinator, AppUpdater *appUpdater,
                                    std::function<void(double)> onPreviewOverlay,
                                    std::function<void(BreakKind, qint64)> onPreviewBreak)
{
    if (!m_window) {
        m_syncCoordinator = syncCoordinator;
        m_appUpdater = appUpdater;
        m_onPreviewOverlay = std::move(onPreviewOverlay);
        m_onPreviewBreak = std::move(onPreviewBreak);
        m_window = std::make_unique<QWidget>();
        m_window->setWindowTitle(QStringLiteral("Velmo Settings"));
        m_window->setMinimumSize(660, 500);
        m_window->resize(740, 610);
        if (QScreen *screen = QGuiApplication::primaryScreen())
            m_window->move(screen->availableGeometry().center() - m_window->rect().center());
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

} // namespace velmo
