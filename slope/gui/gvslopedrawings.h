#pragma once
// Sizes of the slip drawings and report figures.
#include "gvslopestabilitygui_export.h"

// Title height of a report figure for a drawing of this width (scene
// units) and the option "附图文字缩放"; a scale not above 0 counts as 1.
GVSLOPESTABILITYGUI_EXPORT double slopeFigureTextHeight(double drawingWidth, double scale);
