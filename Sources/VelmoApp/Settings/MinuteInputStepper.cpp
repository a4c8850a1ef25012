/*
 * Lets the user choose a number by typing or with arrows, and reports each choice through a
 * callback instead of storing it itself. Typed text and arrow steps both end in write(), which
 * clamps and calls m_write. The shown number m_value changes only in setValue(), so the owner has
 * to answer with setValue() once it has stored something, or the field falls back to the old
 * number. The arrows widget knows nothing of values: it turns a press and release into a signal of
 * 1 or -1.
 */
#include "Settings/MinuteInputStepper.h"

#include "Overlay/SceneKit/PathBuilder.h"
#include "Settings/SettingsStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <limits>

namespace velmo {

MinuteInputStepper::MinuteInputStepper(const QString &label, qint64 minimum, qint64 maximum, qint64 step,
                                       std::function<void(qint64)> write, QWidget *parent)
    : QWidget(parent), m_minimum(minimum), m_maximum(maximum), m_step(step), m_write(std::move(write))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    layout->addWidget(SettingsStyle::label(label, SettingsStyle::font(12), SettingsStyle::secondary(), this));
    // No validator and no spin box: both refuse a keystroke that leaves the
    // range for a moment (a fourth digit, say), where the value is meant to
    // be clamped once it is committed.
    m_field = new QLineEdit(this);
    m_field->setFixedWidth(48);
    m_field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_field->setFont(SettingsStyle::font(12.5));
    layout->addWidget(m_field);
    auto *arrows = new StepperArrows(this);
    layout->addWidget(arrows);
    layout->addWidget(SettingsStyle::label(QStringLiteral("min"), SettingsStyle::font(12), SettingsStyle::secondary(),
                                           this));
    connect(m_field, &QLineEdit::editingFinished, this, &MinuteInputStepper::commitField);
    connect(arrows, &StepperArrows::stepped, this, [this](int direction) {
        if (direction > 0)
            stepUp();
        else
            stepDown();
    });
}

// The lower bound is applied last, so it wins if the two bounds ever cross. With a range of 1 to
// 60, 75 becomes 60 and -3 becomes 1.
qint64 MinuteInputStepper::clamp(qint64 value) const
{
    return std::max(m_minimum, std::min(m_maximum, value));
}

void MinuteInputStepper::setValue(qint64 value)
{
    // Stored even when the text below is left alone, so later steps start from the new number.
    m_value = value;
    // Text the user is still typing stays until it is committed.
    if (m_field->hasFocus() && m_field->isModified())
        return;
    const QString text = QLocale().toString(value);
    if (m_field->text() != text)
        m_field->setText(text);
}

void MinuteInputStepper::changeEvent(QEvent *event)
{
    // The number is written the way the user's locale writes it, also after a change of locale.
    if (event->type() == QEvent::LocaleChange && !m_field->isModified())
        m_field->setText(QLocale().toString(m_value));
    QWidget::changeEvent(event);
}

void MinuteInputStepper::write(qint64 value)
{
    m_write(clamp(value));
}

void MinuteInputStepper::commitField()
{
    // Leaving the field after Return emits editingFinished a second time; the flag is cleared by
    // then, so nothing is written twice.
    if (!m_field->isModified())
        return;
    bool ok = false;
    const qint64 typed = QLocale().toLongLong(m_field->text().trimmed(), &ok);
    // Has to come before write(): if m_write calls setValue() at once, a focused field that still
    // counts as modified would keep the typed text.
    m_field->setModified(false);
    if (ok)
        write(typed);
    // What was stored, clamped or unchanged, is what the field shows.
    setValue(m_value);
    m_field->setText(QLocale().toString(m_value));
}

void MinuteInputStepper::stepUp()
{
    // Checks for overflow before adding, which relies on a step that is not negative. In the
    // normal case write() does the limiting: 58 plus 5 with a maximum of 60 gives 63, written as
    // 60.
    write(m_value > std::numeric_limits<qint64>::max() - m_step ? m_maximum : m_value + m_step);
}

void MinuteInputStepper::stepDown()
{
    // The same check at the low end: 3 minus 5 with a minimum of 1 gives -2, written as 1.
    write(m_value < std::numeric_limits<qint64>::min() + m_step ? m_minimum : m_value - m_step);
}

StepperArrows::StepperArrows(QWidget *parent) : QWidget(parent)
{
    setFixedSize(13, 22);
    setCursor(Qt::PointingHandCursor);
}

void StepperArrows::mousePressEvent(QMouseEvent *event)
{
    // With the fixed height of 22, a y below 11 is the up half and the rest is the down half.
    m_pressed = event->position().y() < height() / 2.0 ? 1 : -1;
    update();
}

void StepperArrows::mouseReleaseEvent(QMouseEvent *event)
{
    // The press alone decides the direction. The release only has to land inside the widget, on
    // either half; letting go outside cancels the step.
    const int direction = m_pressed;
    m_pressed = 0;
    update();
    if (direction != 0 && rect().contains(event->position().toPoint()))
        Q_EMIT stepped(direction);
}

void StepperArrows::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = continuousRoundedRect(box, 4);
    painter.fillPath(shape, SettingsStyle::controlBackground());
    if (m_pressed != 0) {
        const QRectF half = m_pressed > 0 ? QRectF(box.left(), box.top(), box.width(), box.height() / 2)
                                          : QRectF(box.left(), box.center().y(), box.width(), box.height() / 2);
        painter.save();
        // Filling the whole shape through a clip keeps the rounded outer corners on the shaded
        // half. The restore lifts the clip before the outline and arrows are drawn.
        painter.setClipRect(half);
        painter.fillPath(shape, SettingsStyle::ink(0.1));
        painter.restore();
    }
    painter.strokePath(shape, QPen(SettingsStyle::ink(0.16), 0.8));
    const QPen ink(SettingsStyle::primary(0.8), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const double cx = box.center().x();
    QPainterPath up;
    up.moveTo(cx - 2.6, 8);
    up.lineTo(cx, 5.4);
    up.lineTo(cx + 2.6, 8);
    QPainterPath down;
    down.moveTo(cx - 2.6, height() - 8);
    down.lineTo(cx, height() - 5.4);
    down.lineTo(cx + 2.6, height() - 8);
    painter.strokePath(up, ink);
    painter.strokePath(down, ink);
}

} // namespace velmo
