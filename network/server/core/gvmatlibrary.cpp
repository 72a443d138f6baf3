/*
 * Keeps uploaded material tables as files in one folder, together with an in-memory list of names
 * that searches and downloads answer from. An upload passes through size, capacity and content
 * checks, gets a name that is free in both list and folder, is written, and only then joins the
 * list. Searches refresh the list first, downloads only for a name it lacks; refreshing only
 * appends, so a name stays listed after its file is gone. Saving and opening share one layout, a
 * four-byte length followed by the bytes, and must change together.
 */
#include "gvmatlibrary.h"

#include "gvmaterials.h"
#include "gvsetting.h"
#include "gvstream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QtEndian>

#include <memory>
#include <new>

namespace {

const QString settingsGroup = QStringLiteral("matLibrary");
const QString suffix = QStringLiteral(".mtf");
constexpr qint64 largestUpload = qint64(1) << 30;
constexpr qint64 maxInflateRatio = 1032;   // deflate never shrinks data more than this
constexpr int maxNameTries = 1000;         // "_2" .. "_1000" after one time stamp

// Characters a file name cannot hold on the hosts the library may be
// copied to, besides the controls.
bool unsafeChar(char32_t c)
{
    static const QString reserved = QStringLiteral("/\\:*?\"<>|");
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
        return true;
    // The range test comes before the cast: U+1002F cut to 16 bits would be 0x2F, a slash, and be
    // replaced by mistake.
    return c < 0x80 && reserved.contains(QChar(char16_t(c)));
}

// UTF-8 bytes of one code point.
int utf8Bytes(char32_t c)
{
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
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
    // A value outside the range is not clamped but replaced by the default: 512 gives 4 MiB, not
    // 1024.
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
    // AllEntries lets folders through too, so a folder named "x.mtf" is listed; byteArray_open
    // refuses it later.
    return dir.entryList({QStringLiteral("*.mtf")}, QDir::AllEntries | QDir::NoDotAndDotDot,
                         QDir::Name | QDir::IgnoreCase);
}

QString GvMatLibrary::safeText(const QString& text)
{
    // One pass over no more characters than the name can hold bytes: every
    // character takes at least one.
    const QStringView head = QStringView(text).left(maxTextBytes);
    QString out;
    out.reserve(head.size());
    int bytes = 0;
    for (qsizetype i = 0; i < head.size(); ++i) {
        const QChar c = head.at(i);
        char32_t code = c.unicode();
        qsizetype width = 1;
        if (c.isHighSurrogate() && i + 1 < head.size() && head.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, head.at(i + 1));
            width = 2;
        } else if (c.isSurrogate()) {
            code = U'_';   // half a pair: not a character
        }
        if (unsafeChar(code))
            code = U'_';
        // Counts the character as it will be written, after any replacement. With 119 bytes used,
        // a two-byte character would make 121, over 120, so the text ends there even if a shorter
        // character follows.
        if (bytes + utf8Bytes(code) > maxTextBytes)
            break;
        bytes += utf8Bytes(code);
        if (width == 2)
            out.append(head.mid(i, 2));
        else
            out.append(QChar(char16_t(code)));
        // The loop's own increment covers one unit; a surrogate pair needs one more.
        i += width - 1;
    }
    // A leading dot would hide the file.
    if (out.startsWith(QLatin1Char('.')))
        out[0] = QLatin1Char('_');
    return out;
}

bool GvMatLibrary::isMaterialTable(const QByteArray& data, qint64 maxBytes)
{
    // 1. Qt's compressed form: the plain size first, within the cap and
    // within what the compressed bytes can hold.
    if (data.size() <= 4 || data.size() > maxBytes)
        return false;
    // qCompress puts the plain size in front of the deflated bytes as four big-endian bytes.
    const qint64 plainSize = qFromBigEndian<quint32>(data.constData());
    // Runs before qUncompress because the size is only the sender's claim. A 104-byte upload has
    // 100 compressed bytes, which can hold at most 103200, so a larger claim is refused before
    // memory is reserved for it.
    if (plainSize <= 0 || plainSize > maxBytes || plainSize > (data.size() - 4) * maxInflateRatio)
        return false;
    QByteArray plain;
    try {
        plain = qUncompress(data);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // qUncompress returns an empty array on corrupt input; as plainSize is above zero here, that
    // fails this test too.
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
    // Read once, so the size test and the table check work with the same limit.
    const qint64 cap = maxUploadBytes();
    if (data.size() > cap)
        return Stored::TooLarge;
    if (matFileList.size() >= maxFiles())
        return Stored::Full;
    if (!isMaterialTable(data, cap))
        return Stored::NotATable;

    // 2. A name that neither the list nor the folder holds yet.
    const QDateTime time = when.isValid() ? when : QDateTime::currentDateTime();
    // The address goes through safeText as well, since IPv6 text has colons: "::1" becomes "__1".
    const QString stem = safeText(uploaderText) + QStringLiteral("@@") + safeText(peerAddress)
                         + QStringLiteral("@@") + time.toString(QStringLiteral("yyyy-MM-dd,hh-mm-ss"));
    QString name;
    for (int n = 1; n <= maxNameTries; ++n) {
        const QString candidate = stem + (n == 1 ? QString() : QStringLiteral("_%1").arg(n)) + suffix;
        // Both places count: the list can name a file that has been removed, and the folder can
        // hold one not listed yet. Saving replaces an existing file, so this test is what protects
        // earlier uploads.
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

void GvMatLibrary::refresh()
{
    const QStringList inFolder = listMaterialFiles();
    // A set keeps each lookup cheap when both the folder and the list are long.
    const QSet<QString> listed(matFileList.cbegin(), matFileList.cend());
    for (const QString& name : inFolder)
        if (!listed.contains(name))
            matFileList.append(name);
}

QStringList GvMatLibrary::findMaterialFiles(const QString& text)
{
    refresh();
    QStringList found;
    for (const QString& name : matFileList)
        if (name.contains(text, Qt::CaseSensitive))
            found.append(name);
    return found;
}

bool GvMatLibrary::loadMaterialFile(const QString& name, QByteArray& data, qint64 maxBytes)
{
    // The name is joined to the folder path below, so a separator could lead out of the library.
    if (hasSeparator(name) || !name.endsWith(suffix, Qt::CaseInsensitive))
        return false;
    if (!matFileList.contains(name)) {
        refresh();
        if (!matFileList.contains(name))
            return false;
    }
    return byteArray_open(matFolder + QLatin1Char('/') + name, data, maxBytes);
}

bool GvMatLibrary::byteArray_save(const QString& fileName, const QByteArray& data)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream s(&file);
    // byteArray_open applies the same setup, so the length is read back the way it was written.
    GvStream::setup(s);
    s << data;
    if (!GvStream::ok(s)) {
        file.cancelWriting();
        return false;
    }
    // Only the commit puts the temporary file in place of the target; if it fails, a file already
    // there keeps its content.
    return file.commit();
}

bool GvMatLibrary::byteArray_open(const QString& fileName, QByteArray& data, qint64 maxBytes)
{
    QFile file(fileName);
    // The extra 4 bytes are the length field, so an array of exactly maxBytes still passes.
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
    // Checked before the buffer is allocated: a 1004-byte file can hold at most 1000 bytes of
    // data, so a larger length is refused. Bytes after the array are ignored.
    if (length > file.size() - 4)
        return false;
    QByteArray bytes(length, Qt::Uninitialized);
    if (length > 0 && s.readRawData(bytes.data(), length) != length)
        return false;
    // Assigned only after a complete read, so a short read leaves the caller's array as it was.
    data = bytes;
    return true;
}
