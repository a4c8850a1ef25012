#include "Overlay/SceneKit/SceneFonts.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QRawFont>

using namespace velmo;
using SceneFonts::Weight;

namespace {

// The weight the loaded face declares of itself (its OS/2 weight class),
// whatever weight the font asked for.
int faceWeight(const QFont &font)
{
    const QByteArray os2 = QRawFont::fromFont(font).fontTable("OS/2");
    if (os2.size() < 6)
        return -1;
    return (quint8(os2[4]) << 8) | quint8(os2[5]);
}

constexpr Weight kWeights[] = {Weight::ultraLight, Weight::thin,  Weight::light, Weight::regular, Weight::medium,
                               Weight::semibold,   Weight::bold,  Weight::heavy, Weight::black};

} // namespace

TEST(SceneFonts, AMissingWeightTakesTheNearestFaceTheWayStyleSheetsDo)
{
    const QList<SceneFonts::FaceChoice> rounded{{"R Light", 300}, {"R", 400}, {"R Medium", 500}, {"R", 700}};
    const QList<SceneFonts::FaceChoice> twoFaces{{"M", 400}, {"M", 700}};
    struct Case {
        const QList<SceneFonts::FaceChoice> *faces;
        int wanted, expected;
    };
    const Case cases[] = {
        {&rounded, 100, 300}, {&rounded, 300, 300}, {&rounded, 400, 400}, {&rounded, 500, 500},
        {&rounded, 600, 700}, {&rounded, 800, 700}, {&rounded, 900, 700}, {&twoFaces, 200, 400},
        {&twoFaces, 500, 400}, {&twoFaces, 600, 700}, {&twoFaces, 450, 400},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.wanted);
        const std::optional<SceneFonts::FaceChoice> face = SceneFonts::chooseFace(*c.faces, c.wanted);
        ASSERT_TRUE(face);
        EXPECT_EQ(face->weight, c.expected);
    }
    EXPECT_EQ(SceneFonts::chooseFace(rounded, 500)->family, QStringLiteral("R Medium"));
    EXPECT_FALSE(SceneFonts::chooseFace({}, 400));
}

TEST(SceneFonts, EveryDesignAndWeightLoadsTheRealFaceOfThatWeight)
{
    // What the installed packages ship: every weight of the system face; the
    // rounded face in light, regular, medium (a family of its own) and bold;
    // the monospaced and serif faces in book and bold.
    struct Design {
        const char *name;
        QFont (*make)(double, Weight);
        QString family;
        QList<int> faces; // the face weight for each of kWeights
    };
    const Design designs[] = {
        {"system", SceneFonts::system, QStringLiteral("Inter"), {200, 100, 300, 400, 500, 600, 700, 800, 900}},
        {"rounded", SceneFonts::rounded, QStringLiteral("Quicksand"), {300, 300, 300, 400, 500, 700, 700, 700, 700}},
        {"monospaced", SceneFonts::monospaced, QStringLiteral("DejaVu Sans Mono"),
         {400, 400, 400, 400, 400, 700, 700, 700, 700}},
        {"serif", SceneFonts::serif, QStringLiteral("DejaVu Serif"), {400, 400, 400, 400, 400, 700, 700, 700, 700}},
    };
    for (const Design &d : designs) {
        for (qsizetype i = 0; i < qsizetype(std::size(kWeights)); ++i) {
            SCOPED_TRACE(testing::Message() << d.name << " weight " << SceneFonts::qtWeight(kWeights[i]));
            const QFont font = d.make(14, kWeights[i]);
            EXPECT_TRUE(QRawFont::fromFont(font).familyName().startsWith(d.family));
            EXPECT_EQ(faceWeight(font), d.faces[i]);
        }
    }
}
