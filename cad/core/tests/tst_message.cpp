// The editor's message object and the number input dialog.
#include "gvcad2dbase.h"
#include "gvdoubleinputdialog.h"
#include "gvdoublespinbox.h"
#include "gvmessage1.h"
#include "gvmsg.h"
#include "gvtestregistry.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// Checks a message object that gathers streamed values into one text and sends it through the
// view's sig_msg when destroyed, and a modal dialog that edits one double. The message tests
// control the moment of sending by ending a scope or a statement, then read a signal spy. The
// dialog tests install answer() as the hook for GvMsg::execModal(); it plays the typing, key and
// button found in static fields, which are set before opening and reset by cleanup().
class TstMessage : public QObject
{
    Q_OBJECT
private slots:
    void insertion_data();
    void insertion();
    void infoLine();
    void sentOnceAtDestruction();
    void copiesSendTheirOwnText();
    void noViewSendsNothing();
};

void TstMessage::insertion_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    // Every inserted value is followed by one space, so the expected texts end in a blank.
    QTest::newRow("int") << QVariant(3) << "3 ";
    QTest::newRow("negative int") << QVariant(-12) << "-12 ";
    QTest::newRow("double, fixed") << QVariant(1.5) << "1.5 ";
    // Doubles keep six significant digits and change to exponent form when very small or large:
    // 1234567 becomes 1.23457e+06.
    QTest::newRow("double, 6 digits") << QVariant(3.14159265) << "3.14159 ";
    QTest::newRow("double, small") << QVariant(1.5e-7) << "1.5e-07 ";
    QTest::newRow("double, large") << QVariant(1234567.0) << "1.23457e+06 ";
    QTest::newRow("float") << QVariant(0.1f) << "0.1 ";
    QTest::newRow("string") << QVariant(QString("a b")) << "a b ";
    // An empty string still adds its separator, whereas an empty list has no elements and adds
    // none. The list row still expects one signal, with an empty text.
    QTest::newRow("empty string") << QVariant(QString()) << " ";
    QTest::newRow("point, y negated") << QVariant(QPointF(1.5, -2)) << "(1.5,2) ";
    // Negating a y of 0.0 gives -0.0, which would print as "-0"; the expected text has a plain 0.
    QTest::newRow("point on the x axis") << QVariant(QPointF(3, 0)) << "(3,0) ";
    QTest::newRow("integer point") << QVariant(QPoint(4, 5)) << "(4,-5) ";
    QTest::newRow("list") << QVariant(QStringList{"a", "bc"}) << "a bc ";
    QTest::newRow("empty list adds nothing") << QVariant(QStringList()) << "";
}

void TstMessage::insertion()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    GvCAD2dBase view;
    QSignalSpy spy(&view, &GvCAD2dBase::sig_msg);
    {
        GvMessage1 m(0, &view);
        // The overload of operator<< is chosen at compile time, so the variant has to be unpacked
        // to its real type first.
        switch (value.typeId()) {
        case QMetaType::Int: m << value.toInt(); break;
        case QMetaType::Double: m << value.toDouble(); break;
        case QMetaType::Float: m << value.toFloat(); break;
        case QMetaType::QString: m << value.toString(); break;
        case QMetaType::QPointF: m << value.toPointF(); break;
        case QMetaType::QPoint: m << value.toPoint(); break;
        case QMetaType::QStringList: {
            QList<QString> list = value.toStringList();
            m << list;
            break;
        }
        default: QFAIL("no operator for the row's type");
        }
    }
    // Read after the block, because the message is sent by its destructor.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 0);
    QCOMPARE(spy.at(0).at(1).toString(), text);
}

// One statement on the view's info() delivers one prompt.
void TstMessage::infoLine()
{
    GvCAD2dBase view;
    QSignalSpy spy(&view, &GvCAD2dBase::sig_msg);
    // The temporary dies at the end of the statement and sends then, so the next statement starts
    // with an empty text.
    view.info() << "a" << 3;
    view.info() << QPointF(1.5, -2) << 3;
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toInt(), 1);
    QCOMPARE(spy.at(0).at(1).toString(), QString("a 3 "));
    QCOMPARE(spy.at(1).at(0).toInt(), 1);
    QCOMPARE(spy.at(1).at(1).toString(), QString("(1.5,2) 3 "));
}

void TstMessage::sentOnceAtDestruction()
{
    GvCAD2dBase view;
    QSignalSpy spy(&view, &GvCAD2dBase::sig_msg);
    {
        // A named message lives on over several statements; both insertions end up in the single
        // text sent when the block closes.
        GvMessage1 m = view.info();
        m << "x";
        m << 2;
        QCOMPARE(spy.count(), 0);
    }
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(1).toString(), QString("x 2 "));
}

void TstMessage::copiesSendTheirOwnText()
{
    GvCAD2dBase view;
    QSignalSpy spy(&view, &GvCAD2dBase::sig_msg);
    {
        GvMessage1 a(0, &view);
        a << "x";
        {
            // The copy starts with "x " and the same view, then grows alone: it sends "x y " at
            // its brace while a still holds "x ".
            GvMessage1 b = a;
            b << "y";
        }
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(1).toString(), QString("x y "));
        // Without a view, "lost" could not be sent; after the assignment c sends the text of a
        // instead. Locals die in reverse order, so signal 1 comes from c and signal 2 from a,
        // three in all with the one from b.
        GvMessage1 c(1, nullptr);
        c << "lost";
        c = a;   // takes kind, text and view of a
    }
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.at(1).at(1).toString(), QString("x "));
    QCOMPARE(spy.at(2).at(0).toInt(), 0);
    QCOMPARE(spy.at(2).at(1).toString(), QString("x "));
}

void TstMessage::noViewSendsNothing()
{
    // The real check is the destructor at the closing brace, which has to cope with a null view.
    GvMessage1 m(1, nullptr);
    m << "nobody listens";
}   // must not crash

// ---------------------------------------------------------------------------

// Answers the dialog in place of exec: the steps are set by each test.
class TstDoubleInput : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void typedAndKeyed_data();
    void typedAndKeyed();
    void buttons_data();
    void buttons();
    void clampedToRange();
    void form();
    void valueChangedForwarded();

public:
    // The three steps are static so that answer(), a free function given only the dialog, can read
    // them. An empty string or a key of 0 skips that step.
    static QString typed;
    static int key;
    static QString button;
};

QString TstDoubleInput::typed;
int TstDoubleInput::key = 0;
QString TstDoubleInput::button;

namespace {

// Plays the steps in the order text, key, button. A missing widget gives -1, which is neither
// Rejected (0) nor Accepted (1), so the result check in typedAndKeyed() notices it; edit() would
// merely return the old value.
int answer(QDialog* dialog)
{
    auto* spin = dialog->findChild<GvDoubleSpinBox*>("doubleSpinBox");
    if (!spin)
        return -1;
    if (!TstDoubleInput::typed.isEmpty()) {
        // Selecting first makes the typed text replace the number already shown instead of being
        // inserted into it.
        spin->selectAll();
        QTest::keyClicks(spin, TstDoubleInput::typed);
    }
    if (TstDoubleInput::key)
        QTest::keyClick(spin, Qt::Key(TstDoubleInput::key));
    if (!TstDoubleInput::button.isEmpty()) {
        auto* button = dialog->findChild<QPushButton*>(TstDoubleInput::button);
        if (!button)
            return -1;
        button->click();
    }
    // Stays 0 if no step closed the dialog, the same number as a rejection.
    return dialog->result();
}

// The caller's side: open with the old value, take the new one on OK.
double edit(double old)
{
    GvDoubleInputDialog dialog;
    dialog.setValue(old);
    if (GvMsg::execModal(&dialog) == QDialog::Accepted)
        return dialog.value();
    return old;
}

} // namespace

// Qt Test runs this after each function and data row, also after a failed one, so neither the hook
// nor the steps reach the next test.
void TstDoubleInput::cleanup()
{
    GvMsg::setBoxHook(nullptr);
    typed.clear();
    key = 0;
    button.clear();
}

void TstDoubleInput::typedAndKeyed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<int>("result");
    QTest::addColumn<double>("value");
    QTest::newRow("Return accepts") << "12.5" << int(Qt::Key_Return) << 1 << 12.5;
    QTest::newRow("Escape rejects, old value kept") << "12.5" << int(Qt::Key_Escape) << 0 << 3.0;
    // Result 0 here means still open, not rejected; the finished signal checked in typedAndKeyed()
    // tells the two apart.
    QTest::newRow("keypad Enter does not accept") << "12.5" << int(Qt::Key_Enter) << 0 << 3.0;
    QTest::newRow("other key does nothing") << "" << int(Qt::Key_Up) << 0 << 3.0;
}

void TstDoubleInput::typedAndKeyed()
{
    QFETCH(QString, text);
    QFETCH(int, keyCode);
    QFETCH(int, result);
    QFETCH(double, value);
    typed = text;
    key = keyCode;
    GvMsg::setBoxHook(answer);
    QCOMPARE(edit(3.0), value);

    // The second run repeats the same steps on a dialog the test owns, since edit() hides the
    // result code and the signals.
    GvDoubleInputDialog dialog;
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.setValue(3.0);
    QCOMPARE(GvMsg::execModal(&dialog), result);
    const bool closes = keyCode == Qt::Key_Return || keyCode == Qt::Key_Escape;
    // QDialog emits finished on accepting and on rejecting, so an empty spy means that the dialog
    // stayed open.
    QCOMPARE(!finished.isEmpty(), closes);
}

void TstDoubleInput::buttons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("value");
    QTest::newRow("ok button") << "pushButton" << 7.25;
    QTest::newRow("x button") << "pushButton_2" << 3.0;
}

void TstDoubleInput::buttons()
{
    QFETCH(QString, name);
    QFETCH(double, value);
    // Both rows type 7.25 over 3.0; only the button decides which of the two comes back. The key
    // stays 0, so none is pressed.
    typed = "7.25";
    button = name;
    GvMsg::setBoxHook(answer);
    QCOMPARE(edit(3.0), value);
}

void TstDoubleInput::clampedToRange()
{
    GvDoubleInputDialog dialog;
    dialog.setValue(1e21);
    QCOMPARE(dialog.value(), 1e20);
    dialog.setValue(-1e21);
    QCOMPARE(dialog.value(), -1e20);
    // All twelve decimals must survive; a box with fewer would round the value.
    dialog.setValue(0.123456789012);
    QCOMPARE(dialog.value(), 0.123456789012);
}

void TstDoubleInput::form()
{
    GvDoubleInputDialog dialog;
    QCOMPARE(dialog.objectName(), QString("GvDialogDoubleInput"));
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    // answer() finds the widgets by these object names, so renaming one in the form breaks the
    // other dialog tests too.
    for (const char* name : {"pushButton", "pushButton_2"}) {
        auto* b = dialog.findChild<QPushButton*>(name);
        QVERIFY(b);
        QVERIFY2(!b->icon().isNull(), name);
        QCOMPARE(b->maximumSize(), QSize(20, 20));
    }
    auto* spin = dialog.findChild<GvDoubleSpinBox*>("doubleSpinBox");
    QVERIFY(spin);
    QCOMPARE(spin->decimals(), 12);
    QCOMPARE(spin->singleStep(), 0.1);
}

void TstDoubleInput::valueChangedForwarded()
{
    GvDoubleInputDialog dialog;
    QSignalSpy spy(&dialog, &GvDoubleInputDialog::valueChanged);
    dialog.setValue(2.5);
    // One change must give exactly one forwarded signal, not a second one from a doubled
    // connection.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toDouble(), 2.5);
}

GV_TEST_CLASS(TstMessage)
GV_TEST_CLASS(TstDoubleInput)
#include "tst_message.moc"
