// The message box of the material tools.
#include "gvmattools.h"

#include "gvmsg.h"

void GvMatTools::tellNotEstimated(const QString& title, const QString& text)
{
    GvMsg::mbox(title, text);
}
