// Sharing material tables through the server: the upload dialog, the
// requests, the replies the editor takes and refuses, the server list,
// and the whole road through a client connection to a server on the
// loopback.
#include "dialogtoserver.h"
#include "editortestsupport.h"
#include "gvsetting.h"
#include "gvsocketcommands.h"
#include "gvtcpsocket.h"
#include "gvtestregistry.h"
#include "gvtreeitem.h"
#include "matserverprocess.h"

#include <QCheckBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace edtest;

namespace {

// Stands for the owner's connection: numbers and keeps what the editor
// sends, as the client connection does.
struct Owner
{
    // Copies taken after numbering, so a test can look up the number of an earlier request or
    // build its reply with answer().
    QList<GvSocketData> sent;
    // Incremented before use: the first request gets 1, and 0 stays free to mean a message without
    // a number.
    int counter = 0;
    explicit Owner(GvMatMainWindow* w)
    {
        // The number is set before the copy is taken, and through the pointer, so the sender's own
        // message carries it too. The lambda holds `this`: the Owner must stay where it is and be
        // alive for as long as the window can still emit.
        QObject::connect(w, &GvMatMainWindow::sig_sendData, w, [this](GvSocketData* m) {
            m->setDataId(++counter);
            sent << *m;
        });
    }
};

// The reply the server gives to `request`: the same message, changed.
GvSocketData answer(const GvSocketData& request)
{
    // Callers add only the payload to the result, so they count on clear() leaving the command and
    // the number as they were in the request.
    GvSocketData m = request;
    m.clear();
    return m;
}

// Catches message lines while it lives.
struct MsgPane
{
    QPlainTextEdit edit;
    MsgPane() { GvMsg::set(&edit, nullptr); }
    // The destructor body runs before `edit` is destroyed, so the message sink is unhooked while
    // the widget still exists.
    ~MsgPane() { GvMsg::set(nullptr, nullptr); }
    QString text() const { return edit.toPlainText(); }
};

// Builds a table in the form it travels in. The lists run in parallel and `names` must be at least
// as long as `types`; {1, 0} with {"clay", "own"} gives two materials in that order. No values are
// set, so each material keeps what AddMat() gave it.
QByteArray tableBytes(const QList<int>& types, const QStringList& names)
{
    GvMaterials t;
    for (qsizetype i = 0; i < types.size(); ++i)
        t.AddMat(types.at(i), names.at(i));
    return t.toByteArray_compressed();
}

// Fills and answers the upload dialog.
struct UploadAnswer
{
    // Empty leaves the combo box on the entry the dialog chose itself.
    QString category;
    bool seep = true, slope = true, stress = false, duncan = false;
    // Written to the line edit even when empty, so the default here wipes the preset "anyone" and
    // exercises the fallback for a missing name.
    QString name;
    // Chooses the button to click: pushButton_2 accepts the dialog, pushButton cancels it.
    bool accept = true;
    int operator()(QDialog* dialog) const
    {
        // A dialog of another class is turned down rather than filled, so an unexpected one cannot
        // pass for an upload.
        auto* d = qobject_cast<DialogToServer*>(dialog);
        if (!d)
            return QDialog::Rejected;
        auto* combo = d->findChild<QComboBox*>(QStringLiteral("comboBox"));
        if (!category.isEmpty())
            combo->setCurrentText(category);
        // All four boxes are set either way, so the outcome does not hang on the ticks the dialog
        // starts with.
        d->findChild<QCheckBox*>(QStringLiteral("checkBox_seep"))->setChecked(seep);
        d->findChild<QCheckBox*>(QStringLiteral("checkBox_slope"))->setChecked(slope);
        d->findChild<QCheckBox*>(QStringLiteral("checkBox_stress"))->setChecked(stress);
        d->findChild<QCheckBox*>(QStringLiteral("checkBox_EbEu"))->setChecked(duncan);
        d->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(name);
        // click() runs the connected slots before it returns, so the result read next is already
        // the final one.
        d->findChild<QPushButton*>(QString::fromLatin1(accept ? "pushButton_2" : "pushButton"))->click();
        return d->result();
    }
};

// A column without an item is skipped, not given as an empty text. A missing cell therefore makes
// the list shorter, and a comparison with a full row fails.
QStringList rowTexts(GvTreeModel* model, int row)
{
    QStringList out;
    for (int c = 0; c < model->columnCount(); ++c)
        if (QStandardItem* item = model->item(row, c))
            out << item->text();
    return out;
}

} // namespace

// Each test builds its own document and editor. All but the last play the connection themselves:
// they pick up what sig_sendData emits and hand replies straight to slot_dataRecieved(). Only
// throughTheServer() needs a socket, a server and a running event loop.
class TstMatSharing : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again for each data row, so no row inherits
    // the application name from the one before.
    void init() { app = std::make_unique<AppNameScope>(ProductTerravex); }
    void cleanup() { app.reset(); }

    void dialogDefaults();
    void description_data();
    void description();
    void uploadRequest();
    void nothingToUploadOrCancelled();
    void searchAndDownloadRequests();
    void titleReplyFillsTheList();
    void downloadedTableAppended();
    void repliesNotOurs_data();
    void repliesNotOurs();
    void refusedTables_data();
    void refusedTables();
    void replyDuringTheSend();
    void withoutOwnerNothingTravels();
    void uploadReplyShown();
    void throughTheServer();

private:
    // Held by pointer so that init() and cleanup() can begin and end the scope around each test
    // while the test object itself lives on.
    std::unique_ptr<AppNameScope> app;
};

void TstMatSharing::dialogDefaults()
{
    Document doc;
    Editor e(&doc.mats);   // fills the categories
    DialogToServer d;
    QCOMPARE(d.windowTitle(), QStringLiteral("材料表上传分享"));
    QCOMPARE(d.size(), QSize(420, 233));
    auto* combo = d.findChild<QComboBox*>(QStringLiteral("comboBox"));
    QVERIFY(combo);
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    // The order counts as well as the words: entry 0 is the one selected at the start, and
    // description_data() relies on it where no category is given.
    QCOMPARE(entries, (QStringList{"土石坝", "堤防", "尾矿坝", "面板坝", "重力坝", "涵闸"}));
    QCOMPARE(combo->currentIndex(), 0);
    QVERIFY(d.findChild<QCheckBox*>(QStringLiteral("checkBox_seep"))->isChecked());
    QVERIFY(d.findChild<QCheckBox*>(QStringLiteral("checkBox_slope"))->isChecked());
    QVERIFY(!d.findChild<QCheckBox*>(QStringLiteral("checkBox_stress"))->isChecked());
    QVERIFY(!d.findChild<QCheckBox*>(QStringLiteral("checkBox_EbEu"))->isChecked());
    QCOMPARE(d.findChild<QLineEdit*>(QStringLiteral("lineEdit"))->text(), QStringLiteral("anyone"));
    // No button has been pressed yet, so there is no description although all the inputs already
    // hold values.
    QVERIFY(d.getDescription().isEmpty());
}

// The description is category, number of materials, contents and name, joined by "@@". The 2 in
// each row is the number of materials description() puts in the table.
void TstMatSharing::description_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QList<bool>>("boxes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // Each of the first three boxes adds its word with a comma behind it, so two ticks leave a
    // trailing comma: "渗流,稳定,".
    QTest::newRow("defaults") << QString() << QList<bool>{true, true, false, false} << QStringLiteral("anyone")
                              << QStringLiteral("土石坝@@2@@渗流,稳定,@@anyone");
    // With no box ticked the contents become "...", so that field is not left empty between its
    // separators.
    QTest::newRow("nothing ticked, no name") << QString() << QList<bool>{false, false, false, false} << QString()
                                             << QStringLiteral("土石坝@@2@@...@@anyone");
    // The fourth word brings no comma, so the full list ends without one. The blanks around the
    // name go; the one inside stays.
    QTest::newRow("everything, name trimmed")
        << QStringLiteral("涵闸") << QList<bool>{true, true, true, true} << QStringLiteral("  Li Wei ")
        << QStringLiteral("涵闸@@2@@渗流,稳定,应力,邓肯张@@Li Wei");
    // Blanks alone trim down to nothing and then count as no name, which gives "anyone".
    QTest::newRow("blank name") << QStringLiteral("堤防") << QList<bool>{false, false, true, false}
                                << QStringLiteral("   ") << QStringLiteral("堤防@@2@@应力,@@anyone");
}

void TstMatSharing::description()
{
    QFETCH(QString, category);
    QFETCH(QList<bool>, boxes);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    ModalHook hook;
    Document doc;
    doc.mats.AddMat(0, QStringLiteral("a"));
    doc.mats.AddMat(0, QStringLiteral("b"));
    Editor e(&doc.mats);
    Owner owner(e.w);
    // The order of `boxes` is seep, slope, stress, Duncan-Chang. `accept` keeps its default of
    // true.
    ModalHook::onDialog = UploadAnswer{category, boxes[0], boxes[1], boxes[2], boxes[3], name};
    e.trigger("action_matToServer");
    QCOMPARE(owner.sent.size(), 1);
    QCOMPARE(owner.sent.first().getString(0), expected);
}

void TstMatSharing::uploadRequest()
{
    ModalHook hook;
    Document doc;
    doc.mats.AddMat(0, QStringLiteral("sand"));
    Editor e(&doc.mats);
    // Adds a second material to the editor's working table alone. The document still has one, so
    // the 2 in the description below shows which table was counted.
    e.click("pushButtonEb");
    Owner owner(e.w);
    ModalHook::onDialog = UploadAnswer{QStringLiteral("面板坝"), true, true, true, true, QStringLiteral("me")};
    e.trigger("action_matToServer");
    QCOMPARE(owner.sent.size(), 1);
    const GvSocketData& m = owner.sent.first();
    QCOMPARE(m.getCommand(), QStringLiteral("terravex_data_matToserver"));
    QCOMPARE(m.stringCount(), 1);
    QCOMPARE(m.arrayCount(), 1);
    QCOMPARE(m.getString(0), QStringLiteral("面板坝@@2@@渗流,稳定,应力,邓肯张@@me"));
    // The working table, not the document's.
    GvTreeModel sent{QString()};
    // Both sides are compared unpacked, so the check is on the contents of the table and not on
    // the form of the compressed stream.
    QVERIFY(sent.fromByteArray_Compressed(m.getArray(0)));
    QCOMPARE(sent.toByteArray(), e.work()->toByteArray());
    QCOMPARE(m.getAppName(), ProductTerravex);
}

void TstMatSharing::nothingToUploadOrCancelled()
{
    ModalHook hook;
    Document doc;
    Editor e(&doc.mats);
    Owner owner(e.w);
    int dialogs = 0;
    // Counts before answering, so the test can tell a dialog that was cancelled from one that did
    // not open. The last argument, false, presses the cancel button.
    ModalHook::onDialog = [&dialogs](QDialog* d) {
        ++dialogs;
        return UploadAnswer{QString(), true, true, false, false, QString(), false}(d);
    };
    e.trigger("action_matToServer");   // empty table: no dialog
    QCOMPARE(dialogs, 0);
    // Gives the table a row, so that the next attempt gets past the check for an empty table and
    // reaches the dialog.
    e.click("pushButton_elas");
    e.trigger("action_matToServer");   // cancelled
    QCOMPARE(dialogs, 1);
    QCOMPARE(owner.sent.size(), 0);
}

void TstMatSharing::searchAndDownloadRequests()
{
    Document doc;
    Editor e(&doc.mats);
    Owner owner(e.w);
    e.trigger("actionDownloadmat");
    // isHidden() speaks of the dock itself; isVisible() would also depend on the main window being
    // on screen.
    QVERIFY(!e.get<QDockWidget>("dockWidget_2")->isHidden());
    auto* keyword = e.get<QLineEdit>("lineEditKeyWord");
    QCOMPARE(keyword->text(), QStringLiteral("土石坝"));
    keyword->setText(QStringLiteral("  堤防 "));
    e.click("pushButtonListServerMat");
    QCOMPARE(owner.sent.size(), 1);
    QCOMPARE(owner.sent.at(0).getCommand(), QStringLiteral("terravex_data_mat_askTitle"));
    // The keyword was typed with blanks around it and goes out trimmed.
    QCOMPARE(owner.sent.at(0).getString(0), QStringLiteral("堤防"));
    // No row chosen in the server list: nothing is asked for.
    e.click("pushButtonDownloadMat");
    QCOMPARE(owner.sent.size(), 1);
    e.click("PushButtonServerMatOff");
    QVERIFY(e.get<QDockWidget>("dockWidget_2")->isHidden());
}

void TstMatSharing::titleReplyFillsTheList()
{
    Document doc;
    Editor e(&doc.mats);
    Owner owner(e.w);
    auto* list = e.get<QTreeView>("treeView_2");
    auto* model = qobject_cast<GvTreeModel*>(list->model());
    QVERIFY(model);
    QCOMPARE(model->columnCount(), 6);
    QCOMPARE(model->horizontalHeaderItem(5)->text(), QStringLiteral("日期"));

    // A stored title has six fields: the four of the upload description, then the sender's address
    // and the date with ".mtf" behind it. They match the six columns of the list.
    const QStringList titles{"土石坝@@3@@渗流,稳定,@@Li@@10.0.0.7@@2018-08-26,14-05-09.mtf",
                             "堤防@@1@@...@@anyone@@10.0.0.8@@2019-01-02,03-04-05.mtf"};
    // The request has to go out first: a title reply is taken only while the editor waits for that
    // number.
    e.click("pushButtonListServerMat");
    GvSocketData reply = answer(owner.sent.last());
    reply.addVariant(titles);
    e.w->slot_dataRecieved(&reply);
    QCOMPARE(model->rowCount(), 2);
    // The last cell shows the date without its ".mtf".
    QCOMPARE(rowTexts(model, 0), (QStringList{"土石坝", "3", "渗流,稳定,", "Li", "10.0.0.7", "2018-08-26,14-05-09"}));
    QVERIFY(!model->item(1, 3)->isEditable());
    QCOMPARE(model->item(1, 3)->data(GvTreeItem::KindRole), QVariant(5));

    // Download the second: its whole title goes out.
    list->setCurrentIndex(model->index(1, 2));
    e.click("pushButtonDownloadMat");
    QCOMPARE(owner.sent.last().getCommand(), QStringLiteral("terravex_data_mat_askMats"));
    // The title goes out complete with ".mtf", which the cells no longer show, so it cannot be had
    // by just joining the texts of the row.
    QCOMPARE(owner.sent.last().getString(0), titles.at(1));

    // An empty answer empties the list; the headers stay.
    e.click("pushButtonListServerMat");
    GvSocketData none = answer(owner.sent.last());
    none.addVariant(QStringList());
    e.w->slot_dataRecieved(&none);
    QCOMPARE(model->rowCount(), 0);
    QCOMPARE(model->columnCount(), 6);
}

void TstMatSharing::downloadedTableAppended()
{
    Document doc;
    doc.mats.AddMat(0, QStringLiteral("own"));
    const QByteArray docBytes = doc.mats.toByteArray();
    Editor e(&doc.mats);
    Owner owner(e.w);
    // "own" is also the name of the material already in the document, so the test covers a clash
    // of names as well.
    const QByteArray shared = tableBytes({1, 0}, {"clay", "own"});
    // The same title twice: appended twice.
    for (int i = 0; i < 2; ++i) {
        e.click("pushButtonListServerMat");
        GvSocketData titles = answer(owner.sent.last());
        titles.addVariant(QStringList{"a@@2@@x@@y@@1.2.3.4@@t.mtf"});
        e.w->slot_dataRecieved(&titles);
        e.get<QTreeView>("treeView_2")->setCurrentIndex(e.get<QTreeView>("treeView_2")->model()->index(0, 0));
        e.click("pushButtonDownloadMat");
        GvSocketData table = answer(owner.sent.last());
        table.addArray(shared);
        e.w->slot_dataRecieved(&table);
    }
    // Traced: one material to start with, then clay and own twice over, makes five. Equal names
    // are neither merged nor renamed, and the order of the download is kept.
    QCOMPARE(QStringList(e.work()->getMatNames()), (QStringList{"own", "clay", "own", "clay", "own"}));
    // tableBytes() sets no Kb, so this is the starting value of a material of type 1, still a text
    // after the trip.
    QCOMPARE(e.work()->at(1)->GetValue(QStringLiteral("Kb")), QVariant(QStringLiteral("800")));
    QVERIFY(e.work()->modified);
    // Downloads go into the working table only; the document changes when the editor saves.
    QCOMPARE(doc.mats.toByteArray(), docBytes);
}

void TstMatSharing::repliesNotOurs_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("idShift");   // added to the request's number
    // Whether the message pane must mention a table nobody asked for. A false row is dropped
    // without a word.
    QTest::addColumn<bool>("told");
    // The list request is number 1 and the download number 2, so this reply carries 7.
    QTest::newRow("another number") << QStringLiteral("terravex_data_mat_askMats") << 5 << true;
    // A negative shift is a marker, not a sum: repliesNotOurs() then sets the number to 0.
    QTest::newRow("no number") << QStringLiteral("terravex_data_mat_askMats") << -1 << true;
    // Here and in the next row the number is the right one and only the command differs, so a
    // matching number alone must not get a table in.
    QTest::newRow("text message carrying a table") << QStringLiteral("terravex_data_msg") << 0 << true;
    QTest::newRow("answer to another request word") << QStringLiteral("terravex_data_mesh") << 0 << false;
}

void TstMatSharing::repliesNotOurs()
{
    QFETCH(QString, command);
    QFETCH(int, idShift);
    QFETCH(bool, told);
    ModalHook hook;
    MsgPane pane;
    Document doc;
    Editor e(&doc.mats);
    Owner owner(e.w);
    // Listing, choosing a row and downloading leave the editor waiting for a table. Without that
    // wait a stray reply would be turned down for a simpler reason than the one tested.
    e.click("pushButtonListServerMat");
    GvSocketData titles = answer(owner.sent.last());
    titles.addVariant(QStringList{"a@@1@@x@@y@@1.2.3.4@@t.mtf"});
    e.w->slot_dataRecieved(&titles);
    e.get<QTreeView>("treeView_2")->setCurrentIndex(e.get<QTreeView>("treeView_2")->model()->index(0, 0));
    e.click("pushButtonDownloadMat");

    GvSocketData stray = answer(owner.sent.last());
    stray.setCommand(command);
    stray.setDataId(idShift < 0 ? 0 : owner.sent.last().getDataId() + idShift);
    stray.addArray(tableBytes({0}, {"foreign"}));
    e.w->slot_dataRecieved(&stray);
    QCOMPARE(e.work()->count(), 0);
    QVERIFY(!e.work()->modified);
    QCOMPARE(hook.boxes(), 0);
    QCOMPARE(pane.text().contains(QStringLiteral("未请求的材料表")), told);

    // The real answer still counts, once.
    GvSocketData table = answer(owner.sent.last());
    // The stray reply must not have used up the wait, so the true answer is still taken. The same
    // message delivered again is not, or the names would read "mine", "mine".
    table.addArray(tableBytes({0}, {"mine"}));
    e.w->slot_dataRecieved(&table);
    e.w->slot_dataRecieved(&table);
    QCOMPARE(QStringList(e.work()->getMatNames()), QStringList{"mine"});
}

// What comes back for a download and is no table leaves the table as it
// was and says so in a box; a download the server could not serve comes
// back with code -1 and its reason, which the box shows.
void TstMatSharing::refusedTables_data()
{
    // Each row is a payload that must be refused whole. Where `refusal` is empty the editor has to
    // find the fault itself and use its own wording.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("refusal");   // the server's reason, with code -1
    QTest::newRow("server could not serve it")
        << QByteArray() << QStringLiteral("下载失败:a@@1@@x@@y@@1.2.3.4@@t.mtf不是材料表文件");
    QTest::newRow("no compressed stream") << QByteArray("not a table at all") << QString();
    QTest::newRow("empty") << QByteArray() << QString();
    GvTreeModel two{QString()};
    // The rows are otherwise made like those of a material table, but there are only two columns
    // where the next case has three.
    two.setColumnCount(2);
    two.appendRow({new GvTreeItem(QStringLiteral("弹性材料"), -1, 0, false), new GvTreeItem(QStringLiteral("x"), 5, 0, true)});
    QTest::newRow("two columns") << two.toByteArray_compressed() << QString();
    GvTreeModel odd{QString()};
    odd.setColumnCount(3);
    odd.appendRow({new GvTreeItem(QStringLiteral("弹性材料"), -1, 0, false), new GvTreeItem(QStringLiteral("x"), 5, 0, true),
                   new GvTreeItem(QColor(Qt::red), 1, 0, true)});
    // The two rows are built alike except for the type word. Since the table must come out
    // unchanged, the first row may not be added before the second is found wanting.
    odd.appendRow({new GvTreeItem(QStringLiteral("钢材"), -1, 0, false), new GvTreeItem(QStringLiteral("y"), 5, 0, true),
                   new GvTreeItem(QColor(Qt::red), 1, 0, true)});
    QTest::newRow("unknown type word") << odd.toByteArray_compressed() << QString();
    GvTreeModel shift{QString()};
    shift.setColumnCount(3);
    // Three columns, so the width alone does not give it away; the first cell holds a number where
    // a material table has its type word.
    shift.appendRow({new GvTreeItem(0, 2, 0, false), new GvTreeItem(QStringLiteral("a"), 9, 0, true),
                     new GvTreeItem(QStringLiteral("b"), 9, 0, true)});
    QTest::newRow("another kind of table") << shift.toByteArray_compressed() << QString();
}

void TstMatSharing::refusedTables()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, refusal);
    ModalHook hook;
    Document doc;
    Editor e(&doc.mats);
    e.click("pushButton_elas");
    // Adding the material is an edit too. The flag is lowered here so that the check at the end
    // sees only what the refused reply did.
    e.work()->modified = false;
    const QByteArray before = e.work()->toByteArray();
    Owner owner(e.w);
    e.click("pushButtonListServerMat");
    GvSocketData titles = answer(owner.sent.last());
    titles.addVariant(QStringList{"a@@1@@x@@y@@1.2.3.4@@t.mtf"});
    e.w->slot_dataRecieved(&titles);
    e.get<QTreeView>("treeView_2")->setCurrentIndex(e.get<QTreeView>("treeView_2")->model()->index(0, 0));
    e.click("pushButtonDownloadMat");
    GvSocketData table = answer(owner.sent.last());
    // Also done when the server reports a failure: that reply then carries an empty array besides
    // its code and reason.
    table.addArray(bytes);
    if (!refusal.isEmpty()) {
        table.setCode(-1);
        table.setMsg(refusal);
    }
    e.w->slot_dataRecieved(&table);
    QCOMPARE(e.work()->toByteArray(), before);
    QVERIFY(!e.work()->modified);
    // Comparing the whole list also proves that there was just one box, not one for the failure
    // and another for the empty bytes.
    QCOMPARE(ModalHook::titles, QStringList{"服务器回复:"});
    QCOMPARE(ModalHook::texts,
             QStringList{refusal.isEmpty() ? QStringLiteral("服务器发来的数据不是材料表,未添加") : refusal});
}

void TstMatSharing::replyDuringTheSend()
{
    // A connection may read the answer while it still writes the request.
    Document doc;
    Editor e(&doc.mats);
    GvMatMainWindow* w = e.w;
    // The slot is entered again while the click is still inside its emit. The number 41 is given
    // out only here, so the editor has had no chance to note it after the send; it must already be
    // waiting and find the number in its own message.
    QObject::connect(w, &GvMatMainWindow::sig_sendData, w, [w](GvSocketData* m) {
        m->setDataId(41);
        GvSocketData reply = answer(*m);
        reply.addVariant(QStringList{"a@@1@@x@@y@@1.2.3.4@@t.mtf"});
        w->slot_dataRecieved(&reply);
        w->slot_dataRecieved(&reply);   // a second copy is not taken
    });
    e.click("pushButtonListServerMat");
    QCOMPARE(e.get<QTreeView>("treeView_2")->model()->rowCount(), 1);
    // An empty list would clear the view if it were taken, as in titleReplyFillsTheList(). The row
    // that stays proves that the wait ended with the first reply.
    GvSocketData late;
    late.setCommand(GvSocketCommand::MatAskTitle);
    late.setDataId(41);
    late.addVariant(QStringList());
    e.w->slot_dataRecieved(&late);
    QCOMPARE(e.get<QTreeView>("treeView_2")->model()->rowCount(), 1);
}

void TstMatSharing::withoutOwnerNothingTravels()
{
    ModalHook hook;
    Document doc;
    Editor e(&doc.mats);
    e.click("pushButtonListServerMat");   // nobody numbers or sends it
    // No number is set, so the reply looks just like the answer to a request that was not numbered
    // either. It must still not match.
    GvSocketData reply;
    reply.setCommand(GvSocketCommand::MatAskTitle);
    reply.addVariant(QStringList{"a@@1@@x@@y@@1.2.3.4@@t.mtf"});
    e.w->slot_dataRecieved(&reply);
    // 1 is what Owner would have given the first request, so a reply with a likely number is tried
    // as well.
    reply.setDataId(1);
    e.w->slot_dataRecieved(&reply);
    QCOMPARE(e.get<QTreeView>("treeView_2")->model()->rowCount(), 0);
    // Nothing is compared afterwards: the test is that a null message is survived.
    e.w->slot_dataRecieved(nullptr);
}

void TstMatSharing::uploadReplyShown()
{
    ModalHook hook;
    Document doc;
    doc.mats.AddMat(0, QStringLiteral("a"));
    Editor e(&doc.mats);
    Owner owner(e.w);
    ModalHook::onDialog = UploadAnswer{};
    e.trigger("action_matToServer");
    GvSocketData thanks = answer(owner.sent.last());
    // The reply has a text and no table; the text is what the box must show.
    thanks.setMsg(QStringLiteral("上传成功,多谢分享！"));
    e.w->slot_dataRecieved(&thanks);
    QCOMPARE(ModalHook::titles, QStringList{"服务器回复:"});
    QCOMPARE(ModalHook::texts, QStringList{"上传成功,多谢分享！"});
    QCOMPARE(e.work()->count(), 1);
}

void TstMatSharing::throughTheServer()
{
    ModalHook hook;
    MatServerProcess server;
    QVERIFY(server.running());
    GvSetting::set1(QStringLiteral("serverIpPort"), 0, QStringLiteral("s5"), 2);   // this computer
    // The port is known only once the server runs. Both settings are written ahead of
    // connectServer(), which is given no address or port of its own.
    GvSetting::set1(QStringLiteral("serverIpPort"), 0, QStringLiteral("s4"), server.port());

    // The owner's side: one client connection, as the main window wires it.
    GvTcpSocket socket;
    QVERIFY(socket.connectServer());
    // Both editors are wired to the same socket, so each sees the replies meant for the other and
    // has to tell its own by the number. The lambda holds the socket by reference, which works
    // because the socket is declared before the editors and so outlives them.
    auto wire = [&socket](GvMatMainWindow* w) {
        QObject::connect(w, &GvMatMainWindow::sig_sendData, w, [&socket](GvSocketData* m) { socket.sendData(*m); });
        QObject::connect(&socket, &GvTcpSocket::sig_dataRecieved, w, &GvMatMainWindow::slot_dataRecieved);
    };

    // 1. Upload an elastic and a Duncan-Chang material.
    Document mine;
    mine.mats.AddMat(0, QStringLiteral("砂"));
    mine.mats.AddMat(1, QStringLiteral("粘土"));
    // Differs from the starting value of 800, so finding 650 again at the far end proves that the
    // edited value travelled.
    mine.mats.at(1)->SetValue(QStringLiteral("Kb"), 650.0);
    Editor up(&mine.mats);
    wire(up.w);
    ModalHook::onDialog = UploadAnswer{QStringLiteral("堤防"), true, true, true, true, QStringLiteral("Li")};
    up.trigger("action_matToServer");
    // The reply comes in through the event loop, which QTRY_COMPARE keeps running until the box
    // has appeared or the time is up.
    QTRY_COMPARE(ModalHook::texts, QStringList{"上传成功,多谢分享！"});
    QCOMPARE(server.titles().size(), 1);
    const QString title = server.titles().first();
    // Only the beginning is compared, since the date behind the address depends on when the test
    // runs.
    QVERIFY2(title.startsWith(QStringLiteral("堤防@@2@@渗流,稳定,应力,邓肯张@@Li@@127.0.0.1@@")), qPrintable(title));
    // The title serves as the file name in the server's folder, which is why a download can ask
    // for a table by its title.
    QVERIFY(QFileInfo::exists(QDir(server.folder()).filePath(title)));

    // 2. Another editor lists the library and appends the table.
    Document theirs;
    theirs.mats.AddMat(0, QStringLiteral("own"));
    Editor down(&theirs.mats);
    wire(down.w);
    down.trigger("actionDownloadmat");
    down.get<QLineEdit>("lineEditKeyWord")->setText(QStringLiteral("堤防"));
    down.click("pushButtonListServerMat");
    auto* list = down.get<QTreeView>("treeView_2");
    QTRY_COMPARE(list->model()->rowCount(), 1);
    QCOMPARE(list->model()->index(0, 3).data().toString(), QStringLiteral("Li"));
    QCOMPARE(list->model()->index(0, 4).data().toString(), QStringLiteral("127.0.0.1"));
    list->setCurrentIndex(list->model()->index(0, 0));
    down.click("pushButtonDownloadMat");
    // One material of its own and two from the server. As the working table starts with one, this
    // also waits for the reply.
    QTRY_COMPARE(down.work()->count(), 3);
    QCOMPARE(QStringList(down.work()->getMatNames()), (QStringList{"own", "砂", "粘土"}));
    // Set as a number, it comes back as a number; the untouched value in downloadedTableAppended()
    // comes back as text.
    QCOMPARE(down.work()->at(2)->GetValue(QStringLiteral("Kb")), QVariant(650.0));
    QCOMPARE(down.work()->at(2)->GetMatType(), 1);
    // The uploader's editor saw the search and download answers go by
    // without taking them.
    QCOMPARE(up.work()->count(), 2);
    QCOMPARE(up.get<QTreeView>("treeView_2")->model()->rowCount(), 0);

    // 3. Saved into the second document.
    down.trigger("action_save");
    // Until the save the second document held only "own"; now it has the downloaded materials too.
    QCOMPARE(theirs.mats.count(), 3);
    socket.goodBye();
}

GV_TEST_CLASS(TstMatSharing)
#include "tst_matsharing.moc"
