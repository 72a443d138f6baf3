// The command and message window driven by keys: prompt keeping, commands
// sent by Return and Space, keys passed on to the view, and the log.
#include "commanddockwidget.h"
#include "gvtestregistry.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Keys that reach sig_commandlinekeyPress, recorded while the event lives.
struct KeyLog {
    QList<QPair<int, Qt::KeyboardModifiers>> keys;
    QStringList lineAtEmit;
};

// Members are initialised in the order they are declared, so the window has to come first: the
// line edit is looked up in it and the spy attaches to it.
struct Fixture {
    CommandDockWidget window{nullptr};
    QLineEdit* line = window.findChild<QLineEdit*>("lineEdit");
    QSignalSpy sent{&window, &CommandDockWidget::commandSent};
    KeyLog log;

    Fixture()
    {
        // The key and modifiers are copied inside the handler because the event pointer is of no
        // use once the key press has been dealt with.
        QObject::connect(&window, &CommandDockWidget::sig_commandlinekeyPress, &window,
                         [this](QKeyEvent* e) {
                             log.keys << qMakePair(e->key(), e->modifiers());
                             log.lineAtEmit << line->text();
                         });
    }
    // Gives the first argument of each commandSent signal, in the order sent, so a test can
    // compare whole sequences at once.
    QStringList commands() const
    {
        QStringList out;
        for (const QList<QVariant>& args : sent)
            out << args.at(0).toString();
        return out;
    }
};

} // namespace

// Each test function, and each data row, gets a new Fixture, so typed text and recorded keys do
// not carry over. Keys go straight to the line edit and the window is never shown.
class TstCommandWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void construction()
    {
        Fixture f;
        QVERIFY(f.line);
        QCOMPARE(f.line->text(), QString("命令:"));
        QCOMPARE(f.window.objectName(), QString("CommandMessageWindow"));
        QCOMPARE(f.window.windowTitle(), QString("Command and Message Window"));
        QCOMPARE(f.window.sizeHint(), QSize(270, 100));
        QVERIFY(f.window.messageLog());
        QVERIFY(f.line->minimumHeight() >= 25);
    }

    void returnSendsCommand()
    {
        // addText puts the blank in without a key press, so nothing ends the word there. Return
        // then removes the blank and sends "move10" as one command.
        Fixture f;
        // A line that holds blanks (passed on by the view) runs together.
        f.window.addText("move 10");
        QTest::keyClick(f.line, Qt::Key_Return);
        QCOMPARE(f.commands(), QStringList({"move10"}));
        QCOMPARE(f.line->text(), QString("命令:"));

        // Typed key by key, the space already ends the word.
        f.sent.clear();
        QTest::keyClicks(f.line, "move 10");
        QTest::keyClick(f.line, Qt::Key_Return);
        // The space sends "move" and restores the prompt, then Return sends "10". Neither key may
        // reach the view, hence the empty key log.
        QCOMPARE(f.commands(), QStringList({"move", "10"}));
        QVERIFY(f.log.keys.isEmpty());

        // Only the prompt: nothing sent, nothing changed.
        f.sent.clear();
        QTest::keyClick(f.line, Qt::Key_Return);
        QTest::keyClick(f.line, Qt::Key_Enter);
        QCOMPARE(f.sent.count(), 0);
        QCOMPARE(f.line->text(), QString("命令:"));
    }

    void spaceEndsCommand()
    {
        Fixture f;
        QTest::keyClicks(f.line, "zoom");
        QTest::keyClick(f.line, Qt::Key_Space);
        QCOMPARE(f.commands(), QStringList({"zoom"}));
        QCOMPARE(f.line->text(), QString("命令:"));
        // lineEditGV reports each Space after the line edit has taken it in. It is the window that
        // has to hold the key back when there was a command to send.
        QVERIFY(f.log.keys.isEmpty());  // a typed command is not passed on
    }

    void spaceOnEmptyLine()
    {
        Fixture f;
        QTest::keyClick(f.line, Qt::Key_Space);
        QCOMPARE(f.sent.count(), 0);
        // With no command typed, the same key goes to the view instead, exactly once.
        QCOMPARE(f.log.keys.size(), 1);
        QCOMPARE(f.log.keys.first().first, int(Qt::Key_Space));
        QCOMPARE(f.line->text(), QString("命令:"));  // the space typed is gone
    }

    void everyPromptCopyRemoved()
    {
        Fixture f;
        f.window.setPrompt("pick");
        QCOMPARE(f.line->text(), QString("pick:"));
        QTest::keyClicks(f.line, "apick:bpick:c");
        QTest::keyClick(f.line, Qt::Key_Return);
        // The line reads "pick:apick:bpick:c" before Return. Taking out each "pick:" leaves "abc";
        // removing just the leading one would send the rest of the prompt text as part of the
        // command.
        QCOMPARE(f.commands(), QStringList({"abc"}));

        // Keys the view passes on, with the default prompt.
        f.sent.clear();
        f.window.setPrompt("");
        f.window.addText("命令:x");
        // addText appends behind the prompt already shown, so the prompt stands there twice and
        // both copies have to go before "x" is sent.
        QCOMPARE(f.line->text(), QString("命令:命令:x"));
        QTest::keyClick(f.line, Qt::Key_Return);
        QCOMPARE(f.commands(), QStringList({"x"}));
    }

    void promptKept()
    {
        Fixture f;
        QTest::keyClick(f.line, Qt::Key_End);
        QTest::keyClick(f.line, Qt::Key_Backspace);
        // Backspace right after the prompt would eat its colon; the window has to put the full
        // prompt back.
        QCOMPARE(f.line->text(), QString("命令:"));

        QTest::keyClick(f.line, Qt::Key_Home);
        // The prompt is three characters long, so position 3 is the first place behind it. Home
        // stops there, and the letters typed next land after the prompt, not in front of it.
        QCOMPARE(f.line->cursorPosition(), 3);
        QTest::keyClicks(f.line, "ab");
        QCOMPARE(f.line->text(), QString("命令:ab"));
        QTest::keyClick(f.line, Qt::Key_Backspace);
        QCOMPARE(f.line->text(), QString("命令:a"));
    }

    // White space at both ends, tabs included, is dropped and a colon is added. Text with nothing
    // left after that brings back the default prompt.
    void setPrompt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << QString("输入第2点") << QString("输入第2点:");
        QTest::newRow("blanks around") << QString("  选择对象 \t") << QString("选择对象:");
        QTest::newRow("empty") << QString() << QString("命令:");
        QTest::newRow("blank") << QString("   ") << QString("命令:");
    }
    void setPrompt()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        Fixture f;
        QTest::keyClicks(f.line, "typed");
        f.window.setPrompt(text);
        QCOMPARE(f.line->text(), shown);  // what was typed is dropped
    }

    // Keys and modifiers are stored as int and cast back in the test. Space is not in the table
    // because its forwarding depends on the line's content, which the two space tests cover.
    void forwardedKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("forwarded");
        QTest::newRow("F2") << int(Qt::Key_F2) << 0 << true;
        QTest::newRow("F3") << int(Qt::Key_F3) << 0 << true;
        QTest::newRow("F8") << int(Qt::Key_F8) << 0 << true;
        QTest::newRow("F9") << int(Qt::Key_F9) << 0 << true;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << true;
        // lineEditGV compares the modifiers for equality with Control, so adding Shift in the next
        // row is enough to stop the key.
        QTest::newRow("Ctrl+S") << int(Qt::Key_S) << int(Qt::ControlModifier) << true;
        QTest::newRow("Ctrl+Shift+S")
            << int(Qt::Key_S) << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
        QTest::newRow("S") << int(Qt::Key_S) << 0 << false;
        QTest::newRow("F4") << int(Qt::Key_F4) << 0 << false;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << false;
        QTest::newRow("Left") << int(Qt::Key_Left) << 0 << false;
        QTest::newRow("Return") << int(Qt::Key_Return) << 0 << false;
    }
    void forwardedKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, forwarded);
        Fixture f;
        QTest::keyClick(f.line, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Exactly one record is expected, so a key reported twice would fail as well.
        QCOMPARE(f.log.keys.size(), forwarded ? 1 : 0);
        if (forwarded) {
            QCOMPARE(f.log.keys.first().first, key);
            QCOMPARE(int(f.log.keys.first().second), modifiers);
        }
    }

    void log()
    {
        Fixture f;
        f.window.appendLine("第一行");
        f.window.appendLine("Fs");
        f.window.appendInline("1.25");
        f.window.appendInline("ok");
        // appendInline continues the last line after one blank: "Fs" becomes "Fs 1.25", then "Fs
        // 1.25 ok". The first line is untouched.
        QCOMPARE(f.window.messageLog()->toPlainText(), QString("第一行\nFs 1.25 ok"));
        // A full line after inline pieces must start on a new line and not continue the one they
        // extended.
        f.window.appendLine("next");
        QCOMPARE(f.window.messageLog()->toPlainText(), QString("第一行\nFs 1.25 ok\nnext"));
    }
};

GV_TEST_CLASS(TstCommandWindow)
#include "tst_commandwindow.moc"
