#pragma once

#include "Overlay/SceneKit/MeetingCard.h"
#include "Overlay/SceneKit/SceneSymbol.h"

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmo {

// Where everything of the plain card lies, in the card's own frame (top
// left at (0, 0)), and the type it is set in; worked out from the card's
// content alone.
struct AuroraCardLayout {
    static constexpr double width = 540;
    static constexpr double padding = 28;
    static constexpr double contentWidth = width - 2 * padding;
    static constexpr double cornerRadius = 26;
    static constexpr double buttonRadius = 8;

    struct Fonts {
        QFont kind, preview, countdown, title, time, bullet, location, notes, join, snooze, dismiss, esc;
    };
    static const Fonts &fonts();

    // A label: a symbol as tall as its text's size, then the text.
    struct LabelBox {
        QRectF icon;
        QPointF textTopLeft;
        double width = 0;
    };

    struct Button {
        QString id;
        QRectF bezel;
        LabelBox label;
        QString text;
        std::optional<SceneSymbol> symbol;
        QFont font;
    };

    QSizeF size;
    // Header row.
    QRectF kindPill, dot;
    QPointF kindText;
    QRectF previewPill;
    QPointF previewText;
    QRectF countdownPill;
    QPointF countdownText;
    // Title and time line.
    QStringList titleLines;
    QPointF titleTopLeft;
    LabelBox time;
    QPointF bullet;
    LabelBox location;
    QString locationText;
    // Notes, divider.
    QStringList noteLines;
    QPointF notesTopLeft;
    double dividerY = 0;
    // Action row.
    QList<Button> buttons;
    QRectF escCap;
    QPointF escText;

    const Button *button(const QString &id) const;
};

AuroraCardLayout layoutAuroraCard(const MeetingCard &card);

} // namespace velmo
