/*
 * Passes message lines and box texts to the installed sink, or to stderr where the sink has no
 * function for them. The msg dump forms and put build a text and hand it to append, the single way
 * out for lines. A box without a box function goes the same way, as a line without its title.
 */
#include "gvmsg.h"

#include <cstdio>

namespace {
GvMsg::Sink sink;   // empty until a sink is installed
const QString dashes(20, QLatin1Char('-'));

void toStderr(const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fputc('\n', stderr);
}

void boxToStderr(const QString& title, const QString& text)
{
    toStderr(title.isEmpty() ? text : title + QStringLiteral(": ") + text);
}
} // namespace

GvMsg::Sink GvMsg::setSink(Sink newSink)
{
    // Handed back so that a caller can restore it later.
    const Sink old = sink;
    sink = newSink;
    return old;
}

void GvMsg::boxesToStderr()
{
    // Only the box function changes; the line function stays as installed.
    sink.box = &boxToStderr;
}

void GvMsg::mbox(const QString& text)
{
    mbox(QString(), text);
}

void GvMsg::mbox(const QString& title, const QString& text)
{
    if (sink.box)
        sink.box(title, text);
    else
        append(text);
}

void GvMsg::append(const QString& text)
{
    if (sink.line)
        sink.line(text);
    else
        toStderr(text);
}

void GvMsg::line(bool withDashes)
{
    append(withDashes ? dashes : QString());
}

void GvMsg::put(const QList<QVariant>& values, bool separator)
{
    if (separator)
        append(dashes);
    QStringList texts;
    for (const QVariant& v : values)
        texts << v.toString();
    append(texts.join(QStringLiteral(", ")));
}

void GvMsg::msg(char* title, const QByteArray& bytes)
{
    append(QString::fromUtf8(title)); // a title from the code: UTF-8 like its literals
    QString numbers;
    // The cast makes the result the same whether plain char is signed or not: byte 0xFF gives
    // "-1,".
    for (char b : bytes)
        numbers += QString::number(static_cast<signed char>(b)) + ',';
    append(numbers);
}

void GvMsg::msg(const QString& title, const unsigned char* bytes, int n)
{
    QString text = QStringLiteral(">>") + title;
    // A null pointer prints just the title. Bytes below 16 take one digit, so 0x0A gives "a".
    for (int i = 0; bytes && i < n; ++i)
        text += QString::number(bytes[i], 16);
    append(text);
}

void GvMsg::msg(const QByteArray& bytes, int n)
{
    QString text = QStringLiteral(">>");
    // Keeps n within the array: -1 gives 0, and 10 with four bytes gives 4.
    const int count = qMin(qMax(n, 0), int(bytes.size()));
    // Byte 0x00 gives "80," and byte 0xFF, read as -1, gives "7f,".
    for (int i = 0; i < count; ++i)
        text += QString::number(static_cast<signed char>(bytes[i]) + 128, 16) + ',';
    append(text);
}
