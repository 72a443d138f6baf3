// The one message box of the material table.
#include "gvmaterials.h"

#include "gvmsg.h"

void GvMaterials::tellNamesChanged()
{
    GvMsg::mbox(QStringLiteral("材料名有重复,已经自动修改,"));
}
