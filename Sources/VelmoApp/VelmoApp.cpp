#include "VelmoApp.h"

#include "TrayIcon.h"
#include "TrayPopupView.h"
#include "TrayPopup.h"
#include "SyncControl.h"
#include "TrayWatcher.h"
#include "DesktopColorScheme.h"
#include "PaletteWatcher.h"

#include <QApplication>
#include <QIcon>
#include <QPointer>
#include <QTimer>

namespace velmo {

VelmoApp::VelmoApp(QObject *parent) : VelmoApp(AppDelegate::Environment(), parent) {}

VelmoApp::VelmoApp(AppDelegate::Environment environment, QObject *parent)
    : QObject(parent), m_appDelegate(std::make_unique<AppDelegate>(std::move(environment)))
{
    m_paletteWatcher = std::make_unique<PaletteWatcher>([this] { followColorScheme(); });
}

VelmoApp::~VelmoApp()
{
    m_paletteWatcher.reset();
    m_trayWatcher.reset();
    m_label.reset();
    m_popover.reset();
    m_popoverSync.reset();
}

void VelmoApp::launch()
{
    if (const QIcon icon(TrayPopupView::appIconPath()); !icon.isNull())
        QApplication::setWindowIcon(icon);
    AppDelegate &delegate = *m_appDelegate;
    connect(qApp, &QCoreApplication::aboutToQuit, &delegate, &AppDelegate::stop);
    delegate.start();

    m_label = std::make_unique<TrayIcon>(delegate.scheduler(), delegate.store());
    connect(m_label.get(), &TrayIcon::activated, this, [this](const QRect &anchor) { popover()->toggleAt(anchor); });

    m_trayWatcher = std::make_unique<TrayWatcher>();
    connect(m_trayWatcher.get(), &TrayWatcher::availabilityChanged, this, &VelmoApp::followTray);
    followTray(m_trayWatcher->isAvailable());
}

void VelmoApp::followTray(bool available)
{
    if (available) {
        m_label->show();
        // The window stood in for the icon; with the icon there it goes (it
        // is only hidden, so what was typed in it stays).
        if (m_popover && m_popover->isVisible())
            m_popover->close();
        return;
    }
    m_label->hide();
    popover()->showAsWindow();
}

void VelmoApp::showPopover()
{
    if (m_label && m_trayWatcher && m_trayWatcher->isAvailable())
        popover()->showAt(m_label->geometry());
    else
        popover()->showAsWindow();
}

void VelmoApp::followColorScheme()
{
    if (!m_popover || desktopColorScheme() == m_popoverScheme)
        return;
    // An open popover may hold a half-typed reminder: it keeps its colours
    // until it closes.
    if (m_popover->isVisible())
        return;
    // Later, as the change is still on its way to the popover's widgets.
    QTimer::singleShot(0, this, [this] {
        if (m_popover && !m_popover->isVisible() && desktopColorScheme() != m_popoverScheme)
            m_popover.reset();
    });
}

TrayPopup *VelmoApp::popover()
{
    // Built on first use: most launches end with the icon in the tray and
    // the popover not yet opened.
    if (!m_popover) {
        AppDelegate &delegate = *m_appDelegate;
        QPointer<AppDelegate> weak(&delegate);
        m_popoverSync = std::make_unique<CoordinatorSyncControl>(delegate.syncCoordinator());
        auto *content = new TrayPopupView(
            delegate.store(), delegate.scheduler(), m_popoverSync.get(), delegate.appUpdater(),
            [weak] {
                if (weak)
                    weak->openSettings();
            },
            [] { QCoreApplication::quit(); });
        m_popoverScheme = desktopColorScheme();
        m_popover = std::make_unique<TrayPopup>(content);
        connect(m_popover.get(), &TrayPopup::hidden, this, &VelmoApp::followColorScheme);
    }
    return m_popover.get();
}

} // namespace velmo
