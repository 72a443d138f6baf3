#pragma once
// A picture file as an RTF picture group: an enhanced metafile (\emfblip)
// or a PNG (\pngblip), sized from the picture's own frame (the metafile's
// frame in 0.01 mm, the PNG's pixels at its stated resolution, else 96 dpi)
// and shrunk to fit a box.
#include "gvrtfwriter_export.h"

#include <QByteArray>
#include <QSize>
#include <QString>

class GVRTFWRITER_EXPORT GvRtfPicture
{
public:
    enum class Kind { None, Emf, Png };

    // Largest picture file read, in bytes.
    static constexpr qint64 maxFileBytes = 64 * 1024 * 1024;

    // Reads and checks the file; on failure kind() is None and error() says
    // why.
    bool load(const QString& path);
    // Checks picture bytes as load() does with a file's.
    bool setData(const QByteArray& bytes);

    Kind kind() const { return m_kind; }
    QString error() const { return m_error; }
    // Natural size in twips.
    QSize sizeTwips() const { return m_twips; }

    // The "{\pict ...}" group at the natural size, shrunk with its aspect
    // kept to fit within `box` (twips).
    QByteArray rtf(const QSize& box) const;

private:
    bool readEmf();
    bool readPng();

    QByteArray m_bytes;
    Kind m_kind = Kind::None;
    QString m_error;
    QSize m_native;   // \picw, \pich: 0.01 mm for a metafile, pixels for a PNG
    QSize m_twips;
};
