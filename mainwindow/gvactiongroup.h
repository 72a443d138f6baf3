#pragma once
// A named, ordered set of actions from which one menu and one tool bar are
// made. Every action carries the property "groupName" with the group's name,
// so that a window can handle a whole group as one command. The actions are
// the group's children; the menu and the tool bar go with the group unless
// a window has deleted them first.
#include "gvmainwindow_export.h"

#include <QFont>
#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;
class QToolBar;

class GVMAINWINDOW_EXPORT GvActionGroup : public QObject
{
    Q_OBJECT

public:
    GvActionGroup(QString name, int fontPointSize, QObject* parent);
    ~GvActionGroup() override;

    void AddAction(QString text, QKeySequence shortcut, QString tip, QIcon icon, bool inToolbar,
                   bool inMenu, bool checkable);
    // An empty path gives no icon and keeps the action off the tool bar.
    void AddAction(QString text, QKeySequence shortcut, QString tip, QString iconPath,
                   bool inToolbar, bool inMenu, bool checkable);
    // A menu entry without icon.
    void AddAction_NoIcon(QString text, QKeySequence shortcut, QString tip, bool checkable);
    // Note the order: menu flag first.
    void AddSeparator(bool inMenu, bool inToolbar);

    // Each makes its widget only when it has entries to show.
    void makeMenu();
    void reMakeMenu();
    void makeToolBar();
    void insertToMenu(QMenu* menu);
    void insertToToolbar(QToolBar* toolbar);

    // Null when there is nothing to show or the widget was not made.
    QMenu* getMenu();
    QToolBar* getToolbar();

    int count() const;
    QAction* getAction(QString text);
    QAction* getAction(int index);
    void setEnable(QString text, bool on);
    void setVisible(QString text, bool on);

    // One int per action: 1 checked, 0 unchecked, -1 not checkable.
    int getActionsCheckState(int* states);
    // Checks each checkable action exactly when its entry is 1.
    void setActionsCheckState(int* states);

    int getCountOfMenuAction();
    int getCountOfTbAction();

    QString getName();
    int getId();
    void setId(int id);

Q_SIGNALS:
    void ActionClicked(QAction* action);

private Q_SLOTS:
    void ActionClicked0();

private:
    QAction* newAction(const QString& text, const QKeySequence& shortcut, const QString& tip,
                       bool checkable);

    QPointer<QMenu> menu;
    QPointer<QToolBar> toolbar;
    QList<QAction*> actions;
    QList<bool> menuFlags;
    QList<bool> toolbarFlags;
    QFont font;
    QString name;
    int id = 0;
    // Every menu and tool bar made, deleted with the group when still alive.
    QList<QPointer<QWidget>> made;
};
