#pragma once

#include <QFont>

namespace velmo {

// Fonts sized in logical pixels, as the drawings give them. The faces are
// loaded by family name from the installed font packages, so every machine
// and every test sees the same shapes.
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

} // namespace SceneFonts

} // namespace velmo
