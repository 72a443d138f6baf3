#pragma once
// Text conversions for calls that take Windows-style text pointers.
//
// The QString -> pointer forms return buffers that own their text (with a
// terminating zero): keep the result alive while the pointer (c_str() /
// data()) is in use. 8-bit text is GBK both ways.
#include "gvglobal_export.h"

#include <QString>
#include <string>
#include <vector>

namespace kelpstone::win32 {

class GVGLOBAL_EXPORT KQTConvert
{
public:
    // GBK bytes of the text; c_str() is the zero-terminated 8-bit text.
    static std::string QString_To_LPCSTR(const QString& text);
    // UTF-16 code units of the text followed by a zero unit.
    static std::vector<unsigned short> QString_To_LPCTSTR(const QString& text);
    static std::vector<unsigned short> QString_To_LPTSTR(const QString& text);

    // Zero-terminated 16-bit texts (null gives an empty text).
    static QString WCHAR_to_QString(unsigned short* text);
    static QString TChar_To_QString(unsigned short* const text);
    static QString LPCTSTR_To_QString(const unsigned short* text);
    // Zero-terminated GBK texts (null gives an empty text).
    static QString Char_To_QString(char* const text);
    static QString LPBYTE_To_QString(unsigned char* text);
};

} // namespace kelpstone::win32
