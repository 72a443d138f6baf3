#pragma once
// The 256 indexed colours of DXF files (1..255; 0 and 256 are "by block"
// and "by layer") as RGB, and the nearest index of an RGB colour.
#include <QColor>

namespace acipalette {

// Index 1..255 to its colour; anything else gives white.
QColor color(int index);
// The index 1..255 nearest to the colour (squared RGB distance); white and
// black both give 7, which the CAD program shows in the contrary colour of
// its background.
int nearest(const QColor& c);

} // namespace acipalette
