#pragma once
// The main program's top window started as the program starts it, and
// the server program started beside it on a free loopback port.
#include "gvdialoganswers.h"
#include "gvmsg.h"
#include "gvsetting.h"
#include "terravexapp.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QHostAddress>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

namespace apptest {

using gvtest::DialogAnswers;

// Clicks the button of that text when the dialog is a message box.
inline int clickButton(QDialog* d, const QString& text)
{
    if (auto* box = qobject_cast<QMessageBox*>(d))
        for (QAbstractButton* b : box->buttons())
            if (b->text() == text) {
                b->click();
                break;
            }
    return 0;
}

inline QStringList logLines()
{
    return GvMsg::ob ? GvMsg::ob->toPlainText().split(QLatin1Char('\n')) : QStringList();
}

// TerravexApp(argc, argv) with "Terravex" and the arguments.
struct Started {
    explicit Started(const QStringList& args = {})
    {
        bytes << QByteArray("Terravex");
        for (const QString& a : args)
            bytes << a.toLocal8Bit();
        for (QByteArray& b : bytes)
            argv << b.data();
        window = std::make_unique<TerravexApp>(int(argv.size()), argv.data());
    }
    ~Started()
    {
        // Nothing is kept: every document closes without saving.
        DialogAnswers answers([](QDialog* d) { return clickButton(d, QStringLiteral("不保存")); });
        window->close();
        window.reset();
    }
    QList<QByteArray> bytes;
    QList<char*> argv;
    std::unique_ptr<TerravexApp> window;
};

// The server program on a free loopback port, and the client settings
// pointing at it ("this computer"); ended with the object.
struct ServerProcess {
    ServerProcess()
    {
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0))
            return;
        port = probe.serverPort();
        probe.close();
        // The server's own settings file (its name and version).
        const QString ini = QDir(qEnvironmentVariable("TERRAVEX_DATA_DIR")).filePath(QStringLiteral("Terravex_Server5.0_2.ini"));
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("SocketIPandPort0/SocketIP"), QStringLiteral("127.0.0.1"));
        s.setValue(QStringLiteral("SocketIPandPort0/SocketPort"), uint(port));
        s.sync();
        GvSetting::set1(QStringLiteral("serverIpPort"), 0, QStringLiteral("s5"), 2);
        GvSetting::set1(QStringLiteral("serverIpPort"), 0, QStringLiteral("s4"), uint(port));
        process.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/Terravex_Server"));
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start();
        if (!process.waitForStarted(10000))
            return;
        // Answering once it listens.
        listening = QTest::qWaitFor([&] {
            QTcpSocket probeClient;
            probeClient.connectToHost(QHostAddress::LocalHost, port);
            return probeClient.waitForConnected(200);
        }, 20000);
    }
    ~ServerProcess()
    {
        process.kill();
        process.waitForFinished(5000);
    }
    QProcess process;
    quint16 port = 0;
    bool listening = false;
};

} // namespace apptest
