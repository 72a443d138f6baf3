#pragma once
// A scanner of RTF text into groups, control words, control symbols, binary
// runs and plain text, each token with its place in the text. Enough to take
// documents apart and put them together again, not to lay them out.
#include <QByteArray>
#include <QByteArrayView>

struct GvRtfToken
{
    enum class Type { Open, Close, Word, Symbol, Binary, Text };
    Type type = Type::Text;
    qsizetype begin = 0;     // [begin, end) in the text, the delimiting blank included
    qsizetype end = 0;
    QByteArrayView word;     // a control word's letters, a symbol's character
    bool hasParam = false;
    qint64 param = 0;
};

class GvRtfTokens
{
public:
    explicit GvRtfTokens(const QByteArray& text, qsizetype from = 0)
        : m_text(text), m_pos(from)
    {
    }

    // The next token; false at the end of the text.
    bool next(GvRtfToken& t);
    qsizetype pos() const { return m_pos; }
    void seek(qsizetype pos) { m_pos = pos; }

private:
    const QByteArray& m_text;
    qsizetype m_pos;
};
