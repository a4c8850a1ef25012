#pragma once

#include "Overlay/SceneKit/Blur.h"
#include "Overlay/SceneKit/CachedLayer.h"

#include <QColor>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QSizeF>

#include <functional>

namespace velmo {

// The keyboard scene's desktop monitor: a dark bezel on a neck and foot whose
// screen shows a stylised code editor with a blinking cursor until the scene
// switches it to the meeting card, which grows in from 0.97 and fades in while
// the editor fades out.
class DesktopMonitor {
public:
    static constexpr QSizeF kSize{558, 308}; // bezel, neck and foot
    static constexpr QRectF kScreen{11, 11, 536, 248};

    // A bar of code, or an indent where the colour is transparent.
    struct CodeSegment {
        QColor color;
        double width;
    };
    static const QList<QList<CodeSegment>> &codeLines();
    // Where each bar of a code line lies, in the screen's frame.
    static QList<QRectF> codeBars(int line);
    static bool isCursorLit(double time) { return std::sin(7 * time) > 0; }

    // `switched`: 0 the editor, 1 the card (a spring may carry it a little
    // past); `paintCard` paints the card into the screen's frame (0, 0, 536,
    // 248), its background rounded by 14 as the screen is.
    void paint(QPainter &painter, double time, double switched, const std::function<void(QPainter &)> &paintCard);
    // The screen's frame in the monitor's, as the card is shown at `switched`.
    static QTransform cardTransform(double switched);

private:
    CachedLayer m_frame;
    CachedLayer m_editor;
    BlurredShape m_shadow;
};

} // namespace velmo
