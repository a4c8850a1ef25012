/*
 * Hosts the popover's content in one reusable top-level widget that switches between a popup and
 * an ordinary window. Both ways of opening keep the same order: set the window kind, let the
 * content refresh, settle the focus, fit the size, then position and show. The m_popup flag
 * afterwards decides what dismissal, Escape and a change of the content's height do. hideEvent()
 * starts a timer that toggleAt() reads to tell a closing click from an opening one.
 */
#include "TrayPopup.h"

#include "TrayPopupStyle.h"
#include "TrayPopupView.h"
#include "WindowPlacement.h"

#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace velmo {

namespace {

constexpr int screenMargin = 6;
constexpr int anchorGap = 4;

} // namespace

TrayPopup::TrayPopup(TrayPopupView *content, QWidget *parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint), m_content(content)
{
    setWindowTitle(QStringLiteral("Velmo"));
    // Closing only hides the widget, so the same object and its content can be shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    // The window follows the content's height; the width stays fixed.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    content->setParent(this);
    layout->addWidget(content);
    // The list opens with the focus on the popover itself: no control wears
    // a focus ring, and Space starts nothing, until Tab moves there.
    content->setFocusPolicy(Qt::ClickFocus);
    // Without a tray the window is the only way back to Velmo: actions that
    // close the popup only put the window aside.
    content->dismiss = [this] {
        if (m_popup)
            close();
        else
            showMinimized();
    };
    connect(content, &TrayPopupView::contentSizeChanged, this, [this] {
        // A hidden popup needs no work here: showAt() and showAsWindow() fit the size anew.
        if (!isVisible())
            return;
        // A popup above its anchor must also move when it grows: 100 pixels more height put its
        // top 100 pixels higher. An ordinary window stays where the user left it.
        adjustSize();
        if (m_popup)
            place();
    });
}

QPoint TrayPopup::popupPosition(const QSize &size, const QRect &anchor, const QRect &available)
{
    // Example: a 300x400 popup, an anchor at (1800, 0) of 24x24 and an available area of 1920x1080
    // from the origin. The anchor's centre x is 1811, so x starts at 1661 and is clamped to 1614,
    // which leaves 6 pixels free on the right; y is 23 + 1 + 4 = 28.
    const QRect area = available.adjusted(screenMargin, screenMargin, -screenMargin, -screenMargin);
    int x = anchor.center().x() - size.width() / 2;
    int y = anchor.center().y() < available.center().y() ? anchor.bottom() + 1 + anchorGap
                                                         : anchor.top() - anchorGap - size.height();
    // The inner std::max keeps the upper bound from falling below the lower one, as std::clamp
    // requires. A popup larger than the area therefore starts at its left or top edge and runs
    // over on the far side.
    x = std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - size.width()));
    y = std::clamp(y, area.top(), std::max(area.top(), area.bottom() + 1 - size.height()));
    return {x, y};
}

void TrayPopup::setPopupMode(bool popup)
{
    m_popup = popup;
    // setWindowFlags() hides a visible widget, so it runs only when the kind really changes, and
    // both callers call show() afterwards.
    if (popup == (windowType() == Qt::Popup))
        return;
    if (popup)
        setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    else
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void TrayPopup::showAt(const QRect &anchor)
{
    setPopupMode(true);
    // The 1x1 fallback has its centre exactly at the cursor, so place() picks the screen the
    // cursor is on.
    m_anchor = anchor.isValid() && !anchor.isEmpty() ? anchor : QRect(QCursor::pos(), QSize(1, 1));
    // The content refreshes before adjustSize(), because its size signals are ignored while the
    // popup is hidden.
    m_content->appear();
    restFocus();
    adjustSize();
    place();
    show();
    raise();
    activateWindow();
}

void TrayPopup::showAsWindow()
{
    setPopupMode(false);
    m_content->appear();
    restFocus();
    adjustSize();
    WindowPlacement::centreOnScreen(*this);
    show();
    WindowPlacement::keepOnScreen(*this);
    raise();
    activateWindow();
}

void TrayPopup::restFocus()
{
    // With the composer open the focus is left alone, so typing there can go on when the popup
    // comes back.
    if (!m_content->isComposerExpanded())
        m_content->setFocus(Qt::OtherFocusReason);
}

void TrayPopup::toggleAt(const QRect &anchor)
{
    if (isVisible() && m_popup) {
        close();
        return;
    }
    // If the popup closed 120 ms ago, this click is taken as the one that closed it and is
    // ignored; from 300 ms on it opens the popup. Before the first hide the timer is invalid, so
    // the first click opens at once.
    if (m_popup && m_sinceHidden.isValid() && m_sinceHidden.elapsed() < 300)
        return;
    showAt(anchor);
}

void TrayPopup::hideEvent(QHideEvent *event)
{
    // Restarts on every hide event, whether it came from close(), a click outside or a change of
    // window flags.
    m_sinceHidden.start();
    QWidget::hideEvent(event);
    Q_EMIT hidden();
}

void TrayPopup::place()
{
    // The anchor's centre may lie on no screen; the primary one then serves, and without any
    // screen the popup is not moved.
    QScreen *screen = QGuiApplication::screenAt(m_anchor.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    move(popupPosition(sizeHint().expandedTo(size()), m_anchor, screen->availableGeometry()));
}

// Escape is taken at ShortcutOverride, which Qt sends ahead of the key press and passes up from
// the focused widget while nobody accepts it. Returning true keeps the event from the base class.
bool TrayPopup::event(QEvent *event)
{
    // A popup closes on Escape; an ordinary window keeps Escape for its fields.
    if (event->type() == QEvent::ShortcutOverride && m_popup) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    return QWidget::event(event);
}

void TrayPopup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), TrayPopupStyle::background());
    painter.setPen(TrayPopupStyle::withAlpha(TrayPopupStyle::primary(), 0.16));
    // A one-pixel pen draws a rectangle's right and bottom lines one pixel beyond its size, hence
    // the -1. The layout's one-pixel margins keep the content off this frame.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace velmo
