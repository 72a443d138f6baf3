#include "gvslope.h"

#include "slopeelementsolver.h"

bool GvSlope::ShowBarLine = true;
bool GvSlope::SimpleTitle = true;
std::atomic<bool> GvSlope::giveup{false};

GvSlope::GvSlope()
    : elementSolver(std::make_unique<slopeElementSolver>())
{
    GvSlopedb::clear();
}

GvSlope::~GvSlope() = default;

void GvSlope::setCad(GvCAD2dApp* doc)
{
    GvSlopedb::clear();
    bindCad(doc);
}

void GvSlope::msg(const QString& text)
{
    emit info(text);
}
