#pragma once

#include "Models/CharacterTheme.h"
#include "Models/Meeting.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>

#include <optional>

namespace velmo {

// How overlays look: the theme whose rule picks the style, an optional fixed
// style that wins over it, the backdrop's darkness and an optional automatic
// dismissal. The application builds one from the settings before each reminder.
struct OverlayConfiguration {
    CharacterTheme characterTheme;
    std::optional<OverlayAnimationStyle> overrideStyle;
    // 0 to 1; the application passes 0.42.
    double backdropOpacity;
    // When present and greater than 0, a shown overlay asks to be dismissed
    // after this many seconds.
    std::optional<double> autoDismissSeconds;

    OverlayConfiguration(CharacterTheme characterTheme, std::optional<OverlayAnimationStyle> overrideStyle,
                         double backdropOpacity, std::optional<double> autoDismissSeconds);
    // A configuration fixed to one style, under the theme `velmo`.
    OverlayConfiguration(OverlayAnimationStyle animationStyle, double backdropOpacity,
                         std::optional<double> autoDismissSeconds);

    // The fixed style when there is one; for no event the theme's idle style
    // (`auroraPulse` for `minimal`, `skyBanner` otherwise); else the theme's
    // rule, which draws a new character on every call under `random`.
    OverlayAnimationStyle resolvedStyle(const std::optional<ReminderEvent> &event) const;

    // An absent auto-dismiss value and 0 are different configurations.
    bool operator==(const OverlayConfiguration &other) const = default;

    // {"characterTheme", "backdropOpacity"} plus "overrideStyle" and
    // "autoDismissSeconds" when present.
    QJsonObject toJson() const;
    // Throws DecodingError on a missing required key or an unknown raw value.
    static OverlayConfiguration fromJson(const QJsonValue &value);
};

} // namespace velmo

Q_DECLARE_METATYPE(velmo::OverlayConfiguration)
