#include "waternetwalk.h"

#include "gvmsg.h"
#include "gvwncad.h"
#include "gvwnjobdialog.h"
#include "gvwnpostdialog.h"
#include "waternetapp.h"

#include <QAction>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>

namespace {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// The menu entry of that text, as a user clicks it.
bool trigger(WaterNetApp& window, const QString& text)
{
    for (QAction* a : window.findChildren<QAction*>())
        if (a->text() == text) {
            a->trigger();
            return true;
        }
    return false;
}

// The result dialog answered as a user who draws everything it offers:
// every name, the quantities it proposes, from the first stored time to the
// last (at instants: the last).
int drawEverything(QDialog* dialog)
{
    auto* post = qobject_cast<GvWNPostDialog*>(dialog);
    if (!post)
        return QDialog::Rejected;
    auto* names = post->findChild<QListWidget*>(QStringLiteral("LW_Names"));
    auto* t1 = post->findChild<QListWidget*>(QStringLiteral("LW_T1"));
    auto* t2 = post->findChild<QListWidget*>(QStringLiteral("LW_T2"));
    for (int i = 0; names && i < names->count(); ++i)
        names->item(i)->setCheckState(Qt::Checked);
    if (t1 && t1->count() > 0) {
        t1->setCurrentRow(0);
        if (post->getMode() == postCommand::AlongReachesAtInstants)
            t1->item(t1->count() - 1)->setCheckState(Qt::Checked);
    }
    if (t2 && t2->count() > 0)
        t2->setCurrentRow(t2->count() - 1);
    post->findChild<QPushButton*>(QStringLiteral("pushButton_currentCAD"))->click();
    return post->result();
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

WaterNetWalk::Outcome WaterNetWalk::run(WaterNetApp& window, const QString& folder, QTextStream& out,
                                        int timeoutSeconds)
{
    Outcome o;
    GvWNCad* doc = window.network();
    if (!doc)
        return o;
    QDir().mkpath(folder);

    // 1. Solve: "求解" opens the dialog, its button starts the run.
    trigger(window, u("求解"));
    GvWNJobDialog* dialog = window.openSolveDialog();
    QEventLoop loop;
    QObject::connect(dialog, &GvWNJobDialog::sig_runEnded, &loop, [&](int result) {
        o.solveResult = result;
        loop.quit();
    });
    QTimer::singleShot(timeoutSeconds * 1000, &loop, &QEventLoop::quit);
    dialog->findChild<QPushButton*>(QStringLiteral("pushButtonSolv"))->click();
    if (dialog->isRunning())
        loop.exec();
    o.times = doc->states().count();
    out << u("求解: 结果代码 %1, %2个时刻, %3个节点, %4个单元")
               .arg(o.solveResult)
               .arg(o.times)
               .arg(doc->db().NNode)
               .arg(doc->db().NE)
        << Qt::endl;
    dialog->close();
    if (o.solveResult != 0)
        return o;

    // 2. Results along the reaches over the run and at the measuring points.
    const int before = int(doc->GvItems({94, 96}).size());
    const GvMsg::BoxHook userHook = GvMsg::setBoxHook(&drawEverything);
    trigger(window, u("结果:沿程水流(时段)"));
    trigger(window, u("结果:时程线"));
    GvMsg::setBoxHook(userHook);
    o.graphs = int(doc->GvItems({94, 96}).size()) - before;
    out << u("结果图: %1幅").arg(o.graphs) << Qt::endl;

    // 3. Saved, opened in a second window and saved again.
    o.saved = QDir(folder).filePath(QFileInfo(doc->getFilePath()).completeBaseName() + QStringLiteral(".wnet"));
    const QString again = QDir(folder).filePath(QStringLiteral("reopened.wnet"));
    if (doc->save(o.saved)) {
        WaterNetApp second(o.saved);
        second.askBeforeClosing = 0;
        if (GvWNCad* read = second.network(); read && read->save(again))
            o.sameBytes = bytesOf(again) == bytesOf(o.saved);
        second.close();
    }
    out << u("保存: %1 (%2字节), 重新打开后保存%3")
               .arg(o.saved)
               .arg(QFileInfo(o.saved).size())
               .arg(o.sameBytes ? u("字节相同") : u("不同"))
        << Qt::endl;

    // 4. The window as the user sees it.
    window.resize(1800, 1400);
    window.view_fitAll();
    QCoreApplication::processEvents();
    const QString picture = QDir(folder).filePath(QStringLiteral("waternet_window.png"));
    if (window.grab().toImage().save(picture))
        o.picture = picture;
    out << u("窗口图片: %1").arg(o.picture) << Qt::endl;
    return o;
}
