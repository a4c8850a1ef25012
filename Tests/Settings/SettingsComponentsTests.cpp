/*
 * Checks the small parts of the settings window on their own: hex colour parsing, row and section
 * heights, avatar scaling and caching, the drawn duck and the theme names. No fixture is involved;
 * each test builds the objects it needs and compares values, sizes or rectangles. The artwork is
 * painted into an image in memory, from which single pixels are read back.
 */
#include "SettingsTestSupport.h"

#include "Settings/CharacterMiniArtwork.h"
#include "Settings/CharacterThemeTile.h"
#include "Settings/SettingsComponents.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QPainter>

namespace velmo::test {
namespace {

TEST(ColorFromHex, SixHexDigitsBetweenNumberSignsAndNothingElse)
{
    // The digits in decimal: 1A is 26, 2B is 43 and 3C is 60.
    const QColor expected = QColor::fromRgbF(26 / 255.f, 43 / 255.f, 60 / 255.f);
    struct Case {
        std::optional<QString> text;
        bool parses;
    };
    // Number signs are dropped at both ends, however many, and exactly six hex digits must remain.
    // "+1A2B3" and "0x1A2B" are six characters long too, and a lenient number parser might take
    // them, so length alone is not enough.
    const QList<Case> cases{
        {QStringLiteral("#1A2B3C"), true},   {QStringLiteral("1a2b3c"), true},  {QStringLiteral("##1A2B3C#"), true},
        {QStringLiteral("#FFF"), false},     {QStringLiteral("#1A2B3C80"), false}, {QStringLiteral("GGGGGG"), false},
        {QStringLiteral(" 1A2B3C"), false},  {QStringLiteral("1A2B3C "), false}, {QStringLiteral("+1A2B3"), false},
        {QStringLiteral("0x1A2B"), false},   {QStringLiteral("#"), false},       {QStringLiteral(""), false},
        {std::nullopt, false},
    };
    for (const Case &c : cases) {
        const auto color = colorFromHex(c.text);
        EXPECT_EQ(color.has_value(), c.parses) << c.text.value_or(QStringLiteral("<none>")).toStdString();
        // Only a colour that is there may be read; a wrong parse has already been reported above.
        if (color && c.parses) {
            EXPECT_EQ(color->rgba(), expected.rgba());
        }
    }
}

TEST(SettingsComponents, EmptySubtitleShowsTitleAloneAndEmptyFooterKeepsItsRoom)
{
    // Both rows have the same margins, so the difference in height comes from the subtitle's line
    // and not from the spacing around it.
    SettingsRow withSubtitle(QStringLiteral("Title"), QStringLiteral("Subtitle"), Qt::red, nullptr);
    SettingsRow empty(QStringLiteral("Title"), QString(), Qt::red, nullptr);
    EXPECT_EQ(withSubtitle.subtitle(), QStringLiteral("Subtitle"));
    EXPECT_EQ(empty.subtitle(), QString());
    EXPECT_EQ(empty.layout()->contentsMargins(), withSubtitle.layout()->contentsMargins());
    EXPECT_LT(empty.sizeHint().height(), withSubtitle.sizeHint().height());

    // No footer and an empty footer are two different things: std::nullopt takes no room, while an
    // empty string still adds height. Code that tests only for empty text would mix them up.
    SettingsSection none(QStringLiteral("S"), std::nullopt, new QWidget);
    SettingsSection emptyFooter(QStringLiteral("S"), QString(), new QWidget);
    EXPECT_FALSE(none.footer().has_value());
    EXPECT_EQ(emptyFooter.footer(), QString());
    EXPECT_GT(emptyFooter.sizeHint().height(), none.sizeHint().height());
}

TEST(CharacterAvatarThumbnail, PictureFillsTheTileWithoutBands)
{
    const QRectF tile(0, 0, 200, 76);
    // The larger of the two factors wins: 200 / 100 = 2 against 76 / 100 = 0.76. The picture
    // becomes 200 by 200, centred on y = 38, so its top lies at -62, above the tile.
    const QRectF wide = CharacterAvatarThumbnail::fillRect(QSizeF(100, 100), tile);
    EXPECT_DOUBLE_EQ(wide.width(), 200);
    EXPECT_DOUBLE_EQ(wide.top(), 38 - 100);
    // Here the height decides, 76 / 76 = 1 against 100 / 400 = 0.25. The picture stays 400 wide,
    // centred on x = 50, so its left edge lies at -150.
    const QRectF narrow = CharacterAvatarThumbnail::fillRect(QSizeF(400, 76), QRectF(0, 0, 100, 76));
    EXPECT_DOUBLE_EQ(narrow.height(), 76);
    EXPECT_DOUBLE_EQ(narrow.left(), 50 - 200);
}

TEST(AvatarPictures, OnlyTheApplicationsOwnFolderAndEachFileDecodedOnce)
{
    QTemporaryDir folder;
    QImage red(8, 8, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(folder.filePath(QStringLiteral("avatar_velmo.png"))));
    // A file that is no picture and a file that is absent, as for quillet, both give a null
    // picture.
    QFile broken(folder.filePath(QStringLiteral("avatar_mirra.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();

    AvatarPictures pictures(folder.path());
    EXPECT_FALSE(pictures.picture(CharacterTheme::velmo).isNull());
    EXPECT_TRUE(pictures.picture(CharacterTheme::mirra).isNull());
    EXPECT_TRUE(pictures.picture(CharacterTheme::quillet).isNull());
    // Decoded once: a file that changes later is not read again.
    QFile::remove(folder.filePath(QStringLiteral("avatar_velmo.png")));
    EXPECT_FALSE(pictures.picture(CharacterTheme::velmo).isNull());

    // The default folder is the one beside the program, never the current folder.
    EXPECT_EQ(AvatarPictures().folder(),
              QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources/Avatars")));
}

TEST(CharacterMiniArtwork, DuckSitsAroundTheAnchor)
{
    // On a 100 by 50 canvas the anchor is (50, 26): the cream head spans x 32 to 68.
    QImage canvas(100, 50, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is cleared before painting.
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    CharacterMiniArtwork(CharacterTheme::velmo).paint(painter, canvas.size());
    painter.end();
    const QColor cream = QColor::fromRgbF(1.0f, 0.97f, 0.89f);
    // The cream is about 255, 247, 227 in 8-bit channels; a difference of up to 3 leaves room for
    // rounding.
    EXPECT_LT(std::abs(canvas.pixelColor(36, 28).red() - cream.red()), 4);
    EXPECT_LT(std::abs(canvas.pixelColor(36, 28).blue() - cream.blue()), 4);
    // Outside the head: the sky.
    EXPECT_GT(canvas.pixelColor(10, 10).blue(), canvas.pixelColor(10, 10).red());
    // The goggles are drawn over the cap.
    const QColor goggle = canvas.pixelColor(46, 8);
    EXPECT_GT(goggle.blue(), 200);
}

TEST(CharacterThemeTile, NamesAndCaptionsOfTheSettingsWindow)
{
    // Both lists run in the order of allCharacterThemes(): entry i belongs to theme i. A theme
    // added or moved there needs the same step in both lists, or the loop compares the wrong names
    // or reads past their end.
    const QStringList names{"Velmo", "Quillet", "Mirra", "Tobbin", "Minimal", "Random"};
    const QStringList captions{"Duck", "Pigeon", "Cat", "Sheltie", "Classic", "Mix"};
    for (int i = 0; i < allCharacterThemes().size(); ++i) {
        EXPECT_EQ(characterShortName(allCharacterThemes()[i]), names[i]);
        EXPECT_EQ(characterTileCaption(allCharacterThemes()[i]), captions[i]);
    }
}

} // namespace
} // namespace velmo::test
