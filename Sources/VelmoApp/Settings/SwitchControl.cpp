/*
 * Draws a two-state switch by hand. Clicks, keys and the checked state are left to
 * QAbstractButton, which the constructor makes checkable. The paint code reads the checked,
 * enabled and focus states afresh on each pass, so the class keeps no state of its own.
 */
#include "Settings/SwitchControl.h"

#include "Overlay/SceneKit/PathBuilder.h"
#include "Settings/SettingsStyle.h"

#include <QPainter>

namespace velmo {

SwitchControl::SwitchControl(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(sizeHint());
}

QSize SwitchControl::sizeHint() const
{
    return {32, 18};
}

bool SwitchControl::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

void SwitchControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, so that the 1 px outline stays inside the widget: 32 by 18 gives a 31 by 17
    // track.
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = isChecked() ? SettingsStyle::accent() : SettingsStyle::ink(0.13);
    if (!isEnabled())
        fill.setAlphaF(fill.alphaF() * 0.45f);
    painter.fillPath(capsulePath(track), fill);
    if (!isChecked()) {
        painter.setPen(QPen(SettingsStyle::ink(0.08), 1));
        painter.drawPath(capsulePath(track));
    }
    // On that track the knob is 14 wide and starts at x = 2 when off and x = 16 when on.
    const double knob = track.height() - 3;
    const double x = isChecked() ? track.right() - 1.5 - knob : track.left() + 1.5;
    const QRectF knobRect(x, track.top() + 1.5, knob, knob);
    painter.setPen(Qt::NoPen);
    painter.setBrush(SettingsStyle::ink(0.12));
    painter.drawEllipse(knobRect.translated(0, 0.6));
    painter.setBrush(Qt::white);
    painter.drawEllipse(knobRect);
    if (hasFocus()) {
        painter.setPen(QPen(SettingsStyle::accent(), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(capsulePath(track.adjusted(-0.5, -0.5, 0.5, 0.5)));
    }
}

} // namespace velmo
