// Typesets a Markdown help document into a PDF file of A4 pages:
//     gvhelpmaker <document.md> <document.pdf>
// The first level-one heading is the document's title; the folder of the
// PDF is made when missing. Exit code 0, or 1 with the reason on stderr.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextStream>

#include <cstdio>

namespace {

int fail(const QString& why)
{
    std::fprintf(stderr, "gvhelpmaker: %s\n", qPrintable(why));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return fail(QStringLiteral("usage: gvhelpmaker <document.md> <document.pdf>"));

    // 1. The Markdown text (UTF-8).
    QFile in(args.at(1));
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(args.at(1)));
    const QString markdown = QString::fromUtf8(in.readAll());
    if (markdown.trimmed().isEmpty())
        return fail(QStringLiteral("%1 is empty").arg(args.at(1)));
    const QRegularExpressionMatch heading =
        QRegularExpression(QStringLiteral("^#\\s+(.+)$"), QRegularExpression::MultilineOption).match(markdown);

    // 2. A4 pages with 20 mm margins.
    const QString out = args.at(2);
    QDir().mkpath(QFileInfo(out).absolutePath());
    QPdfWriter writer(out);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setCreator(QStringLiteral("Terravex"));
    if (heading.hasMatch())
        writer.setTitle(heading.captured(1).trimmed());

    // 3. The document laid out on the writer itself, so that point sizes
    //    hold on paper, in a font that holds Chinese.
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&writer);
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(10.5);
    document.setDefaultFont(font);
    document.setPageSize(writer.pageLayout().paintRectPixels(writer.resolution()).size());
    document.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    document.print(&writer);
    if (!QFileInfo(out).exists() || QFileInfo(out).size() == 0)
        return fail(QStringLiteral("cannot write %1").arg(out));
    return 0;
}
