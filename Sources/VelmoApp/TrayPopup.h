#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace velmo {

class TrayPopupView;

// The window that holds the popover: a frameless popup next to the tray icon
// (or the cursor), kept inside the screen; or, on a desktop without a tray,
// an ordinary window, whose closing leaves Velmo running.
class TrayPopup : public QWidget {
    Q_OBJECT
public:
    explicit TrayPopup(TrayPopupView *content, QWidget *parent = nullptr);

    TrayPopupView *content() const { return m_content; }

    // Opens as a popup next to `anchor` (the tray icon's geometry); an empty
    // anchor places it at the cursor.
    void showAt(const QRect &anchor);
    // Opens as an ordinary window in the middle of the primary screen.
    void showAsWindow();
    // Shows the popup at `anchor`, or closes it when it is open.
    void toggleAt(const QRect &anchor);

    // Where a popup of `size` goes: under an anchor in the upper half of the
    // screen, above one in the lower half, centred on it and clamped to
    // `available` with a small margin.
    static QPoint popupPosition(const QSize &size, const QRect &anchor, const QRect &available);

Q_SIGNALS:
    void hidden();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void place();
    void restFocus();
    void setPopupMode(bool popup);

    TrayPopupView *m_content;
    QRect m_anchor;
    bool m_popup = true;
    // Since the popup last closed: a click on the tray icon closes an open
    // popup first (it is outside it), and must not open it again at once.
    QElapsedTimer m_sinceHidden;
};

} // namespace velmo
