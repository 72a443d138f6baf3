#pragma once
// The server's shared library of material tables: one ".mtf" file per
// uploaded table in the library folder, named after the uploader's text,
// the uploading peer's address and the upload time, and the list of names
// the server serves (filled from the folder at start, then grown by
// uploads and by files put into the folder by hand, which a search or a
// download of an unlisted name looks for). A library file holds one
// data-stream byte array: the compressed material table as the material
// editor shares it.
#include "gvserver_export.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

class GVSERVER_EXPORT GvMatLibrary
{
public:
    // What became of an upload.
    enum class Stored { Ok, Empty, TooLarge, Full, NotATable, WriteFailed };

    // Limits, from group "matLibrary" of the server's second settings file:
    // "maxUploadBytes" caps an uploaded array and the table stream inside
    // it (default 4 MiB, 1 KiB to 1 GiB); "maxFiles" caps the names the
    // library lists (default 10000, at least 1).
    static qint64 maxUploadBytes();
    static int maxFiles();
    static constexpr qint64 defaultMaxUploadBytes = 4 * 1024 * 1024;
    static constexpr int defaultMaxFiles = 10000;
    // Longest uploader text kept in a file name, in UTF-8 bytes.
    static constexpr int maxTextBytes = 120;

    // The library in `folder` (made, with missing parents, when absent),
    // its list filled from the folder.
    explicit GvMatLibrary(const QString& folder);

    QString folder() const { return matFolder; }
    const QStringList& names() const { return matFileList; }

    // Names of the folder's entries matching "*.mtf" in any letter case,
    // sorted by name ignoring case; hidden ones left out.
    QStringList listMaterialFiles() const;

    // Checks, names, writes and lists an uploaded table. The name is the
    // uploader's text made safe (safeText), "@@", the peer address, "@@",
    // the time "yyyy-MM-dd,hh-mm-ss", and ".mtf"; "_2", "_3", ... follows
    // the time when that name is taken. The name is listed only once the
    // file is written whole. `when` defaults to now; `storedName` receives
    // the name.
    Stored storeMaterialFile(const QString& uploaderText, const QString& peerAddress,
                             const QByteArray& data, QString* storedName = nullptr,
                             const QDateTime& when = QDateTime());

    // Appends the names of files put into the folder by hand since the list
    // was last filled, in the folder's order; names already listed stay.
    void refresh();

    // The listed names that contain `text`, letter case exact, in list
    // order, the list refreshed first.
    QStringList findMaterialFiles(const QString& text);

    // Reads a library file: false for a name not ending in ".mtf", holding
    // a folder separator, not in the folder's listing (refreshed when the
    // name is not listed yet), or whose file is missing, unreadable or
    // larger than `maxBytes`.
    bool loadMaterialFile(const QString& name, QByteArray& data, qint64 maxBytes);

    // Writes one byte array as the whole file, through a temporary file so
    // that a failed write leaves no partial file; false on failure.
    static bool byteArray_save(const QString& fileName, const QByteArray& data);
    // Reads the byte array of such a file; false when the file is missing,
    // unreadable, larger than `maxBytes` or holds no whole byte array
    // (`data` then unchanged).
    static bool byteArray_open(const QString& fileName, QByteArray& data, qint64 maxBytes);

    // The uploader's text for a file name: folder separators, controls,
    // half surrogate pairs and the characters a file name cannot hold
    // (: * ? " < > |) become "_", a leading "." too; everything else (any
    // script, its punctuation) stays. Cut to whole characters within
    // maxTextBytes; only that much of the text is looked at.
    static QString safeText(const QString& text);
    // Whether the bytes hold a material table: the compressed form within
    // the upload cap that decodes as one.
    static bool isMaterialTable(const QByteArray& data, qint64 maxBytes);

private:
    QString matFolder;
    QStringList matFileList;
};
