/*
 * Checks a path's kind and size before it opens and reads the file.
 */
#include "gvrtffile.h"

#include <QFile>
#include <QFileInfo>

bool gvRtfReadFile(const QString& path, qint64 maxBytes, QByteArray& bytes, QString& error)
{
    bytes.clear();
    const QFileInfo info(path);
    if (!info.exists())
        error = QStringLiteral("文件不存在");
    else if (!info.isFile())
        error = QStringLiteral("不是普通文件");
    else if (info.size() > maxBytes)
        error = QStringLiteral("文件过大");
    // error is tested as the flag here, so callers pass it in empty.
    if (!error.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("文件不能读取");
        return false;
    }
    // One byte over the limit, so a file that grew since the size check shows as too long.
    bytes = file.read(maxBytes + 1);
    return true;
}
