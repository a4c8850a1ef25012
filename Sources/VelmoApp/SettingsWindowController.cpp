#include "SettingsWindowController.h"

#include "Services/AppUpdater.h"
#include "Services/CalendarSyncCoordinator.h"

#include "DesktopColorScheme.h"
#include "PaletteWatcher.h"
#include "WindowPlacement.h"

#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace velmo {

SettingsWindowController::SettingsWindowController(SettingsView::Environment environment)
    : m_environment(std::move(environment)),
      m_paletteWatcher(std::make_unique<PaletteWatcher>([this] { followColorScheme(); }))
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

void SettingsWindowController::makeView()
{
    // The view's colours are fixed when it is built, from the desktop's set.
    m_scheme = desktopColorScheme();
    m_view = new SettingsView(*m_coordinator, *m_updater, m_previews, m_environment, m_window.get());
    m_frame->setWidget(m_view);
}

void SettingsWindowController::followColorScheme()
{
    if (!m_view || desktopColorScheme() == m_scheme)
        return;
    const SettingsViewState state = m_view->state();
    // Taken out first, so that a field being typed in loses the focus and
    // commits; the change reaches the widgets only after the application, so
    // the old view is gone before it would.
    delete m_frame->takeWidget();
    makeView();
    m_view->restoreState(state);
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
        m_coordinator = syncCoordinator;
        m_updater = appUpdater;
        m_previews = std::move(previews);
        makeWindow();
        makeView();
    }
    if (m_window)
        present();
}

} // namespace velmo
