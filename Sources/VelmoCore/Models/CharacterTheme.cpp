/*
 * Holds the names and stored texts of overlay styles and character themes in two compile-time
 * tables, and chooses the style to show for a reminder. An enumerator's value is its row number,
 * so lookups by value are plain indexing, while lookups by stored text scan the rows. For a
 * reminder, the theme is first settled to a concrete character, whose row then supplies one of
 * three styles depending on the event.
 */
#include "Models/CharacterTheme.h"

#include "Models/DecodingError.h"

#include <QRandomGenerator>

#include <array>

namespace velmo {

namespace {

// One row of the style table. The member must be called `value`, as in ThemeInfo, because the
// templates below read the enumeration type and the result from it.
struct StyleInfo {
    OverlayAnimationStyle value;
    const char *raw;
    const char *displayName;
};

// A new enumerator needs its row at the same position and a higher count in the same change. If
// only the count is raised, the extra row is zero-filled, its value 0 doesn't match its index, and
// the static_assert stops the build. Raw texts must be unique, since the first match wins.
constexpr std::array<StyleInfo, 13> styleTable{{
    {OverlayAnimationStyle::skyBanner, "skyBanner", "Sky Banner (Velmo)"},
    {OverlayAnimationStyle::quilletMailbox, "quilletMailbox", "Mailbox Postcard (Quillet)"},
    {OverlayAnimationStyle::carrierPigeon, "carrierPigeon", "Carrier Pigeon (Quillet)"},
    {OverlayAnimationStyle::thinkingDuck, "thinkingDuck", "Thinking Duck (Velmo)"},
    {OverlayAnimationStyle::duckBeachBreak, "duckBeachBreak", "Beach Lounge Break (Velmo)"},
    {OverlayAnimationStyle::pigeonMirrorBreak, "pigeonMirrorBreak", "Mirror Preening Break (Quillet)"},
    {OverlayAnimationStyle::mirraHangingTag, "mirraHangingTag", "Hanging Tag Tap (Mirra)"},
    {OverlayAnimationStyle::mirraKeyboardMeeting, "mirraKeyboardMeeting", "Keyboard Takeover (Mirra)"},
    {OverlayAnimationStyle::mirraPothosBreak, "mirraPothosBreak", "Pothos Stretch & Nap (Mirra)"},
    {OverlayAnimationStyle::tobbinBalloons, "tobbinBalloons", "Floating Balloons (Tobbin)"},
    {OverlayAnimationStyle::tobbinNewspaper, "tobbinNewspaper", "Morning Newspaper (Tobbin)"},
    {OverlayAnimationStyle::tobbinPlayBreak, "tobbinPlayBreak", "Play-Bow & Ball Break (Tobbin)"},
    {OverlayAnimationStyle::auroraPulse, "auroraPulse", "Aurora Pulse (Test)"},
}};

// One row of the theme table: texts first, then the style for each of the three situations that
// resolvedAnimationStyle tells apart.
struct ThemeInfo {
    CharacterTheme value;
    const char *raw;
    const char *displayName;
    // Read as UTF-8, not Latin-1, because the bullet takes three bytes there and would otherwise
    // show as three characters.
    const char *subtitle;
    // The styles for an upcoming meeting, a meeting starting now and a break;
    // `random` has none of its own.
    OverlayAnimationStyle upcoming;
    OverlayAnimationStyle startingNow;
    OverlayAnimationStyle breakTime;
};

// The subtitles' separator is U+2022 with a space on each side.
constexpr std::array<ThemeInfo, 6> themeTable{{
    {CharacterTheme::velmo, "velmo", "Velmo (Duck)",
     "Upcoming: Thinking Duck \u2022 Starting: Aviator Plane \u2022 Break: Beach Lounge",
     OverlayAnimationStyle::thinkingDuck, OverlayAnimationStyle::skyBanner, OverlayAnimationStyle::duckBeachBreak},
    {CharacterTheme::quillet, "quillet", "Quillet (Pigeon)",
     "Upcoming: Mailbox Postcard \u2022 Starting: Air Mail Delivery \u2022 Break: Mirror Preening",
     OverlayAnimationStyle::quilletMailbox, OverlayAnimationStyle::carrierPigeon,
     OverlayAnimationStyle::pigeonMirrorBreak},
    {CharacterTheme::mirra, "mirra", "Mirra (Cat)",
     "Upcoming: Hanging Tag Tap \u2022 Starting: Keyboard Takeover \u2022 Break: Pothos Nap",
     OverlayAnimationStyle::mirraHangingTag, OverlayAnimationStyle::mirraKeyboardMeeting,
     OverlayAnimationStyle::mirraPothosBreak},
    {CharacterTheme::tobbin, "tobbin", "Tobbin (Sheltie)",
     "Upcoming: Floating Balloons \u2022 Starting: Morning Newspaper \u2022 Break: Play-Bow & Ball",
     OverlayAnimationStyle::tobbinBalloons, OverlayAnimationStyle::tobbinNewspaper,
     OverlayAnimationStyle::tobbinPlayBreak},
    {CharacterTheme::minimal, "minimal", "Minimal (Test)", "Classic frosted Aurora Pulse card for meetings & breaks",
     OverlayAnimationStyle::auroraPulse, OverlayAnimationStyle::auroraPulse, OverlayAnimationStyle::auroraPulse},
    {CharacterTheme::random, "random", "Random (Mix)",
     "Randomly picks any theme (including Minimal) for each meeting & break", OverlayAnimationStyle::auroraPulse,
     OverlayAnimationStyle::auroraPulse, OverlayAnimationStyle::auroraPulse},
}};

// The tables are indexed by the enumerations' values.
constexpr bool tablesFollowDeclarationOrder()
{
    // Swapping the first two style rows, for example, would put value 1 at index 0 and make this
    // return false.
    for (size_t i = 0; i < styleTable.size(); ++i) {
        if (size_t(styleTable[i].value) != i)
            return false;
    }
    for (size_t i = 0; i < themeTable.size(); ++i) {
        if (size_t(themeTable[i].value) != i)
            return false;
    }
    return true;
}
// Turns a misplaced row into a build error; without it, a lookup would quietly return another
// entry's texts.
static_assert(tablesFollowDeclarationOrder());

const StyleInfo &info(OverlayAnimationStyle style)
{
    // The index isn't range-checked, so `style` must be a declared enumerator. Values from stored
    // text meet this because fromRaw hands out only values found in the table.
    return styleTable[size_t(style)];
}

const ThemeInfo &info(CharacterTheme theme)
{
    return themeTable[size_t(theme)];
}

// Serves both tables: the return type follows the row's `value` member. The comparison is exact
// and case-sensitive, and an unknown text gives nullopt, leaving it to the caller whether that is
// an error.
template <typename Entry, size_t N>
auto fromRaw(const std::array<Entry, N> &table, const QString &raw) -> std::optional<decltype(Entry::value)>
{
    for (const Entry &entry : table) {
        if (raw == QLatin1String(entry.raw))
            return entry.value;
    }
    return std::nullopt;
}

// Keeps the row order, which the static_assert above ties to declaration order.
template <typename Entry, size_t N>
QList<decltype(Entry::value)> valuesOf(const std::array<Entry, N> &table)
{
    QList<decltype(Entry::value)> values;
    for (const Entry &entry : table)
        values.append(entry.value);
    return values;
}

// Reads the bare JSON string of a raw value, as the settings file holds it.
template <typename Enum>
Enum fromJsonString(const QJsonValue &value, const char *typeName,
                    std::optional<Enum> (*fromRawValue)(const QString &))
{
    // QJsonValue::toString gives an empty text for other types, so without this test a number
    // would be reported as an invalid name instead of a wrong type.
    if (!value.isString())
        throw DecodingError(QStringLiteral("Expected to decode String for %1.").arg(QLatin1String(typeName)));
    const QString raw = value.toString();
    if (const auto decoded = fromRawValue(raw))
        return *decoded;
    // An unknown name is an error and is not replaced by a default, so the caller has to decide
    // what to fall back to.
    throw DecodingError(
        QStringLiteral("Cannot initialize %1 from invalid String value %2").arg(QLatin1String(typeName), raw));
}

} // namespace

// MARK: OverlayAnimationStyle

QString rawValue(OverlayAnimationStyle style)
{
    return QLatin1String(info(style).raw);
}

std::optional<OverlayAnimationStyle> overlayAnimationStyleFromRawValue(const QString &raw)
{
    return fromRaw(styleTable, raw);
}

QString displayName(OverlayAnimationStyle style)
{
    return QString::fromUtf8(info(style).displayName);
}

const QList<OverlayAnimationStyle> &allOverlayAnimationStyles()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const QList<OverlayAnimationStyle> styles = valuesOf(styleTable);
    return styles;
}

QJsonValue toJson(OverlayAnimationStyle style)
{
    return rawValue(style);
}

OverlayAnimationStyle overlayAnimationStyleFromJson(const QJsonValue &value)
{
    // The function pointer also fixes the template's Enum, so it needs no explicit argument.
    return fromJsonString(value, "OverlayAnimationStyle", &overlayAnimationStyleFromRawValue);
}

// MARK: CharacterTheme

QString rawValue(CharacterTheme theme)
{
    return QLatin1String(info(theme).raw);
}

std::optional<CharacterTheme> characterThemeFromRawValue(const QString &raw)
{
    return fromRaw(themeTable, raw);
}

QString displayName(CharacterTheme theme)
{
    return QString::fromUtf8(info(theme).displayName);
}

QString subtitle(CharacterTheme theme)
{
    return QString::fromUtf8(info(theme).subtitle);
}

const QList<CharacterTheme> &allCharacterThemes()
{
    static const QList<CharacterTheme> themes = valuesOf(themeTable);
    return themes;
}

QJsonValue toJson(CharacterTheme theme)
{
    return rawValue(theme);
}

CharacterTheme characterThemeFromJson(const QJsonValue &value)
{
    return fromJsonString(value, "CharacterTheme", &characterThemeFromRawValue);
}

const QList<CharacterTheme> &randomizableThemes()
{
    static const QList<CharacterTheme> themes = [] {
        // A copy, so removing `random` leaves the list behind allCharacterThemes untouched. Of the
        // six themes, five remain.
        QList<CharacterTheme> list = allCharacterThemes();
        list.removeAll(CharacterTheme::random);
        return list;
    }();
    return themes;
}

CharacterTheme pickRandomCharacter(std::optional<CharacterTheme> excluding)
{
    QList<CharacterTheme> candidates = randomizableThemes();
    // Excluding `mirra` leaves four candidates; excluding `random` changes nothing, as it isn't in
    // the list.
    if (excluding)
        candidates.removeAll(*excluding);
    // Applies only when the exclusion removed the last candidate, which takes a list of a single
    // theme. Repeating that theme is then preferred to having none.
    if (candidates.isEmpty())
        candidates = randomizableThemes();
    // The draw below needs at least one candidate, because an index into an empty list would be
    // out of range.
    if (candidates.isEmpty())
        return CharacterTheme::velmo;
    // The system generator is the kernel's secure source and needs no seed.
    const auto index = QRandomGenerator::system()->bounded(quint32(candidates.size()));
    // bounded(n) yields 0 to n - 1, so the index is within the list.
    return candidates.at(qsizetype(index));
}

OverlayAnimationStyle resolvedAnimationStyle(CharacterTheme theme, const ReminderEvent &event,
                                             std::optional<CharacterTheme> randomCharacter)
{
    CharacterTheme character = theme;
    // A given `randomCharacter` is used only if it is a concrete theme; with none, or with
    // `random` itself, a new one is drawn. Two calls for the same event can then give different
    // styles, so a caller that needs a steady result must pass the same character each time.
    if (theme == CharacterTheme::random) {
        character = (randomCharacter && randomizableThemes().contains(*randomCharacter))
                        ? *randomCharacter
                        : pickRandomCharacter();
    }
    // The character is no longer `random` here, so the styles in that table row are never used.
    const ThemeInfo &entry = info(character);
    // A break stays a break even when its trigger is a "starting now" one.
    if (event.meeting().isBreak())
        return entry.breakTime;
    // With `mirra`, a meeting starting now gives mirraKeyboardMeeting, and any other trigger kind
    // for a meeting falls through to mirraHangingTag.
    if (event.kind() == TriggerKind::startingNow)
        return entry.startingNow;
    return entry.upcoming;
}

} // namespace velmo
