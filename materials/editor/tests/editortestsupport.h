#pragma once
// Shared by the material editor tests: the program's name for a scope, a
// modal hook that answers questions, file dialogs and other dialogs, a
// document with its shift tables, and the editor's widgets by name.
#include "gvglobal.h"
#include "gvmatmainwindow.h"
#include "gvmaterials.h"
#include "gvmsg.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

#include <functional>

namespace edtest {

struct AppNameScope
{
    QString old = GvGlobal::AppName;
    explicit AppNameScope(const QString& name) { GvGlobal::AppName = name; }
    ~AppNameScope() { GvGlobal::AppName = old; }
};

// Message boxes: recorded; a Yes/No question takes the next queued answer
// (No when none is queued), any other box is answered OK. File dialogs:
// the queued path, or cancelled. Other dialogs: `onDialog`, else rejected.
struct ModalHook
{
    static inline QStringList titles;
    static inline QStringList texts;
    static inline QStringList questions;   // informative texts
    static inline QList<int> answers;
    static inline QStringList fileCaptions;
    static inline QStringList fileFilters;
    static inline QString filePath;
    static inline std::function<int(QDialog*)> onDialog;
    GvMsg::BoxHook old;

    ModalHook()
    {
        titles.clear();
        texts.clear();
        questions.clear();
        answers.clear();
        fileCaptions.clear();
        fileFilters.clear();
        filePath.clear();
        onDialog = nullptr;
        old = GvMsg::setBoxHook(run);
    }
    ~ModalHook()
    {
        GvMsg::setBoxHook(old);
        onDialog = nullptr;
    }
    int boxes() const { return int(titles.size()); }

    static int run(QDialog* dialog)
    {
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            titles << box->windowTitle();
            texts << box->text();
            questions << box->informativeText();
            if (box->standardButtons() & QMessageBox::Yes)
                return answers.isEmpty() ? int(QMessageBox::No) : answers.takeFirst();
            return QMessageBox::Ok;
        }
        if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
            fileCaptions << files->windowTitle();
            fileFilters << files->nameFilters().join(QLatin1Char(';'));
            if (filePath.isEmpty())
                return QDialog::Rejected;
            files->selectFile(filePath);
            return QDialog::Accepted;
        }
        return onDialog ? onDialog(dialog) : int(QDialog::Rejected);
    }
};

// A table with its two shift tables, as a document owns them.
struct Document
{
    GvMaterials mats;
    GvTreeModel seep{QStringLiteral("渗透材料置换")};
    GvTreeModel stress{QStringLiteral("应力材料置换")};
    Document()
    {
        mats.matShiftTable_seep = &seep;
        mats.matShiftTable_stress = &stress;
    }
};

// The editor's widgets and working table, as the user reaches them.
struct Editor
{
    QPointer<GvMatMainWindow> w;
    explicit Editor(GvMaterials* doc) : w(new GvMatMainWindow(doc)) {}
    ~Editor() { delete w.data(); }

    template <typename T>
    T* get(const char* name) const
    {
        T* child = w->findChild<T*>(QString::fromLatin1(name));
        if (!child)
            qWarning("no widget %s", name);
        return child;
    }
    QPushButton* button(const char* name) const { return get<QPushButton>(name); }
    QAction* action(const char* name) const { return get<QAction>(name); }
    void click(const char* name) const { button(name)->click(); }
    void trigger(const char* name) const { action(name)->trigger(); }
    QTreeView* tree() const { return get<QTreeView>("treeView"); }
    QComboBox* filter() const { return get<QComboBox>("comboBox"); }
    // The working table behind the material tree.
    GvMaterials* work() const { return qobject_cast<GvMaterials*>(tree()->model()); }
    // Makes a cell current, as a click: the material's own row, or a row
    // of one of its groups, or a parameter row of a group.
    void pick(int mat, int group = -1, int param = -1, int column = 0) const
    {
        QModelIndex index = work()->index(mat, group < 0 ? column : 0);
        if (group >= 0)
            index = work()->index(group, param < 0 ? column : 0, index);
        if (param >= 0)
            index = work()->index(param, column, index);
        tree()->setCurrentIndex(index);
    }
};

// Runs pending deletions, so that a closed editor is gone.
inline void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace edtest
