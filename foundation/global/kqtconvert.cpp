/*
 * Converts between QString and zero-terminated C text. 16-bit text goes through units and
 * fromUnits, 8-bit text through GvTextCodec. Results own their characters, so the source need not
 * outlive the call.
 */
#include "kqtconvert.h"

#include "gvtextcodec.h"

namespace kelpstone::win32 {

namespace {

std::vector<unsigned short> units(const QString& text)
{
    // size() counts UTF-16 units, so a character stored as a surrogate pair takes two; the ending
    // zero is added after them.
    std::vector<unsigned short> v(text.utf16(), text.utf16() + text.size());
    v.push_back(0);
    return v;
}

QString fromUnits(const unsigned short* text)
{
    if (!text)
        return QString();
    qsizetype n = 0;
    while (text[n])
        ++n;
    // Taken unit for unit: no byte-order mark is read or dropped.
    return QString(reinterpret_cast<const QChar*>(text), n);
}

} // namespace

std::string KQTConvert::QString_To_LPCSTR(const QString& text)
{
    return GvTextCodec::toGbk(text).toStdString();
}

std::vector<unsigned short> KQTConvert::QString_To_LPCTSTR(const QString& text)
{
    return units(text);
}

std::vector<unsigned short> KQTConvert::QString_To_LPTSTR(const QString& text)
{
    return units(text);
}

QString KQTConvert::WCHAR_to_QString(unsigned short* text)
{
    // 16-bit units whatever the host's wchar_t is.
    return fromUnits(text);
}

QString KQTConvert::TChar_To_QString(unsigned short* const text)
{
    return fromUnits(text);
}

QString KQTConvert::LPCTSTR_To_QString(const unsigned short* text)
{
    return fromUnits(text);
}

QString KQTConvert::Char_To_QString(char* const text)
{
    return GvTextCodec::fromGbk(text);
}

QString KQTConvert::LPBYTE_To_QString(unsigned char* text)
{
    // The cast picks the const char* overload, which handles null and stops at the first zero
    // byte.
    return GvTextCodec::fromGbk(reinterpret_cast<const char*>(text));
}

} // namespace kelpstone::win32
