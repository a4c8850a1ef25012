#pragma once

#include "Models/Meeting.h"

#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace velmo {

enum class OverlayAnimationStyle {
    skyBanner,
    quilletMailbox,
    carrierPigeon,
    thinkingDuck,
    duckBeachBreak,
    pigeonMirrorBreak,
    mirraHangingTag,
    mirraKeyboardMeeting,
    mirraPothosBreak,
    tobbinBalloons,
    tobbinNewspaper,
    tobbinPlayBreak,
    auroraPulse,
};

enum class CharacterTheme { velmo, quillet, mirra, tobbin, minimal, random };

QString rawValue(OverlayAnimationStyle style);
std::optional<OverlayAnimationStyle> overlayAnimationStyleFromRawValue(const QString &raw);
QString displayName(OverlayAnimationStyle style);
const QList<OverlayAnimationStyle> &allOverlayAnimationStyles();
// Coded as the bare raw value; any other JSON value is a DecodingError.
QJsonValue toJson(OverlayAnimationStyle style);
OverlayAnimationStyle overlayAnimationStyleFromJson(const QJsonValue &value);

QString rawValue(CharacterTheme theme);
std::optional<CharacterTheme> characterThemeFromRawValue(const QString &raw);
QString displayName(CharacterTheme theme);
QString subtitle(CharacterTheme theme);
const QList<CharacterTheme> &allCharacterThemes();
QJsonValue toJson(CharacterTheme theme);
CharacterTheme characterThemeFromJson(const QJsonValue &value);
// Every theme but `random`, in order.
const QList<CharacterTheme> &randomizableThemes();

// One of the randomizable themes, drawn from the system's secure random source.
CharacterTheme pickRandomCharacter(std::optional<CharacterTheme> excluding = std::nullopt);
// The style `theme` gives for the event (break, starting now, upcoming).
OverlayAnimationStyle resolvedAnimationStyle(CharacterTheme theme, const ReminderEvent &event,
                                             std::optional<CharacterTheme> randomCharacter = std::nullopt);

inline size_t qHash(OverlayAnimationStyle style, size_t seed = 0) { return ::qHash(int(style), seed); }
inline size_t qHash(CharacterTheme theme, size_t seed = 0) { return ::qHash(int(theme), seed); }

} // namespace velmo
