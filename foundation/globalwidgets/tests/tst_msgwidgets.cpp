// The widget side of the message sink: loading the layer sends lines to the
// registered pane and boxes through the modal runner and its hook.
#include "gvmsg.h"
#include "gvtestregistry.h"

#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QtTest>

class TstMsgWidgets : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void paneLines();
    void noPane();
    void boxGoesThroughHook();
    void execModal();

private:
    QStringList lines() const { return edit->toPlainText().split('\n'); }
    QPlainTextEdit* edit = nullptr;
    QLabel* label = nullptr;
};

namespace {
// What the hook saw of each box: text, and whether it was plain (no
// parent, no title of its own, the OK button alone).
QStringList shownTexts;
QList<bool> shownPlain;
int recordBox(QDialog* dialog)
{
    auto* box = qobject_cast<QMessageBox*>(dialog);
    shownTexts << (box ? box->text() : QString());
    shownPlain << (box && !box->parent() && box->windowTitle().isEmpty()
                   && box->standardButtons() == QMessageBox::Ok);
    return QMessageBox::Ok;
}

int acceptAll(QDialog*)
{
    return QDialog::Accepted;
}
} // namespace

void TstMsgWidgets::init()
{
    edit = new QPlainTextEdit;
    label = new QLabel;
    GvMsg::set(edit, label);
}

void TstMsgWidgets::cleanup()
{
    GvMsg::set(nullptr, nullptr);
    delete edit;
    delete label;
    edit = nullptr;
    label = nullptr;
}

void TstMsgWidgets::paneLines()
{
    const QString dashes(20, '-');
    GvMsg::msg("x", true);
    GvMsg::msg(QString::fromUtf8("节点数"), 12);
    GvMsg::line(false);
    GvMsg::msg(QByteArray("\x00\xff", 2), 2);
    QCOMPARE(lines(), QStringList({dashes, "x", QString::fromUtf8("节点数, 12"), "", ">>80,7f,"}));
    QVERIFY(label->text().isEmpty());   // nothing writes to the label
}

void TstMsgWidgets::noPane()
{
    GvMsg::set(nullptr, nullptr);
    GvMsg::msg("lost", true);
    GvMsg::line(true);
    GvMsg::msg(QByteArray("a"), 1);
    QVERIFY(edit->toPlainText().isEmpty());

    // A pane destroyed while registered is no longer written to.
    auto* gone = new QPlainTextEdit;
    GvMsg::set(gone, nullptr);
    delete gone;
    GvMsg::msg("after", true);
    GvMsg::line(false);
    QVERIFY(GvMsg::ob.isNull());
}

void TstMsgWidgets::boxGoesThroughHook()
{
    shownTexts.clear();
    shownPlain.clear();
    GvMsg::BoxHook old = GvMsg::setBoxHook(&recordBox);
    GvMsg::set(nullptr, nullptr); // the box does not need the pane
    GvMsg::mbox(QString::fromUtf8("尚未划分网格，不能定义接触面;"));
    GvMsg::setBoxHook(old);
    QCOMPARE(shownPlain, QList<bool>{true});
    QCOMPARE(shownTexts, QStringList{QString::fromUtf8("尚未划分网格，不能定义接触面;")});
    QVERIFY(edit->toPlainText().isEmpty());   // a box is not a line
}

void TstMsgWidgets::execModal()
{
    QCOMPARE(GvMsg::execModal(nullptr), int(QDialog::Rejected));
    GvMsg::BoxHook old = GvMsg::setBoxHook(&acceptAll);
    QDialog dialog;
    QCOMPARE(GvMsg::execModal(&dialog), int(QDialog::Accepted));
    QVERIFY(GvMsg::setBoxHook(old) == &acceptAll);   // setBoxHook hands back the hook it replaces
}

GV_TEST_CLASS(TstMsgWidgets)

#include "tst_msgwidgets.moc"
