#pragma once
// The message sink: lines that any code appends to the program's message
// pane, a plain modal message box, and three dump forms for bytes.
//
// This library holds the lines and the box text only. The widget layer
// (library GvGlobalWidgets) defines the members that take widgets (set,
// setBoxHook, execModal, ob, lable) and, once loaded, installs the sink
// that writes to the registered pane and shows real boxes. A program
// without it may install its own sink; with none, lines and box texts go
// to stderr.
#include "gvglobal_export.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <concepts>

class QDialog;
class QLabel;
class QPlainTextEdit;

class GVGLOBAL_EXPORT GvMsg
{
public:
    // Where lines and box texts go. setSink returns the sink it replaces;
    // an empty sink sends both to stderr.
    struct Sink {
        void (*line)(const QString& text) = nullptr;   // one line
        // A modal box; an empty title: none of its own. Null: the text as a line.
        void (*box)(const QString& title, const QString& text) = nullptr;
    };
    static Sink setSink(Sink sink);
    // For a run without a user (a walk-through, a mode for scripts): box
    // texts go to stderr after their title, so that nothing waits for a
    // click; lines keep going where they went.
    static void boxesToStderr();

    // A modal box with the text, no parent, no title of its own, button OK
    // (through the widget layer; without it the text goes out as a line).
    static void mbox(const QString& text);
    // The same box under a title of its own.
    static void mbox(const QString& title, const QString& text);

    // --- Widget layer: defined in GvGlobalWidgets, link it to use these.

    // The registered pane and the label beside it; not owned. A pane that
    // is destroyed while registered reads as no pane.
    static QPointer<QPlainTextEdit> ob;
    static QPointer<QLabel> lable;

    // Registers the pair, replacing an earlier one; null unregisters.
    static void set(QPlainTextEdit* edit, QLabel* label);

    // Every modal dialog of the programs runs through execModal; a hook,
    // when set, runs in place of QDialog::exec (tests answer dialogs there
    // instead of blocking). setBoxHook returns the hook it replaces; null
    // restores exec.
    using BoxHook = int (*)(QDialog* dialog);
    static BoxHook setBoxHook(BoxHook hook);
    static int execModal(QDialog* dialog);

    // --- Lines.

    // 20 dashes when `dashes` is true, else an empty line.
    static void line(bool dashes);

    // One line of the values' texts joined by ", "; with `separator` true a
    // line of 20 dashes comes first. The flag must be a real bool, so that
    // msg(text, count) shows both values instead of taking count as a flag.
    static void msg(const QVariant& a) { put({a}, false); }
    static void msg(const QVariant& a, std::same_as<bool> auto separator) { put({a}, separator); }
    static void msg(const QVariant& a, const QVariant& b) { put({a, b}, false); }
    static void msg(const QVariant& a, const QVariant& b, std::same_as<bool> auto separator)
    {
        put({a, b}, separator);
    }
    static void msg(const QVariant& a, const QVariant& b, const QVariant& c) { put({a, b, c}, false); }
    static void msg(const QVariant& a, const QVariant& b, const QVariant& c,
                    std::same_as<bool> auto separator)
    {
        put({a, b, c}, separator);
    }
    static void msg(const QVariant& a, const QVariant& b, const QVariant& c, const QVariant& d)
    {
        put({a, b, c, d}, false);
    }
    static void msg(const QVariant& a, const QVariant& b, const QVariant& c, const QVariant& d,
                    std::same_as<bool> auto separator)
    {
        put({a, b, c, d}, separator);
    }
    static void msg(const QVariant& a, const QVariant& b, const QVariant& c, const QVariant& d,
                    const QVariant& e)
    {
        put({a, b, c, d, e}, false);
    }
    static void msg(const QVariant& a, const QVariant& b, const QVariant& c, const QVariant& d,
                    const QVariant& e, std::same_as<bool> auto separator)
    {
        put({a, b, c, d, e}, separator);
    }

    // The title (UTF-8, as the code's literals) on one line, then every byte as a signed decimal
    // followed by ",".
    static void msg(char* title, const QByteArray& bytes);
    // ">>", the title, then n bytes in lower-case hex, no separators.
    static void msg(const QString& title, const unsigned char* bytes, int n);
    // ">>", then the first n bytes as (signed value + 128) in hex, each
    // followed by ",".
    static void msg(const QByteArray& bytes, int n);

private:
    static void put(const QList<QVariant>& values, bool separator);
    static void append(const QString& text);
};
