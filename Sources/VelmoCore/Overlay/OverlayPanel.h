#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace velmo {

// One borderless, transparent window covering a whole screen, above every
// other window (full-screen ones included, through X11's override-redirect),
// that takes clicks but never takes the keyboard focus or activates.
class OverlayPanel final : public QWidget {
    Q_OBJECT

public:
    explicit OverlayPanel(QScreen *screen);
    ~OverlayPanel() override;

    // The screen this panel covers; null once that screen is gone.
    QScreen *targetScreen() const { return m_screen; }
    // Moves the panel onto `screen` and over its full geometry, following
    // later changes of that geometry.
    void placeOn(QScreen *screen);
    // Maps the panel beside every screen, where nobody sees it: mapping and
    // the first frame are paid for ahead, and showing it later is one move.
    void mapAside();

    // The widget that fills the panel; the panel owns it.
    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }

private:
    QPointer<QScreen> m_screen;
    QMetaObject::Connection m_geometryConnection;
    QWidget *m_content = nullptr;
};

} // namespace velmo
