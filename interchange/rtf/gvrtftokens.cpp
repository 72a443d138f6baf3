/*
 * Cuts RTF text into tokens, one for each call of next(). Each token begins where the last one
 * ended, so joining their slices gives the text back unchanged, and each call moves at least one
 * byte, so loops over it end. Words are views into the scanned text, which must outlive them.
 */
#include "gvrtftokens.h"

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

bool GvRtfTokens::next(GvRtfToken& t)
{
    const qsizetype n = m_text.size();
    if (m_pos >= n)
        return false;
    // Clears what the previous token left, above all hasParam.
    t = GvRtfToken();
    t.begin = m_pos;
    const char c = m_text.at(m_pos);
    if (c == '{' || c == '}') {
        t.type = c == '{' ? GvRtfToken::Type::Open : GvRtfToken::Type::Close;
        t.end = ++m_pos;
        return true;
    }
    if (c != '\\') {
        while (m_pos < n && m_text.at(m_pos) != '{' && m_text.at(m_pos) != '}' && m_text.at(m_pos) != '\\')
            ++m_pos;
        t.type = GvRtfToken::Type::Text;
        t.end = m_pos;
        return true;
    }

    ++m_pos;
    if (m_pos >= n || !isLetter(m_text.at(m_pos))) {
        // A control symbol; \'hh carries two hex digits.
        t.type = GvRtfToken::Type::Symbol;
        if (m_pos < n) {
            t.word = QByteArrayView(m_text.constData() + m_pos, 1);
            const bool hex = m_text.at(m_pos) == '\'';
            ++m_pos;
            if (hex)
                m_pos = qMin(n, m_pos + 2);
        }
        t.end = m_pos;
        return true;
    }

    // A control word: letters, an optional signed number, one blank eaten.
    const qsizetype w = m_pos;
    while (m_pos < n && isLetter(m_text.at(m_pos)) && m_pos - w < 32)
        ++m_pos;
    t.type = GvRtfToken::Type::Word;
    t.word = QByteArrayView(m_text.constData() + w, m_pos - w);
    const qsizetype p = m_pos;
    bool negative = false;
    // A minus belongs to the number only if a digit follows; in "\b-x" the "-x" is text.
    if (m_pos < n && m_text.at(m_pos) == '-' && m_pos + 1 < n && isDigit(m_text.at(m_pos + 1))) {
        negative = true;
        ++m_pos;
    }
    qint64 value = 0;
    int digits = 0;
    // Ten digits at most, which a qint64 holds with ease; an eleventh starts the next token.
    while (m_pos < n && isDigit(m_text.at(m_pos)) && digits < 10) {
        value = value * 10 + (m_text.at(m_pos) - '0');
        ++m_pos;
        ++digits;
    }
    if (digits > 0) {
        t.hasParam = true;
        t.param = negative ? -value : value;
    } else {
        m_pos = p;
    }
    if (m_pos < n && m_text.at(m_pos) == ' ')
        ++m_pos;

    // \binN: N raw bytes follow.
    if (t.word == QByteArrayView("bin") && t.hasParam && t.param > 0) {
        t.type = GvRtfToken::Type::Binary;
        // Skipping by count keeps braces and backslashes among the raw bytes from being read as
        // RTF: "\bin3 }}x" is one token of 9 bytes. A count beyond the end stops at the end.
        m_pos = qMin<qint64>(n, m_pos + t.param);
    }
    t.end = m_pos;
    return true;
}
