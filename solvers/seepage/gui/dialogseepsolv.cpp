/*
 * Lays out the seepage dialog in code, adapts it to a steady or unsteady run, then ties it to the
 * solver interface's progress, message and finished signals. A click on Run checks the mesh,
 * passes on the load step, writes a mesh summary and starts the solver, whose return code decides
 * the running flag. That flag blocks a second start, lets Stop through, and is cleared by the
 * finished signal. Leaving the dialog cancels nothing, so a new one reads the running state from
 * the interface when it is built.
 */
#include "dialogseepsolv.h"

#include "femdb.h"
#include "gvmsg.h"
#include "gvseepinterface.h"
#include "gvsetting.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// A free function has no tr() of its own; the context is the class name, so these texts share the
// dialog's translation entries.
QString tr_(const char* text)
{
    return QCoreApplication::translate("DialogSeepSolv", text);
}

// The object names matter beyond labelling: connectSlotsByName() matches the button slots by them.
template <typename W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

const QString settingGroup = QStringLiteral("seepSetting");

} // namespace

DialogSeepSolv::DialogSeepSolv(QWidget* parent, GvSeepInterface* seep) : QDialog(parent), iface(seep)
{
    // Comes first, since the widget pointers are null until the form is built.
    buildForm();
    progressBar->hide();
    pushButtonStop->hide();
    const double endTime = GvSetting::get1(settingGroup, 0, QStringLiteral("endtime"), 12.0).toDouble();
    const int steps = GvSetting::get1(settingGroup, 0, QStringLiteral("nstep"), 12).toInt();
    if (iface && iface->isUnsteady()) {
        setWindowTitle(tr_("求解非稳定渗流"));
        lineEdit_2->setText(QString::number(endTime, 'g', 6));
        lineEdit_3->setText(QString::number(steps));
    } else {
        setWindowTitle(tr_("求解稳定渗流"));
        lineEdit_2->hide();
        lineEdit_3->hide();
        label_2->hide();
        label_3->hide();
    }
    const femdb* mesh = iface ? iface->mesh() : nullptr;
    lineEdit->setText(!mesh || mesh->countOfEle() == 0 ? QStringLiteral("0")
                                                       : QString::number(mesh->getMaxloadid()));
    if (iface) {
        connect(iface, &GvSeepInterface::progressChanged, this, &DialogSeepSolv::setProgressValue);
        connect(iface, &GvSeepInterface::info, this, &DialogSeepSolv::showInfo);
        connect(iface, &GvSeepInterface::finished, this, &DialogSeepSolv::solvFinished);
        running = iface->isRunning();
    }
    // Opened again over a run that goes on: its step, its progress from
    // here on, and the stop button.
    if (running) {
        // A run may use a smaller step than the largest load id put in the field above.
        lineEdit->setText(QString::number(iface->meshStep()));
        progressBar->show();
        pushButtonStop->show();
    }
}

DialogSeepSolv::~DialogSeepSolv() = default;

// Without a parent, the caller has to delete the dialog.
DialogSeepSolv* DialogSeepSolv::showFor(GvSeepInterface* iface, QWidget* parent)
{
    auto* dialog = new DialogSeepSolv(parent, iface);   // the step field: the largest load id
    dialog->showNormal();
    return dialog;
}

void DialogSeepSolv::buildForm()
{
    setObjectName(QStringLiteral("DialogSeepSolv"));
    setFixedSize(523, 400);
    setWindowTitle(tr_("Dialog"));

    textBrowser = named(new QTextBrowser(this), "textBrowser");
    textBrowser->setGeometry(10, 10, 341, 351);
    progressBar = named(new QProgressBar(this), "progressBar");
    progressBar->setGeometry(10, 370, 503, 23);
    progressBar->setRange(0, 100);
    progressBar->setValue(0);

    label = named(new QLabel(tr_("采用第几加载步的网格"), this), "label");
    label->setGeometry(365, 10, 150, 20);
    lineEdit = named(new QLineEdit(this), "lineEdit");
    lineEdit->setGeometry(365, 35, 148, 24);
    line = named(new QFrame(this), "line");
    line->setGeometry(365, 68, 148, 16);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    label_2 = named(new QLabel(tr_("求解到(小时)"), this), "label_2");
    label_2->setGeometry(365, 90, 150, 20);
    lineEdit_2 = named(new QLineEdit(this), "lineEdit_2");
    lineEdit_2->setGeometry(365, 115, 148, 24);
    label_3 = named(new QLabel(tr_("分几步求解"), this), "label_3");
    label_3->setGeometry(365, 150, 150, 20);
    lineEdit_3 = named(new QLineEdit(this), "lineEdit_3");
    lineEdit_3->setGeometry(365, 175, 148, 24);

    pushButtonRun = named(new QPushButton(tr_("开始求解"), this), "pushButtonRun");
    pushButtonRun->setGeometry(365, 260, 148, 28);
    pushButtonStop = named(new QPushButton(tr_("停止求解"), this), "pushButtonStop");
    pushButtonStop->setGeometry(365, 295, 148, 28);
    pushButtonExit = named(new QPushButton(tr_("退出"), this), "pushButtonExit");
    pushButtonExit->setGeometry(365, 330, 148, 28);

    // Wires the on_<name>_clicked slots, so it must follow the creation and naming of the buttons.
    // A connect() added by hand would make a slot run twice per click.
    QMetaObject::connectSlotsByName(this);
}

void DialogSeepSolv::setProgressValue(int v)
{
    // QProgressBar ignores a value outside its range: unclamped, 103 would leave the bar where it
    // was instead of showing 100.
    progressBar->setValue(std::clamp(v, 0, 100));
}

void DialogSeepSolv::showInfo(QString text)
{
    textBrowser->append(text);
}

void DialogSeepSolv::on_pushButtonExit_clicked()
{
    done(0);   // a run goes on
}

void DialogSeepSolv::warn(const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Terravex"), text, QMessageBox::Ok, this);
    GvMsg::execModal(&box);
}

// True means refused, with the box already shown; a null interface or mesh counts as empty.
bool DialogSeepSolv::refuseEmptyMesh()
{
    if (iface && iface->mesh() && iface->mesh()->countOfEle() > 0)
        return false;
    warn(tr_("没有单元"));
    return true;
}

// Zero is the one code that means a run is going; after another code Run can be clicked again.
void DialogSeepSolv::started(int rc)
{
    running = rc == 0;
    pushButtonStop->setVisible(running);
    if (!running)
        progressBar->hide();
}

void DialogSeepSolv::on_pushButtonRun_clicked()
{
    if (running || !iface)
        return;
    if (refuseEmptyMesh())
        return;

    if (!iface->isUnsteady()) {
        iface->setMeshStep(lineEdit->text().toInt());
        progressBar->setValue(0);
        progressBar->show();
        // Must precede the start: it replaces the browser's text, and would wipe lines the run had
        // already sent.
        meshInfo();
        started(iface->startSteady());
        return;
    }

    // Unsteady: end time and step count, stored whatever they are.
    const double T = lineEdit_2->text().toDouble();
    const double nd = lineEdit_3->text().toDouble();
    // Reading a double and truncating turns "2.7" into 2 and "0.9" into 0. NaN, infinities and
    // values too large for an int become 0 and are refused below, as casting them would be
    // undefined.
    const int n = std::isfinite(nd) && std::fabs(nd) < INT_MAX ? int(nd) : 0;
    GvSetting::set1(settingGroup, 0, QStringLiteral("endtime"), T);
    GvSetting::set1(settingGroup, 0, QStringLiteral("nstep"), n);
    // Written as !(T > 0) so that NaN is refused too; T <= 0 would let it pass.
    if (!(T > 0) || !std::isfinite(T) || n <= 0) {
        warn(tr_("求解时间和时间步数都必须大于0!"));
        return;
    }
    iface->setMeshStep(lineEdit->text().toInt());
    progressBar->setValue(0);
    progressBar->show();
    meshInfo();
    started(iface->startUnsteady(n, T));
}

void DialogSeepSolv::on_pushButtonStop_clicked()
{
    // The running flag stays set until the finished signal arrives.
    if (running && iface)
        iface->cancel();
}

// Success, failure and cancellation end alike here; the signal's result code is not taken, and the
// bar keeps its last value.
void DialogSeepSolv::solvFinished()
{
    running = false;
    pushButtonStop->hide();
}

void DialogSeepSolv::meshInfo()
{
    if (!iface || !iface->mesh())
        return;
    const femdb* mesh = iface->mesh();
    const int m = lineEdit->text().toInt();
    iface->setMeshStep(m);
    textBrowser->setText(tr_("网格加载步=0~%1").arg(mesh->getMaxloadid()));
    textBrowser->append(tr_("使用第%1加载步网格").arg(m));
    textBrowser->append(tr_("单元数=%0/%1").arg(mesh->countOfEleAtloadid(m)).arg(mesh->countOfEle()));
    textBrowser->append(tr_("节点数=%0/%1").arg(mesh->countOfNodeAtloadid(m)).arg(mesh->countOfNode()));
    textBrowser->append(QStringLiteral("------------------"));
}
