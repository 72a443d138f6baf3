#include "gvwnjobdialog.h"

#include "gvglobal.h"
#include "gvitemdelegate.h"
#include "gvmsg.h"
#include "gvstream.h"
#include "gvtreeitem.h"
#include "gvwncad.h"
#include "gvwnsolver.h"
#include "gvwnsolvethread.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QTextBrowser>
#include <QTreeView>

#include <algorithm>

namespace {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

template <typename W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// What a solve rebuilds from the drawing: the reaches with their division
// and the node conditions. The stored results are numbered by it, so it
// changes only together with them.
struct Network {
    QList<GvStreamLine> reaches;
    QList<int> pointNodes;
    QStringList pointNames;
    GvWNBcQt bcQ;
    GvWNBcHt bcH;
    int NNode = 0;
    int NE = 0;

    static Network of(const GvWNDb& db)
    {
        return {db.reaches, db.pointNodes, db.pointNames, db.bcQ, db.bcH, db.NNode, db.NE};
    }
    void putInto(GvWNDb& db) const
    {
        db.reaches = reaches;
        db.pointNodes = pointNodes;
        db.pointNames = pointNames;
        db.bcQ = bcQ;
        db.bcH = bcH;
        db.NNode = NNode;
        db.NE = NE;
        db.makeNeOfNode();
    }
};

// A copy of the data base for a run, through its stream: the document's
// own stays free for the windows while the run reads the copy.
std::unique_ptr<GvWNDb> copyOf(const GvWNDb& db)
{
    QByteArray bytes;
    {
        GvByteStream s(&bytes, QIODevice::WriteOnly);
        db.stream_save(&s);
    }
    auto copy = std::make_unique<GvWNDb>();
    GvByteStream s(bytes);
    if (!copy->stream_read(&s))
        return nullptr;
    copy->curves = db.curves;   // as the run sees them, drawn or not
    return copy;
}

// The table's cell editor, refusing a step of no sub-steps: its sub-step
// would last forever and the run skips the row.
class JobCellDelegate : public GvItemDelegate
{
public:
    explicit JobCellDelegate(GvWNJobDialog* dialog) : dialog(dialog) {}

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* spin = qobject_cast<QSpinBox*>(editor);
        if (spin && index.column() == GvWNJobModel::SubSteps && index.row() > 0 && !index.parent().isValid()) {
            spin->interpretText();
            if (spin->value() < 1) {
                // The box waits for the editor to close: shown from here,
                // it would take the focus and commit the editor again.
                QMetaObject::invokeMethod(dialog, "showRefusal", Qt::QueuedConnection,
                                          Q_ARG(QString, QString::fromUtf8("子步数至少为1,")));
                return;
            }
        }
        GvItemDelegate::setModelData(editor, model, index);
    }

private:
    GvWNJobDialog* dialog;
};

} // namespace

// One run: its copy of the data base, the network it was divided into and
// the thread (declared last, so it is stopped before the copy goes).
struct GvWNJobDialog::Run {
    int serial = 0;
    std::unique_ptr<GvWNDb> db;
    Network network;
    std::unique_ptr<GvWNSolveThread> thread;
};

GvWNJobDialog::GvWNJobDialog(QWidget* parent) : QDialog(parent)
{
    buildForm();
    resize(900, 500);
    setRunning(false);
}

GvWNJobDialog::~GvWNJobDialog()
{
    // The run's thread stops and is waited for; the document's results and
    // network were never touched by it.
    run.reset();
    delete delegate;
}

void GvWNJobDialog::buildForm()
{
    setObjectName(QStringLiteral("GvWNJobDialog"));
    setWindowTitle(QStringLiteral("Dialog"));
    auto* grid = new QGridLayout(this);

    pushButton_addStep = named(new QPushButton(u("添加求解步"), this), "pushButton_addStep");
    pushButtonRemoveStep = named(new QPushButton(u("删除求解步"), this), "pushButtonRemoveStep");
    treeView = named(new QTreeView(this), "treeView");
    label = named(new QLabel(u("单元数量="), this), "label");
    label->setMaximumWidth(120);
    lineEdit = named(new QLineEdit(QStringLiteral("200"), this), "lineEdit");
    lineEdit->setMaximumWidth(100);
    pushButtonSolv = named(new QPushButton(u("求解"), this), "pushButtonSolv");
    pushButtonClose = named(new QPushButton(u("退出"), this), "pushButtonClose");
    progressBar = named(new QProgressBar(this), "progressBar");
    progressBar->setRange(0, 1);
    progressBar->setValue(0);
    pushButtonStop = named(new QPushButton(u("停止求解"), this), "pushButtonStop");
    textBrowser = named(new QTextBrowser(this), "textBrowser");

    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0, 1, 5);
    grid->addWidget(pushButton_addStep, 0, 5);
    grid->addWidget(pushButtonRemoveStep, 0, 6);
    grid->addWidget(treeView, 1, 1, 1, 6);
    grid->addWidget(label, 2, 2);
    grid->addWidget(lineEdit, 2, 3);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 4);
    grid->addWidget(pushButtonSolv, 2, 5);
    grid->addWidget(pushButtonClose, 2, 6);
    grid->addWidget(progressBar, 3, 0, 1, 6);
    grid->addWidget(pushButtonStop, 3, 6);
    grid->addWidget(textBrowser, 4, 0, 1, 7);

    QMetaObject::connectSlotsByName(this);
}

void GvWNJobDialog::setCad(GvWNCad* document)
{
    if (run)
        return;   // the run belongs to the document it started on
    cad = document;
    if (!cad)
        return;
    jobs = &cad->m_db.jobs;
    lineEdit->setText(jobs->xdata2[0].toString());
    setModel(jobs);
}

void GvWNJobDialog::setModel(GvWNJobModel* m)
{
    jobs = m;
    delete delegate;
    delegate = new JobCellDelegate(this);
    treeView->setItemDelegate(delegate);
    QFont font = treeView->font();
    font.setPointSize(10);
    treeView->setFont(font);
    treeView->setUniformRowHeights(true);
    treeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    treeView->setModel(m);
    treeView->expandAll();
    treeView->resizeColumnToContents(0);
    setWindowTitle(m->name);
    treeView->setColumnWidth(0, 60);
    for (int c = 1; c < m->columnCount(); ++c)
        treeView->setColumnWidth(c, 130);
}

QModelIndex GvWNJobDialog::currentRootModelIndex() const
{
    const QModelIndex current = treeView->currentIndex();
    if (!current.isValid() || !cad || !jobs)
        return {};
    GvTreeItem* item = GvTreeItem::cast_from(jobs->itemFromIndex(current));
    GvTreeItem* root = item ? item->RootItem() : nullptr;
    return root ? jobs->indexFromItem(root) : QModelIndex();
}

void GvWNJobDialog::slot_msg(QString m)
{
    textBrowser->append(m);
    textBrowser->update();
    update();
}

void GvWNJobDialog::showRefusal(const QString& text)
{
    GvMsg::mbox(GvGlobal::AppName, text);
}

void GvWNJobDialog::on_pushButton_addStep_clicked()
{
    if (cad && jobs && !run)
        jobs->AddRow();
}

void GvWNJobDialog::on_pushButtonRemoveStep_clicked()
{
    if (!cad || !jobs || run || jobs->rowCount() == 0)
        return;
    const QModelIndex root = currentRootModelIndex();
    if (!root.isValid()) {
        GvMsg::mbox(GvGlobal::AppName, u("需要先选择行,"));
        return;
    }
    if (root.row() == 0) {
        GvMsg::mbox(GvGlobal::AppName, u("恒定流初始条件不能删除,"));
        return;
    }
    jobs->removeRow(root.row());
    jobs->modified = true;
    jobs->sortIndex(1);
}

void GvWNJobDialog::on_pushButtonClose_clicked()
{
    close();
}

void GvWNJobDialog::closeEvent(QCloseEvent* event)
{
    stopAndWait();
    QDialog::closeEvent(event);
}

void GvWNJobDialog::on_pushButtonStop_clicked()
{
    if (run)
        run->thread->cancel();
}

void GvWNJobDialog::stopAndWait()
{
    if (!run)
        return;
    run->thread->cancel();
    run->thread->wait();
    // The run's last lines and its end are queued here: take them now, in
    // their order.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    if (run)
        runEnded(run->serial);
}

void GvWNJobDialog::setRunning(bool running)
{
    for (QWidget* w : {static_cast<QWidget*>(pushButton_addStep), static_cast<QWidget*>(pushButtonRemoveStep),
                       static_cast<QWidget*>(treeView), static_cast<QWidget*>(lineEdit),
                       static_cast<QWidget*>(pushButtonSolv)})
        w->setEnabled(!running);
    pushButtonStop->setEnabled(running);
    pushButtonStop->setVisible(running);
}

void GvWNJobDialog::on_pushButtonSolv_clicked()
{
    if (!cad || run)
        return;
    GvWNDb& db = cad->m_db;

    // 1. The old results stay until a run completes.
    textBrowser->clear();
    // 2, 3. The element count, at least 10, kept in the job table.
    bool ok = false;
    int n = lineEdit->text().toInt(&ok, 10);
    if (!ok || n < 10)
        n = 10;
    jobs->xdata2[0] = n;

    // 4-8. The network from the drawing, divided and checked. The document
    //      gets its earlier network back at once: its results belong to it.
    const Network before = Network::of(db);
    auto refuse = [&](const QString& why) {
        if (!why.isEmpty())
            slot_msg(why);
        slot_msg(u("未求解,原有结果保留,"));
        before.putInto(db);
    };
    cad->makeDb_streamlines();
    if (db.reaches.isEmpty())
        return refuse(u("没有一维水流几何数据"));
    GvWNDb::makeElements(db, db.LenthofAll() / n);
    GvWNDb::makeZ0(db);
    QString message;
    if (GvWNDb::check(db, &message) != 0)
        return refuse(message.trimmed());
    message.clear();
    QStringList moved;
    const int unusable = cad->makeDb_Bc(&message, &moved);
    for (const QString& line : std::as_const(moved))
        slot_msg(line);
    if (unusable > 0)
        return refuse(message.trimmed());
    // 9. The job table shown is the document's own after setCad.
    if (jobs != &db.jobs)
        db.jobs.fromByteArray(jobs->toByteArray());

    // 10. The run, on a copy of the data base.
    auto next = std::make_unique<Run>();
    next->serial = ++runSerial;
    next->network = Network::of(db);
    next->db = copyOf(db);
    before.putInto(db);
    if (!next->db)
        return refuse(u("河网数据复制失败,"));
    next->thread = std::make_unique<GvWNSolveThread>(next->db.get());
    GvWNSolveThread* thread = next->thread.get();
    connect(thread, &GvWNSolveThread::message, this, &GvWNJobDialog::slot_msg);
    connect(thread, &GvWNSolveThread::progress, this, [this](int done, int total) {
        progressBar->setRange(0, std::max(total, 1));
        progressBar->setValue(done);
    });
    const int serial = next->serial;
    connect(thread, &QThread::finished, this, [this, serial] { runEnded(serial); });
    run = std::move(next);
    progressBar->setRange(0, 1);
    progressBar->setValue(0);
    setRunning(true);
    thread->start();
}

void GvWNJobDialog::runEnded(int serial)
{
    if (!run || run->serial != serial)
        return;
    run->thread->wait();
    const int code = run->thread->result();
    if (code == GvWNSolver::Done && cad) {
        // The new network and its results replace the old ones together.
        run->network.putInto(cad->m_db);
        GvWNStates& stored = cad->m_states;
        const GvWNStates& made = run->thread->results();
        stored.statesH = made.statesH;
        stored.statesQ = made.statesQ;
        stored.statesA = made.statesA;
        stored.times = made.times;
        stored.report = made.report;
        slot_msg(u("结果已保存:%1个时刻,%2个节点,%3个单元")
                     .arg(stored.count())
                     .arg(cad->m_db.NNode)
                     .arg(cad->m_db.NE));
    } else if (cad) {
        slot_msg(u("计算未完成,原有结果保留(%1个时刻),").arg(cad->m_states.count()));
    }
    run.reset();
    setRunning(false);
    emit sig_runEnded(code);
}
