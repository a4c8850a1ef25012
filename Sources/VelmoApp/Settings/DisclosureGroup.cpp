/*
 * Shows or hides one content widget below a clickable header. The header's checked state is the
 * only record of whether the group is open, so the content's visibility must be changed along with
 * it. A click does this and emits expandedChanged(); setExpanded() does it silently.
 */
#include "Settings/DisclosureGroup.h"

#include "Settings/SettingsStyle.h"
#include "Settings/SettingsSymbol.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace velmo {

namespace {

constexpr double kChevron = 9;
constexpr double kGap = 5;

} // namespace

DisclosureHeader::DisclosureHeader(const QString &title, const QFont &font, const QColor &color, QWidget *parent)
    : QAbstractButton(parent), m_font(font), m_color(color)
{
    setText(title);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DisclosureHeader::setTitle(const QString &title)
{
    if (text() == title)
        return;
    setText(title);
    updateGeometry();
}

QSize DisclosureHeader::sizeHint() const
{
    const QFontMetricsF metrics(m_font);
    // The width adds up what paintEvent() lays out: chevron, gap and title.
    return {int(std::ceil(kChevron + kGap + metrics.horizontalAdvance(text()))) + 2,
            int(std::ceil(metrics.height())) + 4};
}

void DisclosureHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double midY = height() / 2.0;
    painter.save();
    // With the origin at the chevron's centre, the quarter turn spins it in place, from pointing
    // right to pointing down.
    painter.translate(kChevron / 2, midY);
    if (isChecked())
        painter.rotate(90);
    drawSettingsSymbol(painter, SettingsSymbol::chevronRight, QRectF(-kChevron / 2, -kChevron / 2, kChevron, kChevron),
                       m_color);
    // Undoes the shift and the turn, which would otherwise apply to the title as well.
    painter.restore();
    painter.setFont(m_font);
    painter.setPen(m_color);
    painter.drawText(QRectF(kChevron + kGap, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    if (hasFocus())
        SettingsStyle::paintFocusRing(painter, rect(), 4);
}

DisclosureGroup::DisclosureGroup(const QString &title, QWidget *content, const QFont &font, const QColor &color,
                                 QWidget *parent)
    : QWidget(parent), m_content(content)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_header = new DisclosureHeader(title, font, color, this);
    layout->addWidget(m_header);
    // The group becomes the content's parent and deletes it; content must not be null.
    content->setParent(this);
    layout->addWidget(content);
    // Matches the header, which starts unchecked.
    content->setVisible(false);
    // clicked() comes from the user only, not from setChecked(), so code that opens the group does
    // not trigger expandedChanged().
    connect(m_header, &QAbstractButton::clicked, this, [this](bool open) {
        m_content->setVisible(open);
        Q_EMIT expandedChanged(open);
    });
}

bool DisclosureGroup::isExpanded() const
{
    return m_header->isChecked();
}

void DisclosureGroup::setExpanded(bool expanded)
{
    // Keeps the header's toggled() quiet. The click handler does not run either, which is why the
    // content is switched by hand below.
    const QSignalBlocker blocker(m_header);
    m_header->setChecked(expanded);
    m_content->setVisible(expanded);
}

void DisclosureGroup::setTitle(const QString &title)
{
    m_header->setTitle(title);
}

QString DisclosureGroup::title() const
{
    return m_header->text();
}

} // namespace velmo
