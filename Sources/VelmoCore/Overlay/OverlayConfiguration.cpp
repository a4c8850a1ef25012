/*
 * Decides which animation style an overlay gets and converts the configuration to and from JSON. A
 * style is looked for in a fixed order: the override, then an idle style when there is no event,
 * then the theme's rule. Reading checks the theme and style names before it constructs anything,
 * so a failure throws and leaves no half-filled configuration.
 */
#include "Overlay/OverlayConfiguration.h"

#include "Models/DecodingError.h"
#include "Models/JsonCoding.h"

namespace velmo {

OverlayConfiguration::OverlayConfiguration(CharacterTheme characterTheme,
                                           std::optional<OverlayAnimationStyle> overrideStyle,
                                           double backdropOpacity, std::optional<double> autoDismissSeconds)
    : characterTheme(characterTheme)
    , overrideStyle(overrideStyle)
    , backdropOpacity(backdropOpacity)
    , autoDismissSeconds(autoDismissSeconds)
{
}

// The override is always set here, so resolvedStyle() never consults the theme; the theme still
// counts in comparisons and is written to JSON.
OverlayConfiguration::OverlayConfiguration(OverlayAnimationStyle animationStyle, double backdropOpacity,
                                           std::optional<double> autoDismissSeconds)
    : OverlayConfiguration(CharacterTheme::velmo, animationStyle, backdropOpacity, autoDismissSeconds)
{
}

OverlayAnimationStyle OverlayConfiguration::resolvedStyle(const std::optional<ReminderEvent> &event) const
{
    if (overrideStyle)
        return *overrideStyle;
    // Answered without the theme's rule, which needs an event. Under `random` nothing is drawn
    // here, so the idle style stays `skyBanner` on every call.
    if (!event)
        return characterTheme == CharacterTheme::minimal ? OverlayAnimationStyle::auroraPulse
                                                         : OverlayAnimationStyle::skyBanner;
    return resolvedAnimationStyle(characterTheme, *event);
}

QJsonObject OverlayConfiguration::toJson() const
{
    QJsonObject object{
        {QStringLiteral("characterTheme"), rawValue(characterTheme)},
        {QStringLiteral("backdropOpacity"), backdropOpacity},
    };
    // An absent value leaves its key out instead of writing null. An auto-dismiss of 0 is present
    // and is written, which keeps it distinct from none.
    if (overrideStyle)
        object.insert(QStringLiteral("overrideStyle"), rawValue(*overrideStyle));
    if (autoDismissSeconds)
        object.insert(QStringLiteral("autoDismissSeconds"), *autoDismissSeconds);
    return object;
}

OverlayConfiguration OverlayConfiguration::fromJson(const QJsonValue &value)
{
    // toObject() turns any other kind of value into an empty object, which would hide the real
    // cause behind a complaint about a missing key.
    if (!value.isObject())
        throw DecodingError(QStringLiteral("Expected to decode a dictionary but found another value."));
    const QJsonObject object = value.toObject();

    const QString themeText = json::requireString(object, QStringLiteral("characterTheme"));
    const std::optional<CharacterTheme> theme = characterThemeFromRawValue(themeText);
    if (!theme)
        throw DecodingError(
            QStringLiteral("Cannot initialize CharacterTheme from invalid String value %1").arg(themeText));

    std::optional<OverlayAnimationStyle> style;
    // No text leaves the override empty, but an unknown name throws: falling back to the theme
    // would silently change the style.
    if (const std::optional<QString> styleText = json::optionalString(object, QStringLiteral("overrideStyle"))) {
        style = overlayAnimationStyleFromRawValue(*styleText);
        if (!style)
            throw DecodingError(
                QStringLiteral("Cannot initialize OverlayAnimationStyle from invalid String value %1").arg(*styleText));
    }

    return OverlayConfiguration(*theme, style, json::requireNumber(object, QStringLiteral("backdropOpacity")),
                                json::optionalNumber(object, QStringLiteral("autoDismissSeconds")));
}

} // namespace velmo
