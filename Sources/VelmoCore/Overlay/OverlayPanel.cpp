#include "Overlay/OverlayPanel.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace velmo {

OverlayPanel::OverlayPanel(QScreen *screen)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
                           | Qt::X11BypassWindowManagerHint | Qt::NoDropShadowWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(QStringLiteral("Velmo Reminder"));
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    placeOn(screen);
}

OverlayPanel::~OverlayPanel() = default;

void OverlayPanel::placeOn(QScreen *screen)
{
    if (m_screen != screen) {
        QObject::disconnect(m_geometryConnection);
        m_screen = screen;
        if (screen)
            m_geometryConnection = connect(screen, &QScreen::geometryChanged, this,
                                           [this](const QRect &geometry) { setGeometry(geometry); });
    }
    if (!screen)
        return;
    // The native window must sit on the right screen before it is sized, or
    // the window system may clamp the geometry to another screen.
    if (!windowHandle())
        create();
    if (QWindow *window = windowHandle(); window && window->screen() != screen)
        window->setScreen(screen);
    setGeometry(screen->geometry());
}

void OverlayPanel::mapAside()
{
    if (!m_screen)
        return;
    // Left of the whole desktop (every screen's union), by more than its width.
    QRect desktop;
    for (const QScreen *screen : QGuiApplication::screens())
        desktop |= screen->geometry();
    const QRect aside(QPoint(desktop.left() - width() - 4096, desktop.top()), size());
    setGeometry(aside);
    show();
}

void OverlayPanel::setContent(QWidget *content)
{
    if (m_content == content)
        return;
    delete m_content;
    m_content = content;
    if (content)
        static_cast<QGridLayout *>(layout())->addWidget(content, 0, 0);
}

} // namespace velmo
