#pragma once

#include "AppDelegate.h"
#include "Overlay/SceneKit/SceneColor.h"

#include <QObject>

#include <memory>

namespace velmo {

class TrayIcon;
class TrayPopup;
class SyncControl;
class TrayWatcher;
class PaletteWatcher;

// The application: its delegate, the tray icon and the popover the icon opens.
// Without a tray on the desktop the popover opens once as an ordinary window.
class VelmoApp : public QObject {
    Q_OBJECT
public:
    explicit VelmoApp(QObject *parent = nullptr);
    explicit VelmoApp(AppDelegate::Environment environment, QObject *parent = nullptr);
    ~VelmoApp() override;

    // Finishes launching: the delegate starts its services, the icon goes to
    // the tray, and quitting the application stops them again.
    void launch();

    // Opens the popover where the user can see it: at the tray icon, or as a
    // window when there is no tray. A second start of Velmo asks for this.
    void showPopover();

    AppDelegate &appDelegate() { return *m_appDelegate; }
    TrayIcon *label() const { return m_label.get(); }
    // Made on first use.
    TrayPopup *popover();

private:
    // The popover's colours are fixed when it is built: once the desktop
    // turns light or dark, it is built again when it is next opened.
    void followColorScheme();

    // Puts Velmo in the tray when there is one, and in a window when there is not.
    void followTray(bool available);

    std::unique_ptr<AppDelegate> m_appDelegate;
    std::unique_ptr<SyncControl> m_popoverSync;
    std::unique_ptr<TrayPopup> m_popover;
    ColorScheme m_popoverScheme = ColorScheme::light;
    std::unique_ptr<TrayIcon> m_label;
    std::unique_ptr<TrayWatcher> m_trayWatcher;
    std::unique_ptr<PaletteWatcher> m_paletteWatcher;
};

} // namespace velmo
