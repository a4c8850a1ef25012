#include "TrayIcon.h"

#include "TrayIconArt.h"
#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/SceneFonts.h"
#include "Services/MeetingStore.h"
#include "Services/ReminderScheduler.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace velmo {

TrayIcon::TrayIcon(ReminderScheduler *scheduler, MeetingStore *store, QObject *parent)
    : QObject(parent), m_scheduler(scheduler), m_tray(new QSystemTrayIcon(this))
{
    m_color = planeColor(QApplication::palette(), qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
    if (scheduler)
        connect(scheduler, &ReminderScheduler::lastTickDateChanged, this, &TrayIcon::refresh);
    if (store)
        connect(store, &MeetingStore::meetingsChanged, this, &TrayIcon::refresh);
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Velmo has no menu: every click opens the popover.
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick ||
            reason == QSystemTrayIcon::MiddleClick || reason == QSystemTrayIcon::Context)
            Q_EMIT activated(geometry());
    });
    m_badgeText = scheduler ? scheduler->menuBarBadgeText() : std::nullopt;
    rebuildIcon();
}

TrayIcon::~TrayIcon() = default;

bool TrayIcon::isTrayAvailable()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::show()
{
    m_tray->show();
}

void TrayIcon::hide()
{
    m_tray->hide();
}

QString TrayIcon::toolTip() const
{
    if (!m_badgeText)
        return QStringLiteral("Velmo");
    if (*m_badgeText == QStringLiteral("Now"))
        return QStringLiteral("Velmo — a meeting starts now");
    return QStringLiteral("Velmo — next meeting in ") + *m_badgeText;
}

QIcon TrayIcon::icon() const
{
    return m_icon;
}

QRect TrayIcon::geometry() const
{
    return m_tray->geometry();
}

QColor TrayIcon::planeColor(const QPalette &palette, const QString &desktop)
{
    const QColor light(0xF2, 0xF2, 0xF2);
    const QColor dark(0x1E, 0x1E, 0x1E);
    if (palette.color(QPalette::Window).lightnessF() < 0.5)
        return light;
    // These desktops draw their panel dark whatever the window colours are.
    static const QStringList darkPanels = {QStringLiteral("GNOME"), QStringLiteral("Unity"),
                                           QStringLiteral("Pantheon"), QStringLiteral("Budgie"),
                                           QStringLiteral("X-Cinnamon"), QStringLiteral("ubuntu")};
    for (const QString &name : desktop.split(u':', Qt::SkipEmptyParts))
        if (darkPanels.contains(name, Qt::CaseInsensitive))
            return light;
    return dark;
}

QImage TrayIcon::renderIcon(int pixels, const std::optional<QString> &badge, const QColor &color)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    // The aeroplane fills the width, at the top when a badge takes the bottom.
    const double scale = double(pixels) / TrayIconArt::width;
    const double planeHeight = TrayIconArt::height * scale;
    painter.save();
    painter.translate(0, badge ? 0 : (pixels - planeHeight) / 2);
    painter.scale(scale, scale);
    TrayIconArt::drawIcon(painter, color);
    painter.restore();

    if (badge) {
        QFont font = SceneFonts::system(pixels * 0.42, SceneFonts::Weight::bold);
        const QFontMetricsF metrics(font);
        const double height = pixels * 0.5;
        const double width = std::min<double>(pixels, metrics.horizontalAdvance(*badge) + height * 0.6);
        const QRectF pill(pixels - width, pixels - height, width, height);
        // A gap around the pill keeps it apart from the wing.
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.fillPath(capsulePath(pill.adjusted(-pixels * 0.06, -pixels * 0.06, 0, 0)), Qt::black);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.fillPath(capsulePath(pill), color);
        // The text is cut out of the pill, so it shows the panel's own colour.
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.setFont(font);
        painter.drawText(pill, Qt::AlignCenter, *badge);
    }
    painter.end();
    return image;
}

void TrayIcon::rebuildIcon()
{
    QIcon icon;
    for (int pixels : {16, 22, 24, 32, 44, 48, 64})
        icon.addPixmap(QPixmap::fromImage(renderIcon(pixels, m_badgeText, m_color)));
    m_icon = icon;
    m_tray->setIcon(m_icon);
    m_tray->setToolTip(toolTip());
    ++m_iconUpdates;
}

void TrayIcon::refresh()
{
    const std::optional<QString> text = m_scheduler ? m_scheduler->menuBarBadgeText() : std::nullopt;
    if (text == m_badgeText)
        return;
    m_badgeText = text;
    rebuildIcon();
}

} // namespace velmo
