#pragma once
// Reading the files a report names (pictures, templates).
#include <QByteArray>
#include <QString>

// The bytes of a regular file of at most maxBytes. Otherwise false, and
// `error` says why: missing, no regular file (a device or a pipe might
// never end), too large, unreadable.
bool gvRtfReadFile(const QString& path, qint64 maxBytes, QByteArray& bytes, QString& error);
