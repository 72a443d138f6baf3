#include "gvmatlibrary.h"

#include "gvmaterials.h"
#include "gvsetting.h"
#include "gvstream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <memory>
#include <new>

namespace {

const QString settingsGroup = QStringLiteral("matLibrary");
const QString suffix = QStringLiteral(".mtf");
constexpr qint64 largestUpload = qint64(1) << 30;
constexpr qint64 maxInflateRatio = 1032;   // deflate never shrinks data more than this
constexpr int maxNameTries = 1000;         // "_2" .. "_1000" after one time stamp

bool safeChar(QChar c)
{
    static const QString extra = QStringLiteral(" @,.-_()+#");
    return c.isLetterOrNumber() || extra.contains(c);
}

bool hasSeparator(const QString& name)
{
    return name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'));
}

} // namespace

qint64 GvMatLibrary::maxUploadBytes()
{
    bool ok = false;
    const qint64 v = GvSetting::get2(settingsGroup, 0, QStringLiteral("maxUploadBytes"), defaultMaxUploadBytes)
                         .toLongLong(&ok);
    return ok && v >= 1024 && v <= largestUpload ? v : defaultMaxUploadBytes;
}

int GvMatLibrary::maxFiles()
{
    bool ok = false;
    const int v = GvSetting::get2(settingsGroup, 0, QStringLiteral("maxFiles"), defaultMaxFiles).toInt(&ok);
    return ok && v >= 1 ? v : defaultMaxFiles;
}

GvMatLibrary::GvMatLibrary(const QString& folder)
    : matFolder(folder)
{
    QDir().mkpath(matFolder);
    matFileList = listMaterialFiles();
}

QStringList GvMatLibrary::listMaterialFiles() const
{
    QDir dir(matFolder);
    return dir.entryList({QStringLiteral("*.mtf")}, QDir::AllEntries | QDir::NoDotAndDotDot,
                         QDir::Name | QDir::IgnoreCase);
}

QString GvMatLibrary::safeText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        out.append(safeChar(c) ? c : QLatin1Char('_'));
    if (out.startsWith(QLatin1Char('.')))
        out[0] = QLatin1Char('_');
    while (out.toUtf8().size() > maxTextBytes)
        out.chop(1);
    return out;
}

bool GvMatLibrary::isMaterialTable(const QByteArray& data, qint64 maxBytes)
{
    // 1. Qt's compressed form: the plain size first, within the cap and
    // within what the compressed bytes can hold.
    if (data.size() <= 4 || data.size() > maxBytes)
        return false;
    const qint64 plainSize = qFromBigEndian<quint32>(data.constData());
    if (plainSize <= 0 || plainSize > maxBytes || plainSize > (data.size() - 4) * maxInflateRatio)
        return false;
    QByteArray plain;
    try {
        plain = qUncompress(data);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (plain.size() != plainSize)
        return false;
    // 2. A material table stream.
    const std::unique_ptr<GvMaterials> table(GvMaterials::fromByteArray1(plain));
    return table != nullptr;
}

GvMatLibrary::Stored GvMatLibrary::storeMaterialFile(const QString& uploaderText, const QString& peerAddress,
                                                     const QByteArray& data, QString* storedName,
                                                     const QDateTime& when)
{
    // 1. Size, room in the library, and the content itself.
    if (data.isEmpty())
        return Stored::Empty;
    const qint64 cap = maxUploadBytes();
    if (data.size() > cap)
        return Stored::TooLarge;
    if (matFileList.size() >= maxFiles())
        return Stored::Full;
    if (!isMaterialTable(data, cap))
        return Stored::NotATable;

    // 2. A name that neither the list nor the folder holds yet.
    const QDateTime time = when.isValid() ? when : QDateTime::currentDateTime();
    const QString stem = safeText(uploaderText) + QStringLiteral("@@") + safeText(peerAddress)
                         + QStringLiteral("@@") + time.toString(QStringLiteral("yyyy-MM-dd,hh-mm-ss"));
    QString name;
    for (int n = 1; n <= maxNameTries; ++n) {
        const QString candidate = stem + (n == 1 ? QString() : QStringLiteral("_%1").arg(n)) + suffix;
        if (!matFileList.contains(candidate) && !QFileInfo::exists(matFolder + QLatin1Char('/') + candidate)) {
            name = candidate;
            break;
        }
    }
    if (name.isEmpty())
        return Stored::WriteFailed;

    // 3. Write, then list.
    if (!byteArray_save(matFolder + QLatin1Char('/') + name, data))
        return Stored::WriteFailed;
    matFileList.append(name);
    if (storedName)
        *storedName = name;
    return Stored::Ok;
}

QStringList GvMatLibrary::findMaterialFiles(const QString& text) const
{
    QStringList found;
    for (const QString& name : matFileList)
        if (name.contains(text, Qt::CaseSensitive))
            found.append(name);
    return found;
}

bool GvMatLibrary::loadMaterialFile(const QString& name, QByteArray& data, qint64 maxBytes) const
{
    if (hasSeparator(name) || !name.endsWith(suffix, Qt::CaseInsensitive) || !matFileList.contains(name))
        return false;
    return byteArray_open(matFolder + QLatin1Char('/') + name, data, maxBytes);
}

bool GvMatLibrary::byteArray_save(const QString& fileName, const QByteArray& data)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream s(&file);
    GvStream::setup(s);
    s << data;
    if (!GvStream::ok(s)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool GvMatLibrary::byteArray_open(const QString& fileName, QByteArray& data, qint64 maxBytes)
{
    QFile file(fileName);
    if (!QFileInfo(fileName).isFile() || file.size() > maxBytes + 4 || !file.open(QIODevice::ReadOnly))
        return false;
    QDataStream s(&file);
    GvStream::setup(s);
    quint32 marker = 0;
    s >> marker;
    if (!GvStream::ok(s))
        return false;
    if (marker == 0xFFFFFFFFu) {   // an empty array is written as a null one
        data = QByteArray();
        return true;
    }
    const qint64 length = marker;
    if (length > file.size() - 4)
        return false;
    QByteArray bytes(length, Qt::Uninitialized);
    if (length > 0 && s.readRawData(bytes.data(), length) != length)
        return false;
    data = bytes;
    return true;
}
