// options::edit: the program options in the tabbed options dialog.
#include "options.h"

#include "gvglobal.h"
#include "gvmsg.h"
#include "optiondialog.h"

#include <QDir>

void options::edit()
{
    // 1. The sheets the running program offers, in tab order.
    QList<PropertyData*> shown{&optionCad};
    if (enable_seep || enable_stress)
        shown << &optionMesh;
    if (enable_seep)
        shown << &optionSeep;
    if (enable_slope)
        shown << &optionSlope;
    if (enable_seep || enable_stress)
        shown << &optionPost;

    // 2. The dialog, modal.
    optionDialog dialog(nullptr);
    dialog.setWindowTitle(GvGlobal::AppName + QObject::tr("程序选项"));
    dialog.loadDatas(shown);

    // 3. Accepted: take the edited copies over and save all five sheets.
    if (GvMsg::execModal(&dialog) == QDialog::Accepted) {
        for (int i = 0; i < shown.size(); ++i)
            *shown[i] = dialog.getData(i);
        save();
    }

    // 4. Either way, the work folder exists afterwards.
    dialog.close();
    const QString dir = workDir();
    if (!dir.isEmpty() && !QDir(dir).exists())
        QDir().mkpath(dir);
}
