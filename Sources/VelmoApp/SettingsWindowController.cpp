#include "SettingsWindowController.h"

#include "Services/AppUpdater.h"
#include "Services/CalendarSyncCoordinator.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

namespace velmo {

SettingsWindowController::SettingsWindowController(SettingsView::Environment environment)
    : m_environment(std::move(environment))
{
}

SettingsWindowController::~SettingsWindowController() = default;

void SettingsWindowController::destroyWindow()
{
    m_view = nullptr;
    m_window.reset();
}

void SettingsWindowController::makeWindow()
{
    m_window = std::make_unique<QWidget>();
    m_window->setWindowTitle(QStringLiteral("Velmo Settings"));
    auto *layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    m_window->setMinimumSize(660, 500);
    m_window->resize(740, 610);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), m_window->size());
        frame.moveCenter(screen->availableGeometry().center());
        m_window->move(frame.topLeft());
    }
}

void SettingsWindowController::present()
{
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void SettingsWindowController::show(CalendarSyncCoordinator *syncCoordinator, AppUpdater *appUpdater,
                                    std::function<void(double)> onPreviewOverlay,
                                    std::function<void(BreakKind, qint64)> onPreviewBreak)
{
    if (!m_window && syncCoordinator && appUpdater) {
        makeWindow();
        m_view = new SettingsView(*syncCoordinator, *appUpdater,
                                  SettingsPreviews{std::move(onPreviewOverlay), std::move(onPreviewBreak)},
                                  m_environment, m_window.get());
        m_window->layout()->addWidget(m_view);
    }
    if (m_window)
        present();
}

} // namespace velmo
