#pragma once

#include "Settings/SettingsSymbol.h"

#include <QFont>
#include <QPushButton>
#include <QTimer>

#include <optional>

namespace velmo {

// The window's push buttons, drawn alike on every desktop theme: bordered,
// prominent (accent-filled) or link style, at the mini or small control size,
// with an optional leading symbol that a spinner replaces while busy.
class SettingsButton : public QPushButton {
    Q_OBJECT
public:
    enum class Kind { bordered, prominent, link };
    enum class Size { mini, small };

    SettingsButton(const QString &title, Kind kind, Size size = Size::small, QWidget *parent = nullptr);

    void setSymbol(std::optional<SettingsSymbol> symbol, double pointSize = 11);
    // A destructive action: its title is drawn in red.
    void setDestructive(bool destructive);
    // Shows a spinner in front of the title.
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    void setLabelFont(const QFont &font);
    // Changes the title only when it differs, so the layout is not redone for nothing.
    void setTitle(const QString &title);

    Kind kind() const { return m_kind; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    double leadingWidth() const;
    double spacing() const;

    Kind m_kind;
    Size m_size;
    QFont m_font;
    std::optional<SettingsSymbol> m_symbol;
    double m_symbolSize = 11;
    bool m_destructive = false;
    bool m_busy = false;
    bool m_hovered = false;
    int m_phase = 0;
    QTimer m_spin;
};

// A small bordered button with a "play" symbol, for the overlay previews.
SettingsButton *previewPillButton(const QString &title, QWidget *parent = nullptr);

} // namespace velmo
