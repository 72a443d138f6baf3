#pragma once
// Modal dialogs of a test answered by the test instead of the user.
#include "gvmsg.h"

#include <QDialog>
#include <QMessageBox>
#include <QStringList>

#include <functional>

namespace gvtest {

// Runs every modal dialog through `answer` while alive (rejected when there
// is none) and keeps the text of every message box.
class DialogAnswers
{
public:
    using Answer = std::function<int(QDialog*)>;
    explicit DialogAnswers(Answer answer = {})
    {
        current() = std::move(answer);
        texts().clear();
        titles().clear();
        count() = 0;
        old = GvMsg::setBoxHook(&hook);
    }
    ~DialogAnswers()
    {
        GvMsg::setBoxHook(old);
        current() = {};
    }
    void setAnswer(Answer answer) { current() = std::move(answer); }

    // An answer that takes every message box with OK and leaves other
    // dialogs to `others` (rejected when there is none).
    static Answer boxesOk(Answer others = {})
    {
        return [others = std::move(others)](QDialog* dialog) {
            if (qobject_cast<QMessageBox*>(dialog))
                return int(QMessageBox::Ok);
            return others ? others(dialog) : int(QDialog::Rejected);
        };
    }

    static QStringList& texts()
    {
        static QStringList t;
        return t;
    }
    static QStringList& titles()
    {
        static QStringList t;
        return t;
    }
    static int& count()
    {
        static int n = 0;
        return n;
    }

private:
    static Answer& current()
    {
        static Answer a;
        return a;
    }
    static int hook(QDialog* dialog)
    {
        ++count();
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            texts() << box->text();
            titles() << box->windowTitle();
        }
        if (!current())
            return QDialog::Rejected;
        const Answer answer = current();   // may be replaced while it runs
        return answer(dialog);
    }
    GvMsg::BoxHook old = nullptr;
};

} // namespace gvtest
