// Slope jobs: the line names of the drawing, the job dialog's choices and
// enabling rule, adding, editing, deleting and moving jobs, the repeated
// name refusal, and the document's jobs through OK and cancel, an older
// job included.
#include "tst_docfixture.h"

#include "gvtestregistry.h"
#include "options.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace doctest;

namespace {

// Checks the slope jobs at two levels. The Dialog struct fills a DialogSlopeJob by hand, and the
// tests work its widgets by object name; the others call Slope_jobs on a document, where the
// function given to DialogAnswers plays the user when a dialog opens. A job is a PropertyData
// record read by caption, and the table shows one job per row. The dialog's changes reach the
// document through OK, while cancel must leave the document's own records untouched.
QComboBox* combo(QDialog* d, const char* name)
{
    return d->findChild<QComboBox*>(QLatin1String(name));
}

// A button that is not found is passed over in silence, and Qt ignores a click on a disabled one.
// A wrong name therefore shows up later, as a result that did not change. The combo boxes are used
// without such a check.
void click(QDialog* d, const char* name)
{
    if (auto* b = d->findChild<QPushButton*>(QLatin1String(name)))
        b->click();
}

QTableWidget* table(QDialog* d)
{
    return d->findChild<QTableWidget*>(QStringLiteral("tableWidget"));
}

QStringList itemsOf(QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

QStringList jobNames(const QList<PropertyData*>& jobs)
{
    QStringList names;
    for (const PropertyData* job : jobs)
        names << job->GetValue(QStringLiteral("任务名称")).toString();
    return names;
}

// Keeps the record's order, so comparing with jobCaptions() checks count, names and positions at
// once.
QStringList captionsOf(const PropertyData* job)
{
    QStringList names;
    for (int i = 0; i < job->count(); ++i)
        names << job->GetName(i);
    return names;
}

void selectRows(QDialog* d, const QList<int>& rows)
{
    // The old selection is dropped first, then cells are marked one by one so that several rows
    // add up, such as {0, 2}. Positions without an item are skipped.
    QTableWidget* t = table(d);
    t->clearSelection();
    for (int r : rows)
        for (int c = 0; c < t->columnCount(); ++c)
            if (QTableWidgetItem* cell = t->item(r, c))
                cell->setSelected(true);
}

// A dialog filled as the document fills it, with one phreatic line L1, one
// rain line R1 and one stress state.
struct Dialog
{
    DialogSlopeJob d;
    Dialog()
    {
        d.setJobItems({QStringLiteral("L1")}, {QStringLiteral("渗流0")}, {QStringLiteral("R1")},
                      {QStringLiteral("第1步")});
    }
    // The load case and stress method are set before the click because they decide which of the
    // two conditional boxes are enabled, and so which values the new job receives. An empty
    // acceleration text gives 0.
    void add(const QString& gk, const QString& drain, const QString& seismic = QString())
    {
        combo(&d, "comboBox_GK")->setCurrentText(gk);
        combo(&d, "comboBox_Drain")->setCurrentText(drain);
        d.findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(seismic);
        click(&d, "pushButton_addJob");
    }
};

// An older job: seven properties, without the slide directions, rain line
// and pore pressure.
PropertyData* olderJob()
{
    // Created without a parent and handed over as a bare pointer. The acceleration stands at index
    // 6 here but at 7 in a full record, so values carried over by position instead of by caption
    // would land in the wrong property.
    auto* job = new PropertyData(QStringLiteral(""));
    const auto text = PropertyData::TextProperty;
    job->addProperty(QStringLiteral("任务名称"), QStringLiteral("old"), text, true, true, QString(), true);
    job->addProperty(QStringLiteral("工况"), QStringLiteral("正常运行期"), text, true, true, QString(), true);
    job->addProperty(QStringLiteral("有效/总应力"), QStringLiteral("有效应力法"), text, true, true, QString(), true);
    job->addProperty(QStringLiteral("渗流(降前)"), QString(), text, true, true, QString(), true);
    job->addProperty(QStringLiteral("渗流"), QStringLiteral("(浸润线)L1"), text, true, true, QString(), true);
    job->addProperty(QStringLiteral("解法"), QStringLiteral("瑞典法"), text, true, true, QString(), true);
    job->addProperty(QStringLiteral("地震加速度(g)"), 0.1, PropertyData::RealProperty, true, true,
                     QString(), true);
    return job;
}

} // namespace

class TstSlopeJobs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lineNames();
    void repeatedLineNameRefused_data();
    void repeatedLineNameRefused();
    void choices();
    void choicesWithoutLines();
    void enabling_data();
    void enabling();
    void addedJobs_data();
    void addedJobs();
    void cellEdits();
    void repeatedJobNameRefused();
    void moveAndDelete();
    void cancelKeepsJobs();
    void olderJobThroughOk();

private:
    // One instance serves all tests and is built before initTestCase creates the options.
    ProgramScope program;
};

void TstSlopeJobs::initTestCase()
{
    options::create();
}

void TstSlopeJobs::lineNames()
{
    GvCAD2dApp doc;
    doc.addItem(standIn(53, QPointF(0, 0), {{QStringLiteral("浸润线名称"), QStringLiteral("L1")}}), true);
    GvCadItem* hidden = standIn(53, QPointF(0, 9), {{QStringLiteral("浸润线名称"), QStringLiteral("L2")}});
    doc.addItem(hidden, true);
    hidden->setVisible(false);   // hidden lines count too
    doc.addItem(standIn(531, QPointF(0, 5), {{QStringLiteral("降雨名称"), QStringLiteral("R1")}}), true);
    // The names are appended: the entry already in the list must survive in first place. That is
    // why the sort below starts at the second element; it removes any dependence on the order in
    // which the lines are found.
    QList<QString> water{QStringLiteral("given")};
    QCOMPARE(doc.Slope_getWaterLineNames(&water), 0);
    std::sort(water.begin() + 1, water.end());
    QCOMPARE(water, (QList<QString>{"given", "L1", "L2"}));
    QList<QString> rain;
    // Types 53 and 531 are kept apart, so R1 does not appear among the phreatic names nor L1 among
    // the rain names.
    QCOMPARE(doc.Slope_getRainLineNames(&rain), 0);
    QCOMPARE(rain, QList<QString>{"R1"});
}

void TstSlopeJobs::repeatedLineNameRefused_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::newRow("phreatic lines") << 53 << QStringLiteral("浸润线名称") << QStringLiteral("错误,浸润线重名:A");
    QTest::newRow("rain lines") << 531 << QStringLiteral("降雨名称") << QStringLiteral("错误,降雨浸润线重名:A");
}

void TstSlopeJobs::repeatedLineNameRefused()
{
    QFETCH(int, type);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    GvCAD2dApp doc;
    // The names run A, B, A, so the two equal ones are not neighbours and a comparison of adjacent
    // names would not find them. Read from either end the last name is A.
    for (double y : {0.0, 10.0, 20.0}) {
        const QString name = y == 10.0 ? QStringLiteral("B") : QStringLiteral("A");
        doc.addItem(standIn(type, QPointF(0, y), {{caption, name}}), true);
    }
    QList<QString> names;
    const int result = type == 53 ? doc.Slope_getWaterLineNames(&names) : doc.Slope_getRainLineNames(&names);
    QCOMPARE(result, -1);
    // The list is filled completely even though the result is -1; the caller gets all three names
    // along with the refusal.
    QCOMPARE(names.size(), 3);
    QCOMPARE(names.last(), QStringLiteral("A"));

    DialogAnswers answers([](QDialog*) { return int(QDialog::Accepted); });
    doc.Slope_jobs();
    // The repeated name stops Slope_jobs before the job dialog is built, so the message box is the
    // only dialog answered.
    QCOMPARE(DialogAnswers::count(), 1);   // the box, no job dialog
    QCOMPARE(DialogAnswers::texts(), QStringList{text});
    QCOMPARE(DialogAnswers::titles(), QStringList{QStringLiteral("Terravex")});
}

void TstSlopeJobs::choices()
{
    Dialog f;
    QCOMPARE(itemsOf(combo(&f.d, "comboBox_GK")), (QStringList{"施工期", "正常运行期", "水位降落期"}));
    QCOMPARE(combo(&f.d, "comboBox_GK")->currentText(), QStringLiteral("正常运行期"));
    QCOMPARE(itemsOf(combo(&f.d, "comboBox_Drain")), (QStringList{"有效应力法", "总应力法"}));
    // A phreatic line is offered with a prefix in front of its name, a rain line by its bare name.
    // The first entry of each box means none.
    QCOMPARE(itemsOf(combo(&f.d, "comboBox_JQLine")), (QStringList{"无渗流", "(浸润线)L1"}));
    QCOMPARE(itemsOf(combo(&f.d, "comboBox_4")), (QStringList{"无渗流", "(浸润线)L1"}));
    QCOMPARE(itemsOf(combo(&f.d, "comboBoxRain")), (QStringList{"无降雨", "R1"}));
    QCOMPARE(itemsOf(combo(&f.d, "comboBox_5")),
             (QStringList{"瑞典法", "毕肖普法", "摩根斯顿法", "瑞典法(容重替代)"}));
    // The second entry is preselected here, as for the load case; the first entry is not the
    // default in these two boxes.
    QCOMPARE(combo(&f.d, "comboBox_5")->currentText(), QStringLiteral("毕肖普法"));
    QCOMPARE(itemsOf(combo(&f.d, "comboBox_u")), (QStringList{"根据孔压系数估算", "第1步"}));
    QTableWidget* t = table(&f.d);
    QStringList headers;
    for (int c = 0; c < t->columnCount(); ++c)
        headers << t->horizontalHeaderItem(c)->text();
    // Headers and job records use the same caption list, so a column number is also the property's
    // index. The tests below rely on this, for example with 7 for the acceleration.
    QCOMPARE(headers, DialogSlopeJob::jobCaptions());
    QCOMPARE(t->columnWidth(4), 120);
    QCOMPARE(t->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(f.d.size(), QSize(1180, 500));
    // With the initial load case both conditional choices are off.
    QVERIFY(!combo(&f.d, "comboBox_JQLine")->isEnabled());
    QVERIFY(!combo(&f.d, "comboBox_u")->isEnabled());
}

void TstSlopeJobs::choicesWithoutLines()
{
    GvCAD2dApp doc;
    QStringList seen;
    // The function only collects the texts. QCOMPARE leaves by a plain return, which does not fit
    // a lambda that returns int, and if the dialog did not open, seen would stay empty and fail
    // the comparison below.
    DialogAnswers answers([&seen](QDialog* d) {
        seen = itemsOf(combo(d, "comboBox_JQLine")) + itemsOf(combo(d, "comboBox_4"))
             + itemsOf(combo(d, "comboBoxRain"));
        seen << d->windowTitle();
        return int(QDialog::Rejected);
    });
    doc.Slope_jobs();
    QCOMPARE(seen, (QStringList{"无渗流", "无渗流", "无降雨", "稳定计算任务列表"}));
}

// Together the rows give this rule: the pore pressure box is on for the effective method in any
// load case but normal operation. The before-drawdown box is on for the drawdown case, unless an
// active pore pressure box has a stress state chosen.
void TstSlopeJobs::enabling_data()
{
    QTest::addColumn<QString>("gk");
    QTest::addColumn<QString>("drain");
    QTest::addColumn<int>("pore");         // index of comboBox_u
    QTest::addColumn<bool>("beforeDrawdown");
    QTest::addColumn<bool>("porePressure");
    QTest::newRow("normal, effective") << "正常运行期" << "有效应力法" << 0 << false << false;
    QTest::newRow("drawdown, total") << "水位降落期" << "总应力法" << 0 << true << false;
    QTest::newRow("drawdown, effective, coefficients") << "水位降落期" << "有效应力法" << 0 << true << true;
    // Differs from the row above in the pore index alone: choosing the stress state instead of the
    // coefficients turns the before-drawdown box off.
    QTest::newRow("drawdown, effective, a state") << "水位降落期" << "有效应力法" << 1 << false << true;
    QTest::newRow("construction, effective") << "施工期" << "有效应力法" << 0 << false << true;
    QTest::newRow("construction, total") << "施工期" << "总应力法" << 0 << false << false;
}

void TstSlopeJobs::enabling()
{
    QFETCH(QString, gk);
    QFETCH(QString, drain);
    QFETCH(int, pore);
    QFETCH(bool, beforeDrawdown);
    QFETCH(bool, porePressure);
    Dialog f;
    combo(&f.d, "comboBox_GK")->setCurrentText(gk);
    combo(&f.d, "comboBox_Drain")->setCurrentText(drain);
    // Setting the index from code works on a disabled box too, so the same steps serve each row.
    // The labels must follow their boxes.
    combo(&f.d, "comboBox_u")->setCurrentIndex(pore);
    QCOMPARE(combo(&f.d, "comboBox_JQLine")->isEnabled(), beforeDrawdown);
    QCOMPARE(f.d.findChild<QLabel*>(QStringLiteral("label_3"))->isEnabled(), beforeDrawdown);
    QCOMPARE(combo(&f.d, "comboBox_u")->isEnabled(), porePressure);
    QCOMPARE(f.d.findChild<QLabel*>(QStringLiteral("label_u"))->isEnabled(), porePressure);
}

void TstSlopeJobs::addedJobs_data()
{
    QTest::addColumn<QString>("gk");
    QTest::addColumn<QString>("drain");
    QTest::addColumn<QString>("seismic");
    QTest::addColumn<QString>("pore");
    QTest::addColumn<QString>("before");
    QTest::addColumn<double>("acceleration");
    // A conditional value is stored just when its box is enabled. The total method turns the pore
    // pressure box off, which leaves that value empty, while the drawdown case keeps the line; the
    // next row is the reverse.
    QTest::newRow("drawdown, total") << "水位降落期" << "总应力法" << "0.15" << "" << "(浸润线)L1" << 0.15;
    QTest::newRow("construction, effective") << "施工期" << "有效应力法" << "0.1" << "根据孔压系数估算" << "" << 0.1;
    QTest::newRow("normal: neither") << "正常运行期" << "有效应力法" << "" << "" << "" << 0.0;
    QTest::newRow("acceleration no number") << "正常运行期" << "总应力法" << "abc" << "" << "" << 0.0;
    QTest::newRow("acceleration inf") << "正常运行期" << "总应力法" << "inf" << "" << "" << 0.0;
}

void TstSlopeJobs::addedJobs()
{
    QFETCH(QString, gk);
    QFETCH(QString, drain);
    QFETCH(QString, seismic);
    QFETCH(QString, pore);
    QFETCH(QString, before);
    QFETCH(double, acceleration);
    Dialog f;
    // A line is chosen here in every row, also where the load case turns the box off. An empty
    // value in the record thus shows that the disabled box was ignored, not that nothing was
    // chosen.
    combo(&f.d, "comboBox_JQLine")->setCurrentIndex(1);
    combo(&f.d, "comboBox_4")->setCurrentIndex(1);
    combo(&f.d, "comboBoxRain")->setCurrentIndex(1);
    f.add(gk, drain, seismic);
    // The same settings are added twice to see the names count up; the checks below look at the
    // second job.
    f.add(gk, drain, seismic);
    const QList<PropertyData*> jobs = f.d.getJobs();
    QCOMPARE(jobNames(jobs), (QStringList{"job1", "job2"}));
    const PropertyData* job = jobs.last();
    QCOMPARE(captionsOf(job), DialogSlopeJob::jobCaptions());
    QCOMPARE(job->GetValue(QStringLiteral("工况")).toString(), gk);
    QCOMPARE(job->GetValue(QStringLiteral("有效/总应力")).toString(), drain);
    QCOMPARE(job->GetValue(QStringLiteral("超孔隙压力")).toString(), pore);
    QCOMPARE(job->GetValue(QStringLiteral("渗流(降前)")).toString(), before);
    QCOMPARE(job->GetValue(QStringLiteral("渗流")).toString(), QStringLiteral("(浸润线)L1"));
    QCOMPARE(job->GetValue(QStringLiteral("解法")).toString(), QStringLiteral("毕肖普法"));
    QCOMPARE(job->GetValue(QStringLiteral("地震加速度(g)")).toDouble(), acceleration);
    QCOMPARE(job->GetValue(QStringLiteral("向左滑动")).toBool(), true);
    QCOMPARE(job->GetValue(QStringLiteral("向右滑动")).toBool(), true);
    QCOMPARE(job->GetValue(QStringLiteral("降雨浸润线")).toString(), QStringLiteral("R1"));
    QCOMPARE(job->getPropertyType(7), int(PropertyData::RealProperty));
    QCOMPARE(job->getPropertyType(8), int(PropertyData::CheckProperty));
    // The table shows it; only the name and acceleration cells are editable.
    QTableWidget* t = table(&f.d);
    QCOMPARE(t->rowCount(), 2);
    QCOMPARE(t->item(1, 0)->text(), QStringLiteral("job2"));
    QCOMPARE(t->item(1, 10)->text(), QStringLiteral("R1"));
    QCOMPARE(t->item(1, 8)->checkState(), Qt::Checked);
    QVERIFY(t->item(1, 7)->flags() & Qt::ItemIsEditable);
    QVERIFY(!(t->item(1, 1)->flags() & Qt::ItemIsEditable));
    QCOMPARE(t->item(1, 1)->background().color(), QColor(245, 245, 240));
}

void TstSlopeJobs::cellEdits()
{
    Dialog f;
    f.add(QStringLiteral("正常运行期"), QStringLiteral("有效应力法"), QStringLiteral("0.2"));
    QTableWidget* t = table(&f.d);
    // The pointer is fetched once and read after each edit, so the edits must go into this very
    // record and not into a replacement.
    PropertyData* job = f.d.getJobs().first();
    // Spaces at both ends go and the inner run of two shrinks to one.
    t->item(0, 0)->setText(QStringLiteral("  上游  坡 "));
    QCOMPARE(job->GetValue(QStringLiteral("任务名称")).toString(), QStringLiteral("上游 坡"));
    t->item(0, 7)->setText(QStringLiteral(" 0.05 "));
    // An edited acceleration is stored as trimmed text, not as a double, and the comparison with a
    // string QVariant checks just that.
    QCOMPARE(job->GetValue(QStringLiteral("地震加速度(g)")), QVariant(QStringLiteral("0.05")));
    t->item(0, 7)->setText(QStringLiteral("inf"));
    QCOMPARE(job->GetValue(QStringLiteral("地震加速度(g)")), QVariant(QStringLiteral("0")));
    // The replacement for a refused value is written back into the cell as well, so table and
    // record stay equal.
    QCOMPARE(t->item(0, 7)->text(), QStringLiteral("0"));
    // Column 8 is the slide to the left; the one to the right must keep its own value.
    t->item(0, 8)->setCheckState(Qt::Unchecked);
    QCOMPARE(job->GetValue(QStringLiteral("向左滑动")), QVariant(false));
    QCOMPARE(job->GetValue(QStringLiteral("向右滑动")), QVariant(true));
}

// Adding after a delete can repeat a name: OK refuses it until renamed.
void TstSlopeJobs::repeatedJobNameRefused()
{
    // Three jobs are added and row 1, job2, is deleted, which leaves two. The next name is made
    // from the number of jobs plus one, so it is job3 again.
    Dialog f;
    for (int i = 0; i < 3; ++i)
        f.add(QStringLiteral("正常运行期"), QStringLiteral("有效应力法"));
    selectRows(&f.d, {1});
    click(&f.d, "pushButton_deleteJob");
    f.add(QStringLiteral("正常运行期"), QStringLiteral("有效应力法"));
    QCOMPARE(jobNames(f.d.getJobs()), (QStringList{"job1", "job3", "job3"}));

    DialogAnswers answers([](QDialog*) { return int(QDialog::Accepted); });
    // Set to a known value so that an accepting OK would show. A refused OK must leave the
    // dialog's result alone.
    f.d.setResult(QDialog::Rejected);
    click(&f.d, "pushButton_OK");
    QCOMPARE(DialogAnswers::texts(), QStringList{QStringLiteral("job3,任务名重复！")});
    QCOMPARE(DialogAnswers::titles(), QStringList{QString()});
    QCOMPARE(f.d.result(), int(QDialog::Rejected));

    table(&f.d)->item(2, 0)->setText(QStringLiteral("job4"));
    click(&f.d, "pushButton_OK");
    QCOMPARE(f.d.result(), int(QDialog::Accepted));
    // Still the one box from the first attempt: the second OK went through without a message.
    QCOMPARE(DialogAnswers::count(), 1);
}

void TstSlopeJobs::moveAndDelete()
{
    Dialog f;
    for (int i = 0; i < 4; ++i)
        f.add(QStringLiteral("正常运行期"), QStringLiteral("有效应力法"));
    // The pointers are kept so that a move which must do nothing is checked on the jobs
    // themselves, not just on their names.
    const QList<PropertyData*> jobs = f.d.getJobs();
    selectRows(&f.d, {0});
    click(&f.d, "pushButton_jobup");   // first row: nothing
    selectRows(&f.d, {3});
    click(&f.d, "pushButton_jobdown");   // last row: nothing
    QCOMPARE(f.d.getJobs(), jobs);

    selectRows(&f.d, {2});
    click(&f.d, "pushButton_jobup");
    QCOMPARE(jobNames(f.d.getJobs()), (QStringList{"job1", "job3", "job2", "job4"}));
    // The selection has to travel with the job. The next click relies on it to move the same job
    // back down without a new selection.
    QVERIFY(table(&f.d)->item(1, 0)->isSelected());
    click(&f.d, "pushButton_jobdown");   // the moved row stays selected
    QCOMPARE(jobNames(f.d.getJobs()), (QStringList{"job1", "job2", "job3", "job4"}));
    // With two rows selected, one job moves per click.
    selectRows(&f.d, {1, 3});
    // Of rows 1 and 3 the lower one moves: job4 changes places with job3, while job2 in row 1
    // stays where it is.
    click(&f.d, "pushButton_jobup");
    QCOMPARE(jobNames(f.d.getJobs()), (QStringList{"job1", "job2", "job4", "job3"}));

    // The order is job1, job2, job4, job3, so rows 0 and 2 are job1 and job4. Deleting upwards
    // from row 0 without adjusting would shift the rows and remove job3 instead of job4.
    selectRows(&f.d, {0, 2});
    click(&f.d, "pushButton_deleteJob");
    QCOMPARE(jobNames(f.d.getJobs()), (QStringList{"job2", "job3"}));
    QCOMPARE(table(&f.d)->rowCount(), 2);
}

// Cancel leaves the document's jobs as they were, whatever the dialog did.
void TstSlopeJobs::cancelKeepsJobs()
{
    GvCAD2dApp doc;
    doc.Slope_SetJobs({newJob(QStringLiteral("a"), 0.1, QStringLiteral("无降雨")),
                       newJob(QStringLiteral("b"), 0.2, QStringLiteral("无降雨"))});
    // Two records of the state are taken: the pointers show that the document keeps the same
    // objects in the same order, the bytes that nothing inside them changed. The dialog can pass
    // both only by working on copies.
    const QList<PropertyData*> before = doc.Slope_GetJobs();
    QList<QByteArray> bytes;
    for (PropertyData* job : before)
        bytes << job->toByteArray();
    DialogAnswers answers([](QDialog* d) {
        // Each kind of change is made once: a job is added, a and b change places, the added job
        // in row 2 is deleted again, and b, now in row 0, is renamed.
        click(d, "pushButton_addJob");
        selectRows(d, {0});
        click(d, "pushButton_jobdown");
        selectRows(d, {2});
        click(d, "pushButton_deleteJob");
        table(d)->item(0, 0)->setText(QStringLiteral("renamed"));
        click(d, "pushButton_cancel");
        return d->result();
    });
    doc.Slope_jobs();
    QCOMPARE(doc.Slope_GetJobs(), before);
    for (int i = 0; i < before.size(); ++i)
        QCOMPARE(before.at(i)->toByteArray(), bytes.at(i));
}

// A job of an older file passes through the dialog with its own values
// under their captions; what it lacked is added, in record order.
void TstSlopeJobs::olderJobThroughOk()
{
    GvCAD2dApp doc;
    doc.Slope_SetJobs({olderJob()});
    DialogAnswers answers([](QDialog* d) {
        click(d, "pushButton_OK");
        return d->result();
    });
    doc.Slope_jobs();
    QCOMPARE(doc.Slope_GetJobs().size(), 1);
    const PropertyData* job = doc.Slope_GetJobs().first();
    // A job that still had the dialog as its parent would be destroyed along with it, so it must
    // come out without one.
    QVERIFY(!job->parent());
    QCOMPARE(captionsOf(job), DialogSlopeJob::jobCaptions());
    QCOMPARE(job->GetValue(QStringLiteral("任务名称")).toString(), QStringLiteral("old"));
    QCOMPARE(job->GetValue(QStringLiteral("渗流")).toString(), QStringLiteral("(浸润线)L1"));
    QCOMPARE(job->GetValue(QStringLiteral("解法")).toString(), QStringLiteral("瑞典法"));
    QCOMPARE(job->GetValue(QStringLiteral("地震加速度(g)")).toDouble(), 0.1);
    // The values the older job lacked are filled in: both slide directions on, no rain, and the
    // pore pressure from coefficients. The comparison with a QVariant checks the stored type as
    // well as the value.
    QCOMPARE(job->GetValue(QStringLiteral("向左滑动")), QVariant(true));
    QCOMPARE(job->GetValue(QStringLiteral("向右滑动")), QVariant(true));
    QCOMPARE(job->GetValue(QStringLiteral("降雨浸润线")), QVariant(QStringLiteral("无降雨")));
    QCOMPARE(job->GetValue(QStringLiteral("超孔隙压力")), QVariant(QStringLiteral("根据孔压系数估算")));
    QCOMPARE(job->getPropertyType(10), int(PropertyData::TextProperty));
}

GV_TEST_CLASS(TstSlopeJobs)
#include "tst_slopejobs.moc"
