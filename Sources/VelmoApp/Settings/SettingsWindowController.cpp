/*
 * Builds the settings window on demand and brings it to the front. The first show() makes the
 * window, its layout and a SettingsView; that call and later ones then show, raise and activate
 * it. The window has no parent, so the controller owns it through m_window, while the view is the
 * window's child and m_view merely points to it.
 */
#include "Settings/SettingsWindowController.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace velmo {

SettingsWindowController::SettingsWindowController(SettingsView::Environment environment, QObject *parent)
    : QObject(parent), m_environment(std::move(environment))
{
}

SettingsWindowController::~SettingsWindowController() = default;

void SettingsWindowController::show(CalendarSyncCoordinator &syncCoordinator,
                                    std::function<void(double)> onPreviewOverlay,
                                    std::function<void(BreakKind, qint64)> onPreviewBreak)
{
    if (!m_window) {
        m_window = std::make_unique<QWidget>();
        m_window->setWindowTitle(QStringLiteral("Velmo Settings"));
        m_window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                 Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        m_view = new SettingsView(syncCoordinator,
                                  SettingsPreviews{std::move(onPreviewOverlay), std::move(onPreviewBreak)},
                                  m_environment, m_window.get());
        layout->addWidget(m_view);
        m_window->setMinimumSize(660, 500);
        m_window->resize(740, 610);
        // Without a screen the window is left where the platform puts it. On an available area of
        // 1920 by 1040 at the origin, the 740 by 610 window goes to (590, 215).
        if (QScreen *screen = QGuiApplication::primaryScreen()) {
            QRect frame(QPoint(), m_window->size());
            frame.moveCenter(screen->availableGeometry().center());
            m_window->move(frame.topLeft());
        }
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

} // namespace velmo
