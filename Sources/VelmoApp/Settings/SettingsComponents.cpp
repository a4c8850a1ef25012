/*
 * Provides the widgets that settings pages are assembled from, plus two helpers for text fields
 * and colour text. A section stacks a title, a content widget and an optional footer; a card
 * paints the background behind whatever is added to it; rows and dividers go inside and share one
 * horizontal padding. Widgets passed in are reparented, so Qt's parent ownership takes care of
 * deleting them. Texts are kept in the labels themselves and read back from there.
 */
#include "Settings/SettingsComponents.h"

#include "Overlay/SceneKit/PathBuilder.h"
#include "Settings/SettingsStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace velmo {

namespace {

// Used by both SettingsRow and CardDivider, so that a rule lines up with the text and control of
// the rows around it.
constexpr int kRowPadding = 14;

} // namespace

SettingsSection::SettingsSection(const QString &title, std::optional<QString> footer, QWidget *content,
                                 QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(7);
    m_title = SettingsStyle::label(title, SettingsStyle::font(12.5, SettingsStyle::Weight::semibold),
                                   SettingsStyle::primary(0.85), this);
    m_title->setContentsMargins(4, 0, 0, 0);
    layout->addWidget(m_title);
    // The content must not be null, unlike the control of a SettingsRow.
    content->setParent(this);
    layout->addWidget(content);
    if (footer) {
        m_footer = SettingsStyle::label(*footer, SettingsStyle::font(11), SettingsStyle::secondary(), this, true);
        m_footer->setContentsMargins(4, 1, 0, 0);
        // An empty label would not hold a full line open, so one line's height is reserved, plus 1
        // for the top margin set above.
        if (footer->isEmpty())
            m_footer->setMinimumHeight(m_footer->fontMetrics().height() + 1);
        layout->addWidget(m_footer);
    }
}

QString SettingsSection::title() const
{
    return m_title->text();
}

std::optional<QString> SettingsSection::footer() const
{
    // No label means no footer was given, which differs from a footer with empty text.
    if (!m_footer)
        return std::nullopt;
    return m_footer->text();
}

SettingsCard::SettingsCard(QWidget *parent) : QWidget(parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void SettingsCard::addWidget(QWidget *widget)
{
    m_layout->addWidget(widget);
}

void SettingsCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = continuousRoundedRect(box, 11);
    painter.fillPath(shape, SettingsStyle::controlBackground());
    painter.setPen(QPen(SettingsStyle::ink(0.075), 1));
    painter.drawPath(shape);
}

SettingsRow::SettingsRow(const QString &title, const std::optional<QString> &subtitle, const QColor &subtitleColor,
                         QWidget *control, QWidget *parent)
    : QWidget(parent), m_control(control)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(kRowPadding, 10, kRowPadding, 10);
    layout->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->setContentsMargins(0, 0, 0, 0);
    m_title = SettingsStyle::label(title, SettingsStyle::font(13, SettingsStyle::Weight::medium),
                                   SettingsStyle::primary(), this);
    m_subtitle = SettingsStyle::label({}, SettingsStyle::font(11.5), subtitleColor, this, true);
    m_subtitle->setTextInteractionFlags(Qt::NoTextInteraction);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    layout->addLayout(texts, 1);
    layout->addSpacing(10);
    if (control) {
        control->setParent(this);
        layout->addWidget(control, 0, Qt::AlignVCenter | Qt::AlignRight);
    }
    // Goes through the setter so that a row built without a subtitle starts with the label hidden.
    // Both labels have to exist by now.
    setSubtitle(subtitle, subtitleColor);
}

// The label always exists and is only hidden when there is nothing to show; the layout then gives
// its space to the title. The colour is applied even if the text is the same.
void SettingsRow::setSubtitle(const std::optional<QString> &subtitle, const QColor &color)
{
    const bool shown = subtitle && !subtitle->isEmpty();
    if (m_subtitle->text() != subtitle.value_or(QString()))
        m_subtitle->setText(subtitle.value_or(QString()));
    SettingsStyle::setTextColor(m_subtitle, color);
    m_subtitle->setVisible(shown);
}

void SettingsRow::setTitle(const QString &title)
{
    m_title->setText(title);
}

QString SettingsRow::title() const
{
    return m_title->text();
}

QString SettingsRow::subtitle() const
{
    // Asks isVisibleTo() because isVisible() would be false for each row whose window is not on
    // screen yet.
    return m_subtitle->isVisibleTo(this) ? m_subtitle->text() : QString();
}

QColor SettingsRow::subtitleColor() const
{
    return m_subtitle->palette().color(QPalette::WindowText);
}

CardDivider::CardDivider(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CardDivider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A width of 300 gives a rule of 272 starting at 14. Below 28 the width would turn negative,
    // so it stops at 0.
    painter.fillRect(QRect(kRowPadding, 0, std::max(0, width() - 2 * kRowPadding), 1),
                     SettingsStyle::ink(0.065));
}

void showFieldText(QLineEdit *field, const QString &text)
{
    if (field->text() == text)
        return;
    // setText() moves the cursor to the end, so the position is saved first. It is limited to the
    // new length: position 6 in a text cut to 3 characters becomes 3.
    const int cursor = field->cursorPosition();
    field->setText(text);
    field->setCursorPosition(std::min(cursor, int(text.size())));
}

std::optional<QColor> colorFromHex(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    // A view into the caller's string, which outlives it; trimming moves the ends without copying.
    QStringView digits(*text);
    while (digits.startsWith(u'#'))
        digits = digits.mid(1);
    while (digits.endsWith(u'#'))
        digits.chop(1);
    if (digits.size() != 6)
        return std::nullopt;
    // QString::toULongLong would accept a "0x" prefix and surrounding blanks;
    // only the six digits themselves may pass.
    for (QChar c : digits) {
        // Also catches a "#" left in the middle: "12#456" has six characters but is no colour.
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return std::nullopt;
    }
    bool ok = false;
    const qulonglong value = digits.toULongLong(&ok, 16);
    if (!ok)
        return std::nullopt;
    // Takes the bytes from high to low: "#1A2B3C" gives 0x1A, 0x2B and 0x3C, or 26, 43 and 60,
    // each divided by 255. The result is opaque.
    return QColor::fromRgbF(float(((value >> 16) & 255) / 255.0), float(((value >> 8) & 255) / 255.0),
                            float((value & 255) / 255.0), 1.0f);
}

} // namespace velmo
