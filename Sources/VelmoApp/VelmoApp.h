#pragma once

#include "AppDelegate.h"

#include <QObject>

#include <memory>

namespace velmo {

class TrayIcon;
class TrayPopup;
class SyncControl;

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

    AppDelegate &appDelegate() { return *m_appDelegate; }
    TrayIcon *label() const { return m_label.get(); }
    // Made on first use.
    TrayPopup *popover();

private:
    std::unique_ptr<AppDelegate> m_appDelegate;
    std::unique_ptr<SyncControl> m_popoverSync;
    std::unique_ptr<TrayPopup> m_popover;
    std::unique_ptr<TrayIcon> m_label;
};

} // namespace velmo
