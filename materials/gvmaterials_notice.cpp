// The one message box of the material table.
#include "gvglobal.h"
#include "gvmaterials.h"
#include "gvmsg.h"

void GvMaterials::tellNamesChanged()
{
    GvMsg::mbox(ProductTerravex, QStringLiteral("材料名有重复,已经自动修改,"));
}
