/*
 * Paints a rounded, orange-tinted box with a warning triangle beside a selectable text label. The
 * label is the sole place where the text is kept: setText writes to it and text reads from it, so
 * there is no second copy to keep in step. The box itself is drawn in paintEvent, behind the child
 * widgets.
 */
#include "Settings/ErrorBanner.h"

#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/SceneColor.h"
#include "Settings/SettingsStyle.h"
#include "Settings/SettingsSymbol.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace velmo {

namespace {

class WarningIcon : public QWidget {
public:
    // One pixel taller than the 14 by 14 symbol, which is drawn from y = 1, so the triangle sits
    // slightly lower beside the top-aligned text.
    explicit WarningIcon(QWidget *parent) : QWidget(parent) { setFixedSize(14, 15); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The mark takes the banner's own pale tint, as if cut out of the triangle.
        drawSettingsSymbol(painter, SettingsSymbol::exclamationmarkTriangleFill, QRectF(0, 1, 14, 14),
                           SettingsStyle::orange(), SettingsStyle::warningBackground());
    }
};

} // namespace

ErrorBanner::ErrorBanner(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->setSpacing(8);
    layout->addWidget(new WarningIcon(this), 0, Qt::AlignTop);
    m_text = SettingsStyle::label({}, SettingsStyle::font(12), SettingsStyle::primary(), this, true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setCursor(Qt::IBeamCursor);
    layout->addWidget(m_text, 1, Qt::AlignTop);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void ErrorBanner::setText(const QString &text)
{
    // An unchanged text leaves the label alone, so repeated calls with the same message do not
    // disturb a selection the user is making.
    if (m_text->text() != text)
        m_text->setText(text);
}

QString ErrorBanner::text() const
{
    return m_text->text();
}

void ErrorBanner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the 1-wide stroke inside the widget: at a width of 200 the
    // outline runs from 0.5 to 199.5 and its stroke covers 0 to 200. Without it the outer half of
    // the line would be clipped.
    const QPainterPath shape = continuousRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10);
    painter.fillPath(shape, withOpacity(SettingsStyle::orange(), 0.12));
    painter.strokePath(shape, QPen(withOpacity(SettingsStyle::orange(), 0.28), 1));
}

} // namespace velmo
