/*
 * Works through the application window as a user would: it triggers menu commands, clicks buttons
 * of pages and dialogs, waits for results and adds report lines to said. The steps use the
 * window's current document, so open() comes first. Waiting keeps the event loop running, because
 * replies and dialogs depend on it. A failed step returns false, null or an empty string.
 */
#include "gvterravextour.h"

#include "femdb.h"
#include "femstates.h"
#include "gvactiongroup.h"
#include "gvcad2dapp.h"
#include "gvseepinterface.h"
#include "gvdockwidget.h"
#include "gvmaterials.h"
#include "gvmsg.h"
#include "gvsession.h"
#include "gvslope.h"
#include "terravexapp.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextBrowser>
#include <QThread>

namespace {

// Processes events until `done` or `ms` have passed.
template <typename Done>
bool waitFor(Done done, int ms)
{
    // The condition is tested before the clock, so one that already holds succeeds even with ms =
    // 0. The limit is approximate: a pass may spend about 50 ms on events and 5 ms asleep beyond
    // it.
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);   // a worker thread may be busy: no spinning
    }
    return true;
}

QWidget* topLevel(const char* className)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits(className) && w->isVisible())
            return w;
    return nullptr;
}

QPushButton* button(QWidget* w, const char* name)
{
    return w ? w->findChild<QPushButton*>(QString::fromLatin1(name)) : nullptr;
}

QStringList logLines()
{
    return GvMsg::ob ? GvMsg::ob->toPlainText().split(QLatin1Char('\n')) : QStringList();
}

// The search dialog is modal: answered by starting the search, waiting for
// its end and closing.
int searchWait = 0;
// Given to GvMsg as a plain function pointer, it cannot carry the wait time; slopeSearch leaves
// that in searchWait.
int runSearch(QDialog* dialog)
{
    QPushButton* start = button(dialog, "pushButtonStart");
    QPushButton* close = button(dialog, "pushButtonClose");
    if (!start || !close)
        return QDialog::Rejected;
    start->click();
    // A disabled start button stands for a running search. The click must disable it before
    // returning, or the wait ends at once.
    waitFor([&] { return start->isEnabled(); }, searchWait);
    close->click();
    return dialog->result();
}

} // namespace

bool GvTerravexTour::trigger(GvApplication* w, const QString& label)
{
    if (!w || !w->session())
        return false;
    // Groups that the current stage does not show are searched too, and the lowest id with the
    // label wins. True means the command was found, not that its work succeeded.
    for (int id = 1; id <= 17; ++id)
        if (GvActionGroup* g = w->session()->group(id))
            if (QAction* a = g->getAction(label)) {
                a->trigger();
                return true;
            }
    return false;
}

bool GvTerravexTour::open(const QString& path)
{
    window->openfile(path);
    GvCAD2dApp* doc = window->currentDocument();
    // The paths are compared as text, so path must be spelt the way the document keeps it.
    if (!doc || doc->getFilePath() != path)
        return false;
    said << QStringLiteral("打开 %1: %2 个图形对象, %3 种材料")
                .arg(path)
                .arg(doc->GvItems().size())
                .arg(doc->getMaterials() ? doc->getMaterials()->getMatNames().size() : 0);
    return true;
}

bool GvTerravexTour::mesh(int ms)
{
    GvCAD2dApp* doc = window->currentDocument();
    if (!doc)
        return false;
    // The mesh page's "生成网格" at the size the page shows: the zone data
    // to the server, the answer back.
    window->showDockPage(QStringLiteral("DockWidgetMesh2d"));
    QWidget* page = window->getDockPage(QStringLiteral("DockWidgetMesh2d"));
    QPushButton* make = button(page, "pushButton");
    auto* size = page ? page->findChild<QLineEdit*>(QStringLiteral("lineEdit")) : nullptr;
    if (!make || !size)
        return false;
    make->click();
    // Any element ends the wait, so the document must have no mesh when this step starts.
    if (!waitFor([&] { return doc->getMesh()->countOfEle() > 0; }, ms))
        return false;
    said << QStringLiteral("网格: 参考单元尺寸%1, %2 个单元, %3 个节点")
                .arg(size->text())
                .arg(doc->getMesh()->countOfEle())
                .arg(doc->getMesh()->countOfNode());
    return true;
}

bool GvTerravexTour::seepage(int ms)
{
    GvCAD2dApp* doc = window->currentDocument();
    if (!doc || !trigger(window, QStringLiteral("求解稳定渗流")))
        return false;
    QWidget* dialog = nullptr;
    if (!waitFor([&] { return (dialog = topLevel("DialogSeepSolv")) != nullptr; }, 5000))
        return false;
    QPushButton* run = button(dialog, "pushButtonRun");
    if (!run)
        return false;
    run->click();
    // The run's lines go to its dialog while the dialog is open.
    auto running = [&] {
        // Looked up anew each time, since the object may appear after the click or be gone after
        // the run.
        GvSeepInterface* r = doc->findChild<GvSeepInterface*>();
        return r && r->isRunning();
    };
    // Not running is also true before the run begins, so a result state is required as well. After
    // a timeout the lines are still collected and the dialog closed.
    const bool ended = waitFor([&] { return !running() && doc->getSeepStates()->count() > 0; }, ms);
    // The line that ends each condition, and any warning of the run.
    const QRegularExpression end(QStringLiteral("^(工况\\d+:求解完成|警告:)"));
    // Matching is tied to the start of a line: "工况2:求解完成" is kept, a line with that text further
    // in is not.
    if (auto* text = dialog->findChild<QTextBrowser*>(QStringLiteral("textBrowser")))
        for (const QString& line : text->toPlainText().split(QLatin1Char('\n')))
            if (end.match(line).hasMatch())
                said << line;
    if (QPushButton* exit = button(dialog, "pushButtonExit"))
        exit->click();
    return ended;
}

GvApplication* GvTerravexTour::contours(int ms)
{
    if (!trigger(window, QStringLiteral("渗流场后处理")))
        return nullptr;
    GvApplication* post = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<GvApplication*>(w); a && a != window && a->getType() == 1 && a->isVisible())
            post = a;
    if (!post)
        return nullptr;
    QWidget* page = post->getDockPage(QStringLiteral("DockWidgetPostContour"));
    QPushButton* draw = page ? page->findChild<QPushButton*>(QStringLiteral("pushButton_draw")) : nullptr;
    if (!draw)
        return nullptr;
    draw->click();
    if (!waitFor([&] { return post->currentDocument() && !post->currentDocument()->GvItems(31).isEmpty(); }, ms))
        return nullptr;
    said << QStringLiteral("等值线: %1").arg(post->getTabWidget()->tabText(post->getTabWidget()->currentIndex()));
    return post;
}

bool GvTerravexTour::slopeSearch(int ms)
{
    GvCAD2dApp* doc = window->currentDocument();
    if (!doc)
        return false;
    searchWait = ms;
    // Set before the trigger, which does not return until the modal dialog is closed, and put back
    // after it so that later dialogs act as before.
    const GvMsg::BoxHook old = GvMsg::setBoxHook(&runSearch);
    const bool started = trigger(window, QStringLiteral("求解最危险滑面(圆弧)"));
    GvMsg::setBoxHook(old);
    const QList<slopeAnswer>* answers = window->slope()->getAnswers();
    if (!started || answers->isEmpty())
        return false;
    // Answers that were not found are left out of said without making the step fail.
    for (const slopeAnswer& a : *answers)
        if (a.found)
            said << QStringLiteral("稳定: %1 最小安全系数=%2").arg(a.title).arg(a.fs, 0, 'f', 3);
    return true;
}

bool GvTerravexTour::stress()
{
    GvCAD2dApp* doc = window->currentDocument();
    // The order counts: the solver runs first and a negative return stops here, before the states
    // are counted.
    if (!doc || doc->mechanics_solvByVesk() < 0 || doc->getStressStates()->count() == 0)
        return false;
    said << QStringLiteral("应力变形(弹性): %1 个结果状态").arg(doc->getStressStates()->count());
    return true;
}

QString GvTerravexTour::report(const QString& label, const QString& name, int ms)
{
    GvCAD2dApp* doc = window->currentDocument();
    if (!doc)
        return QString();
    // Lines already in the log are skipped by this count, so a path from an earlier report is not
    // taken for the new one.
    const int before = int(logLines().size());
    if (!trigger(window, label))
        return QString();
    QString written;
    waitFor([&] {
        const QStringList now = logLines();
        for (int i = before; i < now.size(); ++i)
            if (now.at(i).startsWith(QStringLiteral("报告输出到:"))) {
                // The prefix has six characters: from "报告输出到:D:/a/b.rtf" this leaves "D:/a/b.rtf",
                // which passes the test below for name = "b".
                written = now.at(i).mid(6);
                return true;
            }
        return false;
    }, ms);
    if (written.isEmpty() || !QFileInfo(written).isFile())
        return QString();
    if (!written.endsWith(QLatin1Char('/') + name + QStringLiteral(".rtf")))
        return QString();
    said << QStringLiteral("报告: %1").arg(written);
    return written;
}

bool GvTerravexTour::save()
{
    GvCAD2dApp* doc = window->currentDocument();
    if (!doc || !trigger(window, QStringLiteral("保存")))
        return false;
    // The file is read back into a second document, so the counts compared come from the disk and
    // not from memory. Saving has to be finished when trigger() returns.
    GvCAD2dApp saved;
    if (!saved.open(doc->getFilePath()))
        return false;
    const int elements = saved.getMesh()->countOfEle();
    const int seepStates = saved.getSeepStates()->count();
    const int stressStates = saved.getStressStates()->count();
    if (elements != doc->getMesh()->countOfEle() || seepStates != doc->getSeepStates()->count()
        || stressStates != doc->getStressStates()->count())
        return false;
    said << QStringLiteral("保存: %1: %2 个单元, %3 个渗流结果状态, %4 个应力结果状态")
                .arg(doc->getFilePath())
                .arg(elements)
                .arg(seepStates)
                .arg(stressStates);
    return true;
}

bool GvTerravexTour::picture(QWidget* widget, const QString& path)
{
    const QImage image = widget->grab().toImage();
    if (image.isNull())
        return false;
    // Something besides the background: the first pixel's colour.
    const QRgb ground = image.pixel(0, 0);
    // Every third pixel in both directions is tested until one differs: 100 x 100 pixels give at
    // most 34 x 34 tests.
    bool drawn = false;
    for (int y = 0; y < image.height() && !drawn; y += 3)
        for (int x = 0; x < image.width() && !drawn; x += 3)
            drawn = image.pixel(x, y) != ground;
    // A picture of one colour is not written.
    return drawn && image.save(path);
}
