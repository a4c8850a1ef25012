#include "Overlay/SceneKit/SceneFonts.h"

#include <QStringList>

#include <cmath>

namespace velmo::SceneFonts {

namespace {

QFont make(const QStringList &families, double pixelSize, Weight weight)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    // Pixel sizes, never points: a point size would depend on the screen's
    // dots per inch. Cards that scale do so through the painter's transform.
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    font.setWeight(qtWeight(weight));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

} // namespace

QFont::Weight qtWeight(Weight weight)
{
    switch (weight) {
    case Weight::ultraLight: return QFont::ExtraLight;
    case Weight::thin: return QFont::Thin;
    case Weight::light: return QFont::Light;
    case Weight::regular: return QFont::Normal;
    case Weight::medium: return QFont::Medium;
    case Weight::semibold: return QFont::DemiBold;
    case Weight::bold: return QFont::Bold;
    case Weight::heavy: return QFont::ExtraBold;
    case Weight::black: return QFont::Black;
    }
    return QFont::Normal;
}

QFont system(double pixelSize, Weight weight)
{
    return make({QStringLiteral("Inter"), QStringLiteral("DejaVu Sans")}, pixelSize, weight);
}

QFont rounded(double pixelSize, Weight weight)
{
    return make({QStringLiteral("Quicksand"), QStringLiteral("Inter"), QStringLiteral("DejaVu Sans")}, pixelSize,
                weight);
}

QFont monospaced(double pixelSize, Weight weight)
{
    QFont font = make({QStringLiteral("DejaVu Sans Mono")}, pixelSize, weight);
    font.setStyleHint(QFont::Monospace);
    return font;
}

QFont serif(double pixelSize, Weight weight)
{
    QFont font = make({QStringLiteral("DejaVu Serif")}, pixelSize, weight);
    font.setStyleHint(QFont::Serif);
    return font;
}

QFont tracked(QFont font, double letterSpacing)
{
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

} // namespace velmo::SceneFonts
