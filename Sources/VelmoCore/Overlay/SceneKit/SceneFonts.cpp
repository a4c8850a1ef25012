#include "Overlay/SceneKit/SceneFonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace velmo::SceneFonts {

namespace {

// Some packages ship a weight as a family of its own ("Quicksand Medium"
// beside "Quicksand"); such a family is a face of the design too.
bool isWeightFamily(const QString &family, const QString &design)
{
    static const QStringList words{QStringLiteral("Thin"),     QStringLiteral("Extra Light"), QStringLiteral("ExtraLight"),
                                   QStringLiteral("Light"),    QStringLiteral("Medium"),      QStringLiteral("Semi Bold"),
                                   QStringLiteral("SemiBold"), QStringLiteral("Bold"),        QStringLiteral("Extra Bold"),
                                   QStringLiteral("ExtraBold"), QStringLiteral("Black"),      QStringLiteral("Heavy")};
    if (family == design)
        return true;
    const QString prefix = design + QLatin1Char(' ');
    return family.startsWith(prefix) && words.contains(family.mid(prefix.size()));
}

// The upright faces of a design, as the font database has them.
QList<FaceChoice> facesOf(const QString &design)
{
    QList<FaceChoice> faces;
    for (const QString &family : QFontDatabase::families()) {
        if (!isWeightFamily(family, design))
            continue;
        for (const QString &style : QFontDatabase::styles(family)) {
            if (QFontDatabase::italic(family, style))
                continue;
            faces.append({family, QFontDatabase::weight(family, style)});
        }
    }
    return faces;
}

// The installed faces of each design, looked up once. A copy goes out: a
// later insertion may move the hash's values, and the lock ends on return.
QList<FaceChoice> installedFaces(const QString &design)
{
    static QMutex mutex;
    static QHash<QString, QList<FaceChoice>> faces;
    const QMutexLocker lock(&mutex);
    auto it = faces.find(design);
    if (it == faces.end())
        it = faces.insert(design, facesOf(design));
    return *it;
}

} // namespace

std::optional<FaceChoice> chooseFace(const QList<FaceChoice> &faces, int wanted)
{
    // The rule style sheets use: from 400 to 500 first the weights up to
    // 500, then lighter ones, then heavier; lighter wants look lighter first,
    // heavier wants heavier first.
    auto score = [wanted](int weight) {
        const int d = weight - wanted;
        if (d == 0)
            return 0;
        if (wanted >= 400 && wanted <= 500) {
            if (d > 0 && weight <= 500)
                return d;
            return d < 0 ? 1000 - d : 2000 + d;
        }
        if (wanted < 400)
            return d < 0 ? -d : 1000 + d;
        return d > 0 ? d : 1000 - d;
    };
    std::optional<FaceChoice> best;
    for (const FaceChoice &face : faces) {
        if (!best || score(face.weight) < score(best->weight))
            best = face;
    }
    return best;
}

namespace {

QFont make(const QStringList &designs, double pixelSize, Weight weight)
{
    QFont font;
    // The first design that is installed, in the face that comes nearest the
    // weight; the others stay behind it for characters it lacks.
    QStringList families = designs;
    int faceWeight = qtWeight(weight);
    for (qsizetype i = 0; i < designs.size(); ++i) {
        if (const std::optional<FaceChoice> face = chooseFace(installedFaces(designs[i]), qtWeight(weight))) {
            families = designs.mid(i + 1);
            families.prepend(face->family);
            faceWeight = face->weight;
            break;
        }
    }
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    // Pixel sizes, never points: a point size would depend on the screen's
    // dots per inch. Cards that scale do so through the painter's transform.
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    font.setWeight(QFont::Weight(faceWeight));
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
