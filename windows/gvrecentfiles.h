#pragma once
// The recent-files menu of a window: newest first, only files that exist,
// each path once; stored oldest first, at most 21, under a settings group
// and key that the window names.
#include "gvmainwindowapp_export.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QMenu;

class GVMAINWINDOWAPP_EXPORT GvRecentFiles : public QObject
{
    Q_OBJECT

public:
    static constexpr int storedMost = 21;

    // Settings file 1 (main) or 2 (second), the group and the key.
    GvRecentFiles(int file, QString group, QString key, QObject* parent = nullptr);

    // The menu "最近使用的文件..." (object name "menu_recientFiles"), made
    // once; its own action has a 10-point font.
    QMenu* menu();

    // Backslashes become "/"; a path naming no file is skipped. The same
    // path is taken out first, the new entry goes first.
    void add(QString path);
    // The menu's paths, newest first.
    QStringList paths() const;
    // At most 21 of the newest, stored oldest first.
    void save() const;
    // The stored list, each entry added in order (newest ends first).
    void read();

Q_SIGNALS:
    void chosen(QString path);

private Q_SLOTS:
    void entryTriggered();

private:
    int file;
    QString group;
    QString key;
    QMenu* recent = nullptr;
};
