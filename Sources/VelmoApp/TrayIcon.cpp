#include "TrayIcon.h"

#include "TrayIconArt.h"
#include "Overlay/SceneKit/PaintThread.h"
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

#include <cmath>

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

QColor TrayIcon::haloColor(const QColor &color)
{
    return color.lightnessF() < 0.5 ? QColor(0xF2, 0xF2, 0xF2) : QColor(0x1E, 0x1E, 0x1E);
}

namespace {

// Stamps `layer` in `color` at every offset within `radius`: the layer's
// outline grown by that much.
void drawDilated(QPainter &painter, const QImage &layer, const QColor &color, double radius)
{
    QImage tinted = layer;
    {
        QPainter tint(&tinted);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(tinted.rect(), color);
    }
    const int steps = 16;
    for (int i = 0; i < steps; ++i) {
        const double angle = 2 * M_PI * i / steps;
        painter.drawImage(QPointF(radius * std::cos(angle), radius * std::sin(angle)), tinted);
    }
}

} // namespace

QRectF TrayIcon::badgeRect(int pixels, const QString &badge)
{
    const double height = std::round(pixels * 0.5);
    const double text = QFontMetricsF(badgeFont(pixels, badge)).horizontalAdvance(badge);
    const double width = std::min<double>(pixels, text + height * 0.45);
    return {pixels - width, pixels - height, width, height};
}

QFont TrayIcon::badgeFont(int pixels, const QString &badge)
{
    // Digits as tall as the pill allows, narrowed only when the text would
    // run past the icon's width.
    const double height = std::round(pixels * 0.5);
    QFont font = SceneFonts::system(height, SceneFonts::Weight::bold);
    const QFontMetricsF metrics(font);
    const double tall = height * 0.72 / std::max(1.0, metrics.capHeight()) * height;
    const double room = pixels - height * 0.45;
    const double wide = room / std::max(1.0, metrics.horizontalAdvance(badge)) * height;
    font.setPixelSize(std::max(1, int(std::floor(std::min(tall, wide)))));
    return font;
}

QImage TrayIcon::renderIcon(int pixels, const std::optional<QString> &badge, const QColor &color)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The panel's colour is unknown: a halo of the opposite shade keeps the
    // outline readable on light and dark panels alike.
    const QColor halo = haloColor(color);
    const double haloWidth = std::max(1.0, pixels / 22.0);

    // The aeroplane fills the width; with a badge it shrinks into the upper
    // half, so that the badge's digits can be large and the plane stays whole.
    QImage plane(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    plane.fill(Qt::transparent);
    {
        QPainter painter(&plane);
        const double inset = haloWidth;
        const double scale = badge ? (pixels * 0.5 - inset) / TrayIconArt::height
                                   : (pixels - 2 * inset) / TrayIconArt::width;
        const double planeWidth = TrayIconArt::width * scale;
        const double planeHeight = TrayIconArt::height * scale;
        painter.translate((pixels - planeWidth) / 2, badge ? inset : (pixels - planeHeight) / 2);
        painter.scale(scale, scale);
        TrayIconArt::drawIcon(painter, color);
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    drawDilated(painter, plane, halo, haloWidth);
    painter.drawImage(0, 0, plane);

    if (badge) {
        const QRectF pill = badgeRect(pixels, *badge);
        // A gap around the pill keeps it apart from the wing; the halo rings it.
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.fillPath(capsulePath(pill.adjusted(-2 * haloWidth, -2 * haloWidth, 0, 0)), Qt::black);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.fillPath(capsulePath(pill), halo);
        painter.fillPath(capsulePath(pill.adjusted(haloWidth, haloWidth, -haloWidth, -haloWidth)), color);
        painter.setPen(halo);
        painter.setFont(badgeFont(pixels, *badge));
        painter.drawText(pill, Qt::AlignCenter, *badge);
    }
    painter.end();
    return image;
}

void TrayIcon::rebuildIcon()
{
    // Drawn on the scenes' paint thread: on the GUI thread Qt would hand the
    // antialiased rows of the larger sizes to its pool, waking a handful of
    // threads each time the badge changes (as a reminder falls due, just as
    // its overlay comes up).
    QList<QImage> images;
    PaintThread::run([&] {
        for (int pixels : {16, 22, 24, 32, 44, 48, 64})
            images.append(renderIcon(pixels, m_badgeText, m_color));
    });
    QIcon icon;
    for (const QImage &image : std::as_const(images))
        icon.addPixmap(QPixmap::fromImage(image));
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
