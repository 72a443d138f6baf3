#pragma once
// Ready-made tree templates.
#include "gvtreetablecore_export.h"

class GvTreeModel;

class GVTREETABLECORE_EXPORT GvModelMaker
{
public:
    // The piezometer data of a structure: three rows of ten observation
    // tubes, each with x, y, bedrock elevation, water level and a validity
    // tick. The caller owns the model.
    static GvTreeModel* surveyDataModel();
};
