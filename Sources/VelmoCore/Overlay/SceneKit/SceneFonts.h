#pragma once

#include <QFont>
#include <QList>
#include <QString>

#include <optional>

namespace velmo {

// Fonts sized in logical pixels, as the drawings give them. The faces are
// loaded from the installed font packages by family and weight, where a
// package may ship a weight as a family of its own, so every machine and
// every test sees the same shapes and each weight is a real face.
namespace SceneFonts {

enum class Weight { ultraLight, thin, light, regular, medium, semibold, bold, heavy, black };

// The system face.
QFont system(double pixelSize, Weight weight = Weight::regular);
// The rounded design.
QFont rounded(double pixelSize, Weight weight = Weight::regular);
// The monospaced design.
QFont monospaced(double pixelSize, Weight weight = Weight::regular);
// The serif design.
QFont serif(double pixelSize, Weight weight = Weight::regular);

// Extra space between letters, in logical pixels.
QFont tracked(QFont font, double letterSpacing);

QFont::Weight qtWeight(Weight weight);

// An installed face: its family and its weight (100 to 900).
struct FaceChoice {
    QString family;
    int weight;
};
// The face a design shows for a wanted weight: the weight itself, else the
// nearest by the rule style sheets use (heavier wants go heavier first,
// lighter ones lighter first); none without faces.
std::optional<FaceChoice> chooseFace(const QList<FaceChoice> &faces, int wanted);

} // namespace SceneFonts

} // namespace velmo
