#pragma once
// Positions of flow structures along a river line: the section table with
// the structure name picked from a string list.
#include "gvmodel_streamsections.h"

class GVTREETABLECORE_EXPORT GvModel_StreamGates : public GvModel_StreamSections
{
public:
    GvModel_StreamGates();
    ~GvModel_StreamGates() override;
};
