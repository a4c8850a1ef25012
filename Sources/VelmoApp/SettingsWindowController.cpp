#include "SettingsWindowController.h"

#include "Services/AppUpdater.h"
#include "Services/CalendarSyncCoordinator.h"

#include "WindowPlacement.h"

#include <QScrollArea>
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
    m_frame = nullptr;
    m_window.reset();
}

void SettingsWindowController::makeWindow()
{
    m_window = std::make_unique<QWidget>();
    m_window->setWindowTitle(QStringLiteral("Velmo Settings"));
    auto *layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // On a screen smaller than the view's least size the window shrinks to
    // the screen and the view scrolls inside it.
    m_frame = new QScrollArea(m_window.get());
    m_frame->setFrameShape(QFrame::NoFrame);
    m_frame->setWidgetResizable(true);
    m_frame->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_frame);
    m_window->setMinimumSize(660, 500);
    m_window->resize(740, 610);
    WindowPlacement::centreOnScreen(*m_window);
}

void SettingsWindowController::present()
{
    m_window->show();
    // The decoration's size is known once the window is shown.
    WindowPlacement::keepOnScreen(*m_window);
    m_window->raise();
    m_window->activateWindow();
}

void SettingsWindowController::show(CalendarSyncCoordinator *syncCoordinator, AppUpdater *appUpdater,
                                    SettingsPreviews previews)
{
    if (!m_window && syncCoordinator && appUpdater) {
        makeWindow();
        m_view = new SettingsView(*syncCoordinator, *appUpdater, std::move(previews), m_environment, m_window.get());
        m_frame->setWidget(m_view);
    }
    if (m_window)
        present();
}

} // namespace velmo
