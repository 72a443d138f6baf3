/*
 * Runs one slope search at a time from a dialog and turns its end into drawings, a report and a
 * summary file. Start checks the model, gathers the document's data into the driver and launches
 * the worker; the worker's finished signal brings control back to solvFinished on the GUI thread,
 * which frees the worker so that Start works again. Stop raises the shared GvSlope::giveup flag,
 * so running turns false while worker stays set until the thread has ended. The two check boxes
 * mirror static GvSlope flags that the drawing code reads.
 */
#include "dialogslopeminfs.h"

#include "gvcad2dapp.h"
#include "gvmsg.h"
#include "gvslope.h"
#include "gvslopedocument.h"
#include "gvtextcodec.h"
#include "slopesolverthread.h"
#include "slopewords.h"

#include <QCheckBox>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextBrowser>
#include <QTime>

namespace {

qint64 systemClock()
{
    return QDateTime::currentMSecsSinceEpoch();
}

DialogSlopeMinFs::Clock clockNow = &systemClock;

} // namespace

DialogSlopeMinFs::Clock DialogSlopeMinFs::setClock(Clock clock)
{
    Clock old = clockNow;
    clockNow = clock ? clock : &systemClock;
    return old;
}

DialogSlopeMinFs::DialogSlopeMinFs(QWidget* parent, GvSlope* slope, int mode)
    : QDialog(parent)
    , mode(mode)
    , slope(slope)
{
    // buildForm comes first because the lines below use its widgets and override its placeholder
    // title and ticked boxes. A mode other than 0 or 1 keeps the title "Dialog", and Start then
    // does nothing.
    buildForm();
    resize(800, 300);
    progressBar->hide();
    if (mode == 0)
        setWindowTitle(QStringLiteral("搜索圆弧最危险滑动面"));
    else if (mode == 1)
        setWindowTitle(QStringLiteral("搜索抛物线最危险滑动面"));
    checkBoxShowBarLine->setChecked(GvSlope::ShowBarLine);
    checkBoxSimpleTitle->setChecked(GvSlope::SimpleTitle);
}

DialogSlopeMinFs::~DialogSlopeMinFs()
{
    // A worker is left here when the dialog goes before solvFinished ran, for example when closed
    // right after Stop. Destroying a running QThread is fatal, so the flag is raised and the wait
    // blocks until the search ends; this dialog then draws and writes nothing.
    if (worker) {
        GvSlope::giveup = true;
        worker->wait();
        delete worker;
    }
}

void DialogSlopeMinFs::buildForm()
{
    setObjectName(QStringLiteral("DialogSlopeMinFs"));
    setWindowTitle(QStringLiteral("Dialog"));
    auto* gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    textBrowser = new QTextBrowser(this);
    textBrowser->setObjectName(QStringLiteral("textBrowser"));
    gridLayout->addWidget(textBrowser, 0, 0, 1, 7);

    progressBar = new QProgressBar(this);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setMaximumSize(12000000, 14);
    progressBar->setValue(24);
    gridLayout->addWidget(progressBar, 1, 0, 1, 7);

    pushButton_stop = new QPushButton(QStringLiteral("停止"), this);
    pushButton_stop->setObjectName(QStringLiteral("pushButton_stop"));
    gridLayout->addWidget(pushButton_stop, 2, 0);
    gridLayout->addItem(new QSpacerItem(546, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 1, 1, 2);
    checkBoxShowBarLine = new QCheckBox(QStringLiteral("显示分条"), this);
    checkBoxShowBarLine->setObjectName(QStringLiteral("checkBoxShowBarLine"));
    checkBoxShowBarLine->setChecked(true);
    gridLayout->addWidget(checkBoxShowBarLine, 2, 3);
    checkBoxSimpleTitle = new QCheckBox(QStringLiteral("简略文字输出"), this);
    checkBoxSimpleTitle->setObjectName(QStringLiteral("checkBoxSimpleTitle"));
    checkBoxSimpleTitle->setChecked(true);
    gridLayout->addWidget(checkBoxSimpleTitle, 2, 4);
    pushButtonStart = new QPushButton(QStringLiteral("开始求解(&S)"), this);
    pushButtonStart->setObjectName(QStringLiteral("pushButtonStart"));
    pushButtonStart->setMinimumWidth(122);
    gridLayout->addWidget(pushButtonStart, 2, 5);
    pushButtonClose = new QPushButton(QStringLiteral("退出(&C)"), this);
    pushButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    gridLayout->addWidget(pushButtonClose, 2, 6);

    // Matches on_pushButtonStart_clicked to the child named pushButtonStart, so it must follow the
    // creation and naming of the buttons; renaming one side alone loses the connection.
    QMetaObject::connectSlotsByName(this);
}

void DialogSlopeMinFs::showInfo(QString text)
{
    textBrowser->append(text);
}

void DialogSlopeMinFs::setProgressValue(int v)
{
    // Values are clamped: 130 shows as 100 and -5 as 0.
    progressBar->setValue(qBound(0, v, 100));
}

void DialogSlopeMinFs::on_pushButtonStart_clicked()
{
    // A search still running, or an abandoned one not yet ended, keeps the
    // driver: a second search on it would run at the same time.
    if (running || worker || (mode != 0 && mode != 1))
        return;
    GvCAD2dApp* doc = slope ? slope->getCad() : nullptr;
    if (!doc)
        return;
    textBrowser->clear();
    GvSlope::ShowBarLine = checkBoxShowBarLine->isChecked();
    GvSlope::SimpleTitle = checkBoxSimpleTitle->isChecked();

    // Model check; a failed one is marked in the drawing and nothing starts.
    showInfo(QStringLiteral("模型检查..."));
    doc->zonesCheck();
    if (!doc->ModelCheck_SlopeOk()) {
        doc->zonesCheck_drawModelErr();
        showInfo(QStringLiteral("模型有错误,见图上标注:"));
        showInfo(doc->ModelCheck_info());
        return;
    }
    if (doc->ModelCheck_NoMat() > 0)
        showInfo(QStringLiteral("警告:模型中有分区没有设置材料属性,这些分区采用微重,微强度计算"));

    // The model is filled on the worker from data gathered here.
    GvSlopeDocument::prepare(slope);

    // Taken after the check and the gathering, so the reported time leaves those out.
    startTime = clockNow();
    worker = new slopeSolverThread();
    worker->slope = slope;
    worker->receiver = this;
    progressBar->show();
    progressBar->setValue(0);
    // Connected before start so that a very short search cannot end unnoticed. finished is emitted
    // from the worker's thread, so the slot is queued to the dialog's thread, where widgets may be
    // touched.
    connect(worker, &QThread::finished, this, &DialogSlopeMinFs::solvFinished);
    // Cleared before start because an earlier Stop leaves it true, which would tell the new search
    // to give up.
    GvSlope::giveup = false;
    worker->mode = mode;
    pushButtonStart->setEnabled(false);
    worker->start(QThread::InheritPriority);
    running = true;
}

void DialogSlopeMinFs::on_pushButton_stop_clicked()
{
    if (!running)
        return;
    GvSlope::giveup = true;
    // worker stays set: Close is allowed from here on, but Start stays disabled until solvFinished
    // has cleaned up.
    running = false;
    progressBar->hide();
    showInfo(QStringLiteral("计算任务被放弃;"));
}

void DialogSlopeMinFs::on_pushButtonClose_clicked()
{
    if (running) {
        showInfo(QStringLiteral("求解未完成，不能退出,"));
        return;
    }
    close();
}

void DialogSlopeMinFs::solvFinished()
{
    if (!worker)
        return;
    running = false;
    // finished can arrive just before the thread has fully ended, so the wait precedes the delete
    // below.
    worker->wait();
    const bool completed = worker->completed();
    GvCAD2dApp* doc = slope->getCad();

    // A search that ran to its end: the figures close the report, which the
    // document then keeps. An abandoned one leaves the document's report.
    if (completed && doc) {
        slope->makeReport_Emf();
        doc->slope_SetReportScrip(*slope->getReportScript());
    }

    // Runs for an abandoned search too: the answers the driver holds are drawn and, if there are
    // any, summarised below.
    QList<slopeAnswer>* answers = slope->getAnswers();
    GvSlope::drawSlideLines(doc, answers, slope->getBoundMaxX() - slope->getBoundMinX());
    const qsizetype count = answers->size();
    delete worker;
    worker = nullptr;
    pushButtonStart->setEnabled(true);
    if (count == 0) {
        showInfo(QStringLiteral("搜索结束,无结果;"));
        return;
    }

    const QString sub = mode == 1 ? QStringLiteral("/抛物线搜索结果") : QStringLiteral("/圆弧搜索结果");
    const QString path = slope->workDir() + sub + QStringLiteral("/安全系数.txt");
    if (!writeSummary(path)) {
        showInfo(slopeWords::notWritten + QDir::toNativeSeparators(path));
        return;
    }
    showInfo(QString());
    showInfo(QStringLiteral("搜索完成,计算结果保存在目录:"));
    showInfo(QFileInfo(path).absolutePath());
    // Above 120 s the time is given in whole minutes, rounded down: 150 s prints 2m, while 120 s
    // still prints 120s.
    const qint64 s = (clockNow() - startTime) / 1000;
    if (s > 120)
        showInfo(QStringLiteral("耗时=%1m").arg(s / 60));
    else
        showInfo(QStringLiteral("耗时=%1s").arg(s));
    showInfo(QString());
}

bool DialogSlopeMinFs::writeSummary(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    GvCAD2dApp* doc = slope->getCad();
    QString text = QDate::currentDate().toString(Qt::TextDate) + QLatin1Char(',')
                   + QTime::currentTime().toString(Qt::TextDate) + QStringLiteral("\n\n");
    text += QStringLiteral("图形文件=") + (doc ? doc->getFilePath() : QString()) + QStringLiteral("\n\n");
    // The closing messages are appended after this call, so the file holds the log only up to the
    // end of the search.
    text += textBrowser->toPlainText();
    const QByteArray bytes = GvTextCodec::toGbk(text);
    const bool ok = file.write(bytes) == bytes.size();
    file.close();
    return ok;
}

void GvSlope::showDialog(int mode)
{
    // The dialog is destroyed on return and its destructor waits for a leftover worker, so its
    // search no longer uses this driver afterwards.
    DialogSlopeMinFs dialog(nullptr, this, mode);
    GvMsg::execModal(&dialog);
}
