#pragma once
// The earlier CAD bridge: drives the console program GvAcadWordConsole and
// handles its answers as they arrive. "getCad" fetches the layer names as
// well; an accepted layer dialog sends the entity request, and the answer
// "getEntities,OK" reads the import file into the document kept for it.
// Commands end with LF alone.
#include "gvacadword_export.h"

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QStringList>

class GvCAD2dApp;

// The console program of this bridge, as the library names it.
inline const QString AcadWordConsoleProgram = QStringLiteral("GvAcadWordConsole.exe");

class GVACADWORD_EXPORT AutoCad : public QObject
{
    Q_OBJECT

public:
    // Makes the exchange folder when it is missing.
    AutoCad();

    // Starts the console program; true when it started within 30 s.
    bool start();
    // Sends "getCad" and, when the answer said OK, "getLayerNames";
    // returns whether a drawing is there.
    bool getCad();
    // Keeps the document and shows the layer dialog; an accepted dialog
    // sends the entity request. The import happens when the answer comes.
    void getAutocadEntities(GvCAD2dApp* doc);
    void addlayer(const QString& name);
    // "draw," and the text: one entity into the active drawing.
    void CadDrawEntity(const QString& text);
    // One command line ended by LF; line breaks inside are dropped. True
    // when output became readable in time.
    bool sendCommand(const QString& text);
    // Sends "exit", gives the program a short while to end by itself (it
    // writes its drawing then), kills it when it has not, and deletes the
    // bridge later.
    void exit();

    bool isCadReady() const { return cadReady; }
    QStringList layerNames() const { return layers; }

private slots:
    void onReadyRead();

private:
    void OnReply(const QString& line);
    // The request after the dialog: the chosen layers each ended by "::".
    void requestEntities(int selection, int text, const QStringList& chosen);

    QProcess* process;
    bool cadReady = false;
    QStringList layers;
    QPointer<GvCAD2dApp> document;

    friend class TstAutoCad;
};
