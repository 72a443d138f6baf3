// The about box and the value input dialog, run through the modal hook.
#include "dialogabout.h"
#include "gvdialogdoubleinput.h"
#include "gvglobal.h"
#include "gvmsg.h"
#include "gvtestregistry.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

// Runs the dialog for real and ends it by a click on the named button, or
// by closing it when the name is empty.
QString endBy;
// Passed to setBoxHook by Hook, so a test reaches it through GvMsg::execModal. The shared `endBy`
// has to be set before that call, and the return value is the dialog's own result code.
int runAndEnd(QDialog* dialog)
{
    // Queued before exec(), which blocks until the dialog ends; the zero timer fires once the
    // dialog's event loop runs. `endBy` must be empty or name a button the dialog has, otherwise
    // nothing ends the loop.
    QTimer::singleShot(0, dialog, [dialog] {
        if (endBy.isEmpty())
            dialog->close();
        else if (auto* button = dialog->findChild<QPushButton*>(endBy))
            QTest::mouseClick(button, Qt::LeftButton);
    });
    return dialog->exec();
}

// Copies the global texts when built and writes them back when destroyed. A failed QCOMPARE
// returns early from the test, and the destructor still restores them for the tests that follow.
struct Identity {
    QString name = GvGlobal::AppName, version = GvGlobal::AppVersion, features = GvGlobal::AppFeatures;
    ~Identity()
    {
        GvGlobal::AppName = name;
        GvGlobal::AppVersion = version;
        GvGlobal::AppFeatures = features;
    }
};

// Holds the hook that was installed before and puts it back at scope exit, again also after an
// early return.
struct Hook {
    GvMsg::BoxHook old = GvMsg::setBoxHook(runAndEnd);
    ~Hook() { GvMsg::setBoxHook(old); }
};

// Brings both sides of a comparison to one size and pixel format, so that a difference can only
// come from the picture.
QImage argb(const QIcon& icon, int size)
{
    return icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TstDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aboutBox()
    {
        // Has to come before the assignments below, since it saves the values it finds at this
        // point.
        Identity keep;
        GvGlobal::AppName = "Terravex";
        GvGlobal::AppVersion = "7.7";
        GvGlobal::AppFeatures = "渗流.稳定.应力变形.Biot固结分析";
        DialogAbout about;
        // Name and version are joined without a separator: "Terravex" and "7.7" give
        // "Terravex7.7".
        QCOMPARE(about.windowTitle(), QString("About Terravex7.7"));
        QCOMPARE(about.findChild<QLabel*>("label")->text(), GvGlobal::AppFeatures);
        QCOMPARE(about.findChild<QLabel*>("label")->font().pointSize(), 12);
        QVERIFY(about.findChild<QLabel*>("label_2")->wordWrap());
        for (const char* name : {"label_2", "label_3", "label_4"})
            QVERIFY2(!about.findChild<QLabel*>(name)->text().isEmpty(), name);
        QCOMPARE(about.findChild<QPushButton*>("pushButton")->text(), QString("确定(&O)"));
        QCOMPARE(about.size(), QSize(485, 198));
        // Minimum and maximum equal to the size mean that the user cannot resize the box.
        QCOMPARE(about.minimumSize(), QSize(485, 198));
        QCOMPARE(about.maximumSize(), QSize(485, 198));

        // No features: an empty line, the same size.
        GvGlobal::AppFeatures.clear();
        // A second dialog is needed because the label is expected to follow the global text at
        // construction.
        DialogAbout bare(nullptr);
        QVERIFY(bare.findChild<QLabel*>("label")->text().isEmpty());
        QCOMPARE(bare.size(), QSize(485, 198));
    }

    void aboutBoxCloses_data()
    {
        QTest::addColumn<QString>("by");
        QTest::newRow("button") << QString("pushButton");
        QTest::newRow("close control") << QString();
    }
    void aboutBoxCloses()
    {
        QFETCH(QString, by);
        Hook hook;
        endBy = by;
        DialogAbout about;
        // 0 is QDialog::Rejected: the button ends the box with the same result as closing it.
        QCOMPARE(GvMsg::execModal(&about), 0);
        QVERIFY(!about.isVisible());
    }

    void valueInput()
    {
        GvDialogDoubleInput input;
        QCOMPARE(input.objectName(), QString("GvDialogDoubleInput"));
        QCOMPARE(input.windowTitle(), QString("Dialog"));
        // Frameless; a top-level window without a parent, a plain child
        // widget with one.
        QVERIFY(input.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(input.windowType(), Qt::Window);
        // Declared before `inside` and so destroyed after it; in the other order the parent would
        // delete a child that lives on the stack.
        QWidget parent;
        GvDialogDoubleInput inside(&parent);
        QVERIFY(inside.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(inside.windowType(), Qt::Widget);
        auto* spin = input.findChild<QDoubleSpinBox*>("doubleSpinBox");
        QVERIFY(spin);
        QCOMPARE(spin->value(), 0.0);
        QCOMPARE(spin->minimum(), 0.0);
        QCOMPARE(spin->maximum(), 10000000.0);
        QCOMPARE(spin->singleStep(), 0.1);
        QCOMPARE(spin->decimals(), 2);

        auto* ok = input.findChild<QPushButton*>("pushButton");
        auto* cancel = input.findChild<QPushButton*>("pushButton_2");
        QVERIFY(ok && cancel);
        QVERIFY(ok->text().isEmpty() && cancel->text().isEmpty());
        QCOMPARE(ok->maximumSize(), QSize(20, 20));
        QCOMPARE(argb(ok->icon(), 16), argb(QIcon(":/png/ok.png"), 16));
        QCOMPARE(argb(cancel->icon(), 16), argb(QIcon(":/png/x.png"), 16));
        // Two null images compare equal, so the icon comparison above proves something only if the
        // picture really loaded.
        QVERIFY(!argb(ok->icon(), 16).isNull());
    }

    void valueSteps()
    {
        GvDialogDoubleInput input;
        auto* spin = input.findChild<QDoubleSpinBox*>("doubleSpinBox");
        QSignalSpy changed(&input, &GvDialogDoubleInput::valueChanged);

        // Each arrow step moves 0.1 and reports once.
        QTest::keyClick(spin, Qt::Key_Up);
        QTest::keyClick(spin, Qt::Key_Up);
        QTest::keyClick(spin, Qt::Key_Up);
        QCOMPARE(changed.count(), 3);
        // QCOMPARE compares doubles with a tolerance, so repeated steps of 0.1 may be checked
        // against 0.3.
        QCOMPARE(changed.at(0).at(0).toDouble(), 0.1);
        QCOMPARE(changed.at(1).at(0).toDouble(), 0.2);
        QCOMPARE(changed.at(2).at(0).toDouble(), 0.3);

        // Not below 0: stepping down from 0 changes nothing.
        spin->setValue(0);
        // Going back from 0.3 to 0 is itself a change and is reported, so the spy is emptied
        // before the step under test.
        changed.clear();
        QTest::keyClick(spin, Qt::Key_Down);
        QCOMPARE(spin->value(), 0.0);
        QCOMPARE(changed.count(), 0);

        // Not above 10000000.
        spin->setValue(2e7);
        QCOMPARE(spin->value(), 10000000.0);
        // The one report is the jump from 0 to the clamped 10000000; 20000000 itself is not sent.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toDouble(), 10000000.0);
    }

    void valueInputButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        // The cast matches the int column; streaming the enum itself would be a type mismatch in
        // the data table.
        QTest::newRow("accept") << QString("pushButton") << int(QDialog::Accepted);
        QTest::newRow("cancel") << QString("pushButton_2") << int(QDialog::Rejected);
    }
    void valueInputButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, result);
        Hook hook;
        endBy = button;
        GvDialogDoubleInput input;
        QCOMPARE(GvMsg::execModal(&input), result);
    }
};

GV_TEST_CLASS(TstDialogs)
#include "tst_dialogs.moc"
