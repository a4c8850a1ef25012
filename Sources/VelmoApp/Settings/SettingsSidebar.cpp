/*
 * Builds and paints the settings window's side column: a brand header with a status line, one row
 * per tab, and a version text at the bottom. Selection and hover live in the shared
 * SettingsViewState, not in the rows. Rows only report clicks and pointer movement; the sidebar
 * updates the hovered tab itself, emits tabClicked for a click, and refreshRows() copies the state
 * back into the rows. Whoever changes the selected tab therefore has to call refreshRows()
 * afterwards.
 */
#include "Settings/SettingsSidebar.h"

#include "Overlay/SceneKit/Gradients.h"
#include "Overlay/SceneKit/PathBuilder.h"
#include "Overlay/SceneKit/SceneColor.h"
#include "ElidingLabel.h"
#include "Settings/SettingsStyle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace velmo {

namespace {

// Read once: the picture belongs to the installed application and does not change.
const QImage &appIconPicture()
{
    // Loaded on the first call, which needs the application object to exist, since the path is
    // taken relative to the executable's directory.
    static const QImage picture(
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../Resources/AppIcon.png")));
    return picture;
}

} // namespace

void paintAppBrandIcon(QPainter &painter, const QRectF &box)
{
    // Saved and restored because the painter belongs to the caller, whose render hints would
    // otherwise stay changed.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QImage &picture = appIconPicture();
    // A missing or unreadable picture gives a null image, and a drawn tile takes its place.
    if (!picture.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(box, picture);
    } else {
        // Sizes are fractions of a 34 wide icon, so the tile scales with the box: the radius is 8
        // at 34 and 16 at 68.
        const QPainterPath tile = continuousRoundedRect(box, 8 * box.width() / 34);
        painter.fillPath(tile, linearGradient(box, {0, 0}, {1, 1}, evenStops({rgb(0.42, 0.68, 0.87),
                                                                                rgb(0.28, 0.54, 0.76)})));
        // At a width of 34 the symbol is 15 * 1.25 = 18.75 wide.
        const double side = 15 * box.width() / 34 * 1.25;
        drawSettingsSymbol(painter, SettingsSymbol::airplane,
                           QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side), Qt::white);
    }
    painter.restore();
}

AppBrandIcon::AppBrandIcon(QWidget *parent) : QWidget(parent)
{
    setFixedSize(34, 34);
}

void AppBrandIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintAppBrandIcon(painter, rect());
}

SidebarTabRow::SidebarTabRow(SettingsTab tab, QWidget *parent) : QAbstractButton(parent), m_tab(tab)
{
    setText(title(tab));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
}

// The width equals the sidebar's 196 less the 10 pixel margins on both sides of the list.
QSize SidebarTabRow::sizeHint() const
{
    return {176, 34};
}

// refreshRows() calls this and setHovered() on each row whenever the pointer moves between rows;
// comparing first limits the repaints to rows that really changed.
void SidebarTabRow::setSelected(bool selected)
{
    if (m_selected != selected) {
        m_selected = selected;
        update();
    }
}

void SidebarTabRow::setHovered(bool hovered)
{
    if (m_hovered != hovered) {
        m_hovered = hovered;
        update();
    }
}

void SidebarTabRow::setBadge(const SidebarBadge &badge)
{
    if (!(m_badge == badge)) {
        m_badge = badge;
        update();
    }
}

// Only announces the pointer. The highlight is set later through setHovered(), so the sidebar can
// keep a single hovered row.
void SidebarTabRow::enterEvent(QEnterEvent *event)
{
    Q_EMIT pointerEntered();
    QAbstractButton::enterEvent(event);
}

void SidebarTabRow::leaveEvent(QEvent *event)
{
    Q_EMIT pointerLeft();
    QAbstractButton::leaveEvent(event);
}

void SidebarTabRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    const QPainterPath background = continuousRoundedRect(box, 8);
    // Selection outranks hover, so a selected row looks the same with the pointer over it.
    if (m_selected)
        painter.fillPath(background, SettingsStyle::ink(0.09));
    else if (m_hovered)
        painter.fillPath(background, SettingsStyle::ink(0.04));
    if (hasFocus())
        SettingsStyle::paintFocusRing(painter, box, 8);

    // In a row 34 high the icon sits at 8, 6 and ends at x = 30, which puts the title at 39.
    const QRectF icon(8, (height() - 22) / 2.0, 22, 22);
    const auto [top, bottom] = iconGradient(m_tab);
    painter.fillPath(continuousRoundedRect(icon, 6), linearGradient(icon, {0, 0}, {0, 1}, evenStops({top, bottom})));
    const double glyph = 13;
    drawSettingsSymbol(painter, iconSymbol(m_tab),
                       QRectF(icon.center().x() - glyph / 2, icon.center().y() - glyph / 2, glyph, glyph), Qt::white);

    // The weight depends on the selection, so the font is made anew for each paint.
    const QFont titleFont =
        SettingsStyle::font(13, m_selected ? SettingsStyle::Weight::semibold : SettingsStyle::Weight::regular);
    painter.setFont(titleFont);
    painter.setPen(SettingsStyle::primary());
    const double textX = icon.right() + 9;
    painter.drawText(QRectF(textX, 0, width() - textX - 8, height()), Qt::AlignVCenter | Qt::AlignLeft, text());

    // All badges are aligned to this right edge and centred on midY, whatever their size.
    const double right = width() - 8;
    const double midY = height() / 2.0;
    switch (m_badge.kind) {
    case SidebarBadge::Kind::none: break;
    case SidebarBadge::Kind::accentDot:
        painter.setPen(Qt::NoPen);
        painter.setBrush(SettingsStyle::accent());
        painter.drawEllipse(QRectF(right - 7, midY - 3.5, 7, 7));
        break;
    case SidebarBadge::Kind::greenDot:
        painter.setPen(Qt::NoPen);
        // Fixed to the light scheme's green, so this dot does not follow the appearance.
        painter.setBrush(systemColor(SystemColor::green, ColorScheme::light));
        painter.drawEllipse(QRectF(right - 6.5, midY - 3.25, 6.5, 6.5));
        break;
    case SidebarBadge::Kind::count: {
        const QFont font = SettingsStyle::font(10.5, SettingsStyle::Weight::medium);
        const QFontMetricsF metrics(font);
        const QString number = QString::number(m_badge.count);
        // The capsule grows with the number and keeps 6 pixels on each side: digits 14 wide give a
        // capsule of 26.
        const double w = metrics.horizontalAdvance(number) + 12;
        const double h = metrics.height() + 3;
        const QRectF capsule(right - w, midY - h / 2, w, h);
        painter.fillPath(capsulePath(capsule), SettingsStyle::ink(0.07));
        painter.setFont(font);
        painter.setPen(SettingsStyle::secondary());
        painter.drawText(capsule, Qt::AlignCenter, number);
        break;
    }
    }
}

// Only a reference to the state is kept, so the state has to outlive the sidebar.
SettingsSidebar::SettingsSidebar(SettingsViewState &state, QWidget *parent) : QWidget(parent), m_state(state)
{
    setFixedWidth(196);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);

    auto *brand = new QWidget(this);
    auto *brandLayout = new QHBoxLayout(brand);
    // The desktop draws its own title bar above the window, so the brand needs
    // less room at the top than under a transparent one.
    brandLayout->setContentsMargins(12, 20, 12, 4);
    brandLayout->setSpacing(10);
    brandLayout->addWidget(new AppBrandIcon(brand), 0, Qt::AlignVCenter);
    auto *names = new QVBoxLayout;
    names->setSpacing(1);
    names->addWidget(SettingsStyle::label(QStringLiteral("Velmo"), SettingsStyle::font(13.5, SettingsStyle::Weight::semibold),
                                          SettingsStyle::primary(), brand));
    // One line in the sidebar's fixed width: a long "Synced … ago" ends in "…".
    m_status = new ElidingLabel(QStringLiteral("Ready"), SettingsStyle::font(11), SettingsStyle::secondary(), brand);
    names->addWidget(m_status);
    brandLayout->addLayout(names, 1);
    layout->addWidget(brand);

    auto *list = new QWidget(this);
    auto *listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(10, 0, 10, 0);
    listLayout->setSpacing(3);
    // The rows appear in the order of allSettingsTabs(); m_rows finds them again by tab. The
    // lambdas capture the tab by value, as the loop variable is gone by the time they run.
    for (SettingsTab tab : allSettingsTabs()) {
        auto *row = new SidebarTabRow(tab, list);
        m_rows.insert(tab, row);
        listLayout->addWidget(row);
        // Passes the click on without touching selectedTab, so the highlight stays put until the
        // state is changed and refreshRows() is called.
        connect(row, &QAbstractButton::clicked, this, [this, tab] { Q_EMIT tabClicked(tab); });
        connect(row, &SidebarTabRow::pointerEntered, this, [this, tab] {
            m_state.hoveredTab = tab;
            refreshRows();
        });
        // Leave and enter may come in either order when the pointer moves
        // straight from one row to the next: only the row that is still the
        // hovered one gives the highlight up.
        connect(row, &SidebarTabRow::pointerLeft, this, [this, tab] {
            // Moving from row A to row B with the enter first sets B; the late leave of A then
            // finds B and clears nothing.
            if (m_state.hoveredTab == tab)
                m_state.hoveredTab.reset();
            refreshRows();
        });
    }
    layout->addWidget(list);
    // Takes up the spare height, which keeps the rows at the top and the version at the bottom.
    layout->addStretch(1);

    m_version = SettingsStyle::label({}, SettingsStyle::font(10.5), SettingsStyle::tertiary(), this);
    m_version->setContentsMargins(16, 0, 16, 12);
    layout->addWidget(m_version);
    // Shows a selection that is already in the state when the sidebar is created.
    refreshRows();
}

void SettingsSidebar::setSyncStatus(const QString &text)
{
    if (m_status->text() != text)
        m_status->setText(text);
}

void SettingsSidebar::setVersionText(const QString &text)
{
    if (m_version->text() != text)
        m_version->setText(text);
}

void SettingsSidebar::setBadge(SettingsTab tab, const SidebarBadge &badge)
{
    // The tab must be one that got a row in the constructor; for an unknown key value() returns a
    // null pointer.
    m_rows.value(tab)->setBadge(badge);
}

// Pushes the whole state to all rows rather than tracking the previous one, so it can be called at
// any time and repeatedly.
void SettingsSidebar::refreshRows()
{
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
        it.value()->setSelected(it.key() == m_state.selectedTab);
        // An empty hoveredTab equals no key, so all rows lose the highlight once the pointer has
        // left.
        it.value()->setHovered(m_state.hoveredTab == it.key());
    }
}

QString SettingsSidebar::syncStatus() const
{
    return m_status->text();
}

QString SettingsSidebar::versionText() const
{
    return m_version->text();
}

void SettingsSidebar::paintEvent(QPaintEvent *)
{
    // The sidebar material: a cool, slightly darker tint than the detail pane.
    QPainter painter(this);
    // The full rectangle is used rather than the exposed part, so that the gradient runs over the
    // whole height even in a partial repaint.
    const QRectF all = rect();
    painter.fillRect(all, linearGradient(all, {0, 0}, {0, 1}, evenStops({SettingsStyle::sidebarTop(), SettingsStyle::sidebarBottom()})));
}

} // namespace velmo
