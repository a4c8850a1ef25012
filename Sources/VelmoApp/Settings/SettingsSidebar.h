#pragma once

#include "Settings/SettingsTab.h"

#include <QAbstractButton>
#include <QHash>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace velmo {

// The trailing badge of a sidebar row.
struct SidebarBadge {
    enum class Kind { none, accentDot, greenDot, count };
    Kind kind = Kind::none;
    qint64 count = 0;

    static SidebarBadge none() { return {}; }
    static SidebarBadge accentDot() { return {Kind::accentDot, 0}; }
    static SidebarBadge greenDot() { return {Kind::greenDot, 0}; }
    static SidebarBadge number(qint64 n) { return {Kind::count, n}; }
    bool operator==(const SidebarBadge &) const = default;
};

// One row of the tab list: the tab's icon tile, its title and its badge.
class SidebarTabRow : public QAbstractButton {
    Q_OBJECT
public:
    explicit SidebarTabRow(SettingsTab tab, QWidget *parent = nullptr);

    SettingsTab tab() const { return m_tab; }
    void setSelected(bool selected);
    void setHovered(bool hovered);
    void setBadge(const SidebarBadge &badge);
    bool isSelected() const { return m_selected; }
    bool isHovered() const { return m_hovered; }
    const SidebarBadge &badge() const { return m_badge; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void pointerEntered();
    void pointerLeft();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    SettingsTab m_tab;
    bool m_selected = false;
    bool m_hovered = false;
    SidebarBadge m_badge;
};

// The window's left column: the brand with the sync status, one row per tab
// and the running version at the bottom, over the sidebar material.
class SettingsSidebar : public QWidget {
    Q_OBJECT
public:
    explicit SettingsSidebar(SettingsViewState &state, QWidget *parent = nullptr);

    void setSyncStatus(const QString &text);
    void setVersionText(const QString &text);
    void setBadge(SettingsTab tab, const SidebarBadge &badge);
    // Re-reads the selected and hovered tab from the view state.
    void refreshRows();

    SidebarTabRow *row(SettingsTab tab) const { return m_rows.value(tab); }
    QString syncStatus() const;
    QString versionText() const;

Q_SIGNALS:
    void tabClicked(velmo::SettingsTab tab);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SettingsViewState &m_state;
    QLabel *m_status = nullptr;
    QLabel *m_version = nullptr;
    QHash<SettingsTab, SidebarTabRow *> m_rows;
};

// The application's icon: Velmo.app/Resources/AppIcon.png when the
// application carries one, else a drawn tile with an airplane.
void paintAppBrandIcon(QPainter &painter, const QRectF &box);

class AppBrandIcon : public QWidget {
    Q_OBJECT
public:
    explicit AppBrandIcon(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace velmo
