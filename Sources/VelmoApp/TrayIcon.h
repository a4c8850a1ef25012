#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QString>

#include <optional>

class QPalette;
class QSystemTrayIcon;

namespace velmo {

class MeetingStore;
class ReminderScheduler;

// The tray icon: the aeroplane, with the countdown badge of the next meeting
// ("12m", "Now") painted into it and repeated in the tooltip. The picture is
// made again only when the badge text changes.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    TrayIcon(ReminderScheduler *scheduler, MeetingStore *store, QObject *parent = nullptr);
    ~TrayIcon() override;

    // Whether the desktop has a tray to show the icon in.
    static bool isTrayAvailable();

    // Puts the icon in the tray, or takes it out.
    void show();
    void hide();

    const std::optional<QString> &badgeText() const { return m_badgeText; }
    QString toolTip() const;
    QIcon icon() const;
    // How often the picture was made; it stays put while the text stays.
    int iconUpdates() const { return m_iconUpdates; }
    // Where the icon is on screen; empty when the tray does not say.
    QRect geometry() const;

    // The aeroplane's colour for the panel: light on a dark panel, dark on a light one.
    static QColor planeColor(const QPalette &palette, const QString &desktop);
    // The outline drawn around the aeroplane and the badge: the opposite shade.
    static QColor haloColor(const QColor &color);
    // The icon at `pixels` square with the badge, if any, in its lower part.
    static QImage renderIcon(int pixels, const std::optional<QString> &badge, const QColor &color);
    // Where the badge's pill sits in an icon of `pixels`, and its face.
    static QRectF badgeRect(int pixels, const QString &badge);
    static QFont badgeFont(int pixels, const QString &badge);

    // Reads the scheduler's badge again.
    void refresh();

Q_SIGNALS:
    // The icon was clicked; the popover opens at `geometry`.
    void activated(const QRect &geometry);

private:
    void rebuildIcon();

    QPointer<ReminderScheduler> m_scheduler;
    QSystemTrayIcon *m_tray;
    std::optional<QString> m_badgeText;
    QColor m_color;
    QIcon m_icon;
    int m_iconUpdates = 0;
};

} // namespace velmo
