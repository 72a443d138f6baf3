/*
 * Converts between QString and GBK bytes through one codec, looked up on first use and kept. Where
 * Qt offers no GBK codec, both directions fall back to Latin-1.
 */
#include "gvtextcodec.h"

#include <QTextCodec>

namespace {
QTextCodec* gbk()
{
    static QTextCodec* codec = QTextCodec::codecForName("GBK");
    return codec;
}
} // namespace

QByteArray GvTextCodec::toGbk(const QString& text)
{
    QTextCodec* c = gbk();
    return c ? c->fromUnicode(text) : text.toLatin1();
}

QString GvTextCodec::fromGbk(const QByteArray& bytes)
{
    QTextCodec* c = gbk();
    return c ? c->toUnicode(bytes) : QString::fromLatin1(bytes);
}

QString GvTextCodec::fromGbk(const char* text)
{
    return text ? fromGbk(QByteArray(text)) : QString();
}
