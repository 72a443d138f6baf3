#pragma once
// Ready-made tree templates.
#include "gvtreetable_export.h"

class GvTreeModel;

class GVTREETABLE_EXPORT GvModelMaker
{
public:
    // The piezometer data of a structure: three rows of ten observation
    // tubes, each with x, y, bedrock elevation, water level and a validity
    // tick. The caller owns the model.
    static GvTreeModel* surveyDataModel();
};
