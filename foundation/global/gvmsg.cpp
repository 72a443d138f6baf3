#include "gvmsg.h"

#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>

QPointer<QPlainTextEdit> GvMsg::ob;
QPointer<QLabel> GvMsg::lable;

namespace {
GvMsg::BoxHook boxHook = nullptr;
const QString dashes(20, QLatin1Char('-'));
} // namespace

void GvMsg::set(QPlainTextEdit* edit, QLabel* label)
{
    ob = edit;
    lable = label;
}

GvMsg::BoxHook GvMsg::setBoxHook(BoxHook hook)
{
    BoxHook old = boxHook;
    boxHook = hook;
    return old;
}

int GvMsg::execModal(QDialog* dialog)
{
    if (!dialog)
        return 0;
    if (boxHook)
        return boxHook(dialog);
    return dialog->exec();
}

void GvMsg::mbox(const QString& text)
{
    QMessageBox box;
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    execModal(&box);
}

void GvMsg::append(const QString& text)
{
    if (ob)
        ob->appendPlainText(text);
}

void GvMsg::refresh()
{
    if (ob)
        ob->update();
}

void GvMsg::line(bool withDashes)
{
    if (!ob)
        return;
    append(withDashes ? dashes : QString());
    refresh();
}

void GvMsg::put(const QList<QVariant>& values, bool separator)
{
    if (!ob)
        return;
    if (separator)
        append(dashes);
    QStringList texts;
    for (const QVariant& v : values)
        texts << v.toString();
    append(texts.join(QStringLiteral(", ")));
    refresh();
}

void GvMsg::msg(char* title, const QByteArray& bytes)
{
    if (!ob)
        return;
    append(QString::fromUtf8(title)); // a title from the code: UTF-8 like its literals
    QString numbers;
    for (char b : bytes)
        numbers += QString::number(static_cast<signed char>(b)) + ',';
    append(numbers);
}

void GvMsg::msg(const QString& title, const unsigned char* bytes, int n)
{
    if (!ob)
        return;
    QString text = QStringLiteral(">>") + title;
    for (int i = 0; bytes && i < n; ++i)
        text += QString::number(bytes[i], 16);
    append(text);
}

void GvMsg::msg(const QByteArray& bytes, int n)
{
    if (!ob)
        return;
    QString text = QStringLiteral(">>");
    const int count = qMin(qMax(n, 0), int(bytes.size()));
    for (int i = 0; i < count; ++i)
        text += QString::number(static_cast<signed char>(bytes[i]) + 128, 16) + ',';
    append(text);
}
