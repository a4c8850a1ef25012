/*
 * Fits a window, decoration included, into a screen's available area and centres it there.
 * keepOnScreen() calls centreOnScreen() only for a frame that sticks out, and centred() does the
 * arithmetic for both.
 */
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace velmo::WindowPlacement {

QRect centred(QSize size, const QRect &available)
{
    size = size.boundedTo(available.size());
    QRect frame(QPoint(), size);
    frame.moveCenter(available.center());
    // QRect::right() is left + width - 1, hence the + 1. The size was bounded first, so the upper
    // limit cannot fall below the lower one, which std::clamp requires.
    frame.moveLeft(std::clamp(frame.left(), available.left(), available.right() + 1 - size.width()));
    frame.moveTop(std::clamp(frame.top(), available.top(), available.bottom() + 1 - size.height()));
    return frame;
}

void centreOnScreen(QWidget &window, QScreen *screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Before the first show the frame is the client area: no decoration known yet.
    const QSize decoration = window.frameGeometry().size() - window.geometry().size();
    const QRect available = screen->availableGeometry();
    const QSize room = (available.size() - decoration).expandedTo(QSize(1, 1));
    // The minimum goes down first, as resize() would not go below it. With a 30 pixel title bar in
    // a 1000x700 area, a 900x800 window becomes 900x670 and its frame lands at (50, 0).
    window.setMinimumSize(window.minimumSize().boundedTo(room));
    window.resize(window.size().boundedTo(room));
    const QRect frame = centred(window.size() + decoration, available);
    window.move(frame.topLeft());
}

void keepOnScreen(QWidget &window)
{
    QScreen *screen = window.screen();
    if (screen && !screen->availableGeometry().contains(window.frameGeometry()))
        centreOnScreen(window, screen);
}

} // namespace velmo::WindowPlacement
