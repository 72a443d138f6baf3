#pragma once
// A program folder holding one console program made by a test (a shell
// script named "fake"), for the bridges' tests.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

// A program folder holding one console program, "fake" unless named,
// made of `script`; the program folder points there while it lives.
struct FakeConsole
{
    explicit FakeConsole(const QByteArray& script, const char* name = "fake")
        : old(qgetenv("TERRAVEX_PROGRAM_DIR"))
    {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        if (f.open(QIODevice::WriteOnly))
            f.write("#!/bin/sh\n" + script);
        f.close();
        f.setPermissions(f.permissions() | QFile::ExeOwner);
        qputenv("TERRAVEX_PROGRAM_DIR", dir.path().toUtf8());
    }
    ~FakeConsole() { qputenv("TERRAVEX_PROGRAM_DIR", old); }

    QByteArray file(const char* name) const
    {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QByteArray old;
};
