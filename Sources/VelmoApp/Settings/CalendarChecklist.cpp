/*
 * Builds one check row per calendar and keeps the ticks in step with the settings store. A click
 * hands the calendar and its new state to the coordinator as a detached task; the stored selection
 * comes back through refreshSelection(), which sets ticks without raising signals. A changed list
 * replaces all rows, an equal one only refreshes the ticks. The row's hit test repeats the widths
 * its painting uses, so the two have to be changed together.
 */
#include "Settings/CalendarChecklist.h"

#include "Overlay/SceneKit/PathBuilder.h"
#include "Services/CalendarSyncCoordinator.h"
#include "Services/SettingsStore.h"
#include "Services/DetachedTask.h"
#include "Settings/SettingsComponents.h"
#include "Settings/SettingsStyle.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace velmo {

namespace {

constexpr double kBox = 14;

QFont titleFont()
{
    return SettingsStyle::font(12.5);
}

QFont tagFont()
{
    return SettingsStyle::font(10, SettingsStyle::Weight::medium);
}

QFont accountFont()
{
    return SettingsStyle::font(11.5);
}

} // namespace

CalendarCheckRow::CalendarCheckRow(CalendarDescriptor calendar, bool showAccountName, QWidget *parent)
    : QAbstractButton(parent), m_calendar(std::move(calendar)), m_showAccountName(showAccountName)
{
    // A checkable button flips its state before clicked(bool) is emitted, so the handler receives
    // the new state.
    setCheckable(true);
    setText(m_calendar.title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QColor CalendarCheckRow::dotColor() const
{
    return colorFromHex(m_calendar.colorHex).value_or(SettingsStyle::accent());
}

bool CalendarCheckRow::showsAccountName() const
{
    // The optional is tested before it is read; callers may dereference accountName whenever this
    // returns true.
    return m_showAccountName && m_calendar.accountName && !m_calendar.accountName->isEmpty();
}

QSize CalendarCheckRow::sizeHint() const
{
    // The box plus 2 sets a least height of 16, so a small font cannot cut the box off.
    return {200, int(std::ceil(std::max(kBox + 2, QFontMetricsF(titleFont()).height() + 2)))};
}

bool CalendarCheckRow::hitButton(const QPoint &pos) const
{
    // The check box and its label; not the empty space after them.
    const QFontMetricsF metrics(titleFont());
    // Follows paintEvent() from left to right: box, gap, dot, gap, title, gap. A title 60 wide
    // with no tag or account ends at 14 + 8 + 8.5 + 8 + 60 + 8 = 106.5, so x = 106 is a hit and
    // 107 is not.
    double right = kBox + 8 + 8.5 + 8 + metrics.horizontalAdvance(text()) + 8;
    // The 20 is the capsule's inner padding of 12 plus the gap of 8 after it.
    if (m_calendar.isPrimary)
        right += QFontMetricsF(tagFont()).horizontalAdvance(QStringLiteral("Primary")) + 20;
    if (showsAccountName())
        right += QFontMetricsF(accountFont()).horizontalAdvance(*m_calendar.accountName) + 8;
    return pos.x() >= 0 && pos.x() <= right && rect().contains(pos);
}

void CalendarCheckRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double midY = height() / 2.0;
    // The half-unit offset leaves room for the outline, which is 1 wide and centred on the box
    // edge.
    const QRectF box(0.5, midY - kBox / 2, kBox, kBox);
    const QPainterPath boxShape = continuousRoundedRect(box, 3.5);
    if (isChecked()) {
        painter.fillPath(boxShape, SettingsStyle::accent());
        QPainterPath tick;
        tick.moveTo(box.left() + 3.4, midY + 0.2);
        tick.lineTo(box.left() + 6, midY + 2.8);
        tick.lineTo(box.right() - 3.2, midY - 2.8);
        painter.strokePath(tick, QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    } else {
        painter.fillPath(boxShape, Qt::white);
        painter.strokePath(boxShape, QPen(QColor::fromRgbF(0, 0, 0, 0.28f), 1));
    }
    if (hasFocus())
        painter.strokePath(continuousRoundedRect(box.adjusted(-1.5, -1.5, 1.5, 1.5), 4.5),
                           QPen(QColor::fromRgbF(0, 0.48f, 1, 0.5f), 2));

    double x = box.right() + 8;
    painter.setPen(Qt::NoPen);
    painter.setBrush(dotColor());
    painter.drawEllipse(QRectF(x, midY - 4.25, 8.5, 8.5));
    x += 8.5 + 8;

    painter.setFont(titleFont());
    painter.setPen(SettingsStyle::primary());
    const double titleWidth = QFontMetricsF(titleFont()).horizontalAdvance(text());
    painter.drawText(QRectF(x, 0, titleWidth + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    x += titleWidth + 8;

    if (m_calendar.isPrimary) {
        const QFontMetricsF metrics(tagFont());
        const QString tag = QStringLiteral("Primary");
        const QRectF capsule(x, midY - (metrics.height() + 3) / 2, metrics.horizontalAdvance(tag) + 12,
                             metrics.height() + 3);
        painter.fillPath(capsulePath(capsule), QColor::fromRgbF(0, 0, 0, 0.5f * 0.14f));
        painter.setFont(tagFont());
        painter.setPen(SettingsStyle::secondary());
        painter.drawText(capsule, Qt::AlignCenter, tag);
        x = capsule.right() + 8;
    }
    if (showsAccountName()) {
        painter.setFont(accountFont());
        painter.setPen(SettingsStyle::secondary());
        // The name gets whatever width is left. hitButton() counts its full width, but the rect()
        // test there stops at the row's edge.
        painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft,
                         *m_calendar.accountName);
    }
}

CalendarChecklist::CalendarChecklist(CalendarSyncCoordinator &coordinator, QString emptyText, bool showAccountName,
                                     QWidget *parent)
    : QWidget(parent), m_coordinator(coordinator), m_showAccountName(showAccountName)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(6);
    m_empty = SettingsStyle::label(emptyText, SettingsStyle::font(12), SettingsStyle::secondary(), this, true);
    m_layout->addWidget(m_empty);
}

void CalendarChecklist::setCalendars(const QList<CalendarDescriptor> &calendars)
{
    // An empty first list equals the initial m_calendars; m_built is what lets that call through
    // to set up the empty label.
    if (!m_built || calendars != m_calendars) {
        m_built = true;
        m_calendars = calendars;
        // A row may be rebuilt from inside its own click (a sync that changes
        // the list): it goes only once the click is over.
        for (CalendarCheckRow *row : std::as_const(m_rows)) {
            row->hide();
            m_layout->removeWidget(row);
            row->deleteLater();
        }
        // The old widgets live on until their deferred deletion, but must leave the list now so
        // that refreshSelection() and rows() no longer see them.
        m_rows.clear();
        for (const CalendarDescriptor &calendar : calendars) {
            auto *row = new CalendarCheckRow(calendar, m_showAccountName, this);
            m_layout->addWidget(row);
            m_rows.append(row);
            // The calendar is captured by value because the loop variable refers into the caller's
            // list, which may be gone by the time of a click. clicked() is not emitted by
            // setChecked(), so setting a tick in code never starts a sync.
            connect(row, &QAbstractButton::clicked, this, [this, calendar](bool selected) {
                startDetached(m_coordinator.toggleCalendar(calendar, selected));
            });
        }
        m_empty->setVisible(calendars.isEmpty());
    }
    // Needed on both paths: new rows start unticked, and the selection can change while the list
    // stays the same.
    refreshSelection();
}

void CalendarChecklist::refreshSelection()
{
    // The store decides what is ticked: a tick it does not confirm is taken back at the next call.
    // The coordinator must have a settings store by now.
    const SettingsStore &store = *m_coordinator.settingsStore();
    for (CalendarCheckRow *row : std::as_const(m_rows)) {
        const bool selected = store.isCalendarSelected(row->calendar().id);
        if (row->isChecked() != selected) {
            // setChecked() would emit toggled(); blocking it keeps a tick copied from the store
            // from looking like a change by the user.
            const QSignalBlocker blocker(row);
            row->setChecked(selected);
        }
    }
}

} // namespace velmo
