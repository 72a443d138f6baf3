// The widget side of the message sink: the registered pane and label, the
// modal box and the runner of every modal dialog. Loading this library
// installs its sink, so lines go to the registered pane (nowhere while none
// is registered) and GvMsg::mbox shows a real box.
#include "gvmsg.h"

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>

QPointer<QPlainTextEdit> GvMsg::ob;
QPointer<QLabel> GvMsg::lable;

namespace {

GvMsg::BoxHook boxHook = nullptr;

void toPane(const QString& text)
{
    if (!GvMsg::ob)
        return;
    GvMsg::ob->appendPlainText(text);
    GvMsg::ob->update();
}

void showBox(const QString& title, const QString& text)
{
    QMessageBox box;
    if (!title.isEmpty())
        box.setWindowTitle(title);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    GvMsg::execModal(&box);
}

// Installs the sink while the library is loaded; at unload hands the lines
// back to stderr unless a program has put its own sink in the meantime.
struct SinkRegistrar {
    SinkRegistrar() { GvMsg::setSink({&toPane, &showBox}); }
    ~SinkRegistrar()
    {
        const GvMsg::Sink current = GvMsg::setSink({});
        if (current.line != &toPane)
            GvMsg::setSink(current);
    }
};
const SinkRegistrar registrar;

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
        return QDialog::Rejected;
    if (boxHook)
        return boxHook(dialog);
    return dialog->exec();
}
