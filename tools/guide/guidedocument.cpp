// SPDX-License-Identifier: GPL-3.0-or-later
#include "guidedocument.h"

#include "guidetypography.h"
#include "qtcompat.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextCursor>
#include <QTextTable>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The body face and size: a printed page read at arm's length, and on screen the same.
constexpr qreal kBodyPoints = 11.5;
// The window's pictures, 819 pixels wide, take 150 mm of the page's 170.
constexpr qreal kPictureMillimetres = 150;
constexpr int kPdfDpi = 300;
// Room around a table cell's text, in pixels of 96 to the inch: the worksheet's two tables
// of thirteen steps each fit one page.
constexpr int kCellPadding = 3;
const QMarginsF kPageMarginsMm(20, 15, 20, 15);
// The page number's band under the text.
constexpr qreal kFooterMillimetres = 8;

QFont BodyFont()
{
    for (const QString &family : {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")}) {
        if (QtCompat::FontFamilies().contains(family)) {
            QFont font(family);
            font.setPointSizeF(kBodyPoints);
            return font;
        }
    }
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(kBodyPoints);
    return font;
}

// Calls visit for each picture's fragment of the document, in order.
void ForEachPicture(QTextDocument &document, const std::function<void(const QTextFragment &)> &visit)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                visit(it.fragment());
        }
    }
}

// Qt's Markdown reader leaves tables with double lines and no room in the cells, and
// code in a face as large as the body's, which looks larger; and its headings sit close
// to the text before them. Sizes are in pixels of 96 to the inch.
void Polish(QTextDocument &document)
{
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        cursor.setPosition(block.position());
        if (QTextTable *table = cursor.currentTable()) {
            QTextTableFormat format = table->format();
            if (format.cellPadding() != kCellPadding) {
                format.setBorderCollapse(true);
                format.setBorder(1);
                format.setBorderBrush(QColor(0xA0, 0xA0, 0xA0));
                // Qt draws the inner lines of its default outset border nearly white, too
                // faint on paper for the lines a student writes between.
                format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
                format.setCellSpacing(0);
                format.setCellPadding(kCellPadding);
                format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
                // The left half of a collapsed border would lie outside the page's text.
                format.setLeftMargin(1);
                format.setTopMargin(4);
                format.setBottomMargin(8);
                table->setFormat(format);
            }
        }
        const int level = block.blockFormat().headingLevel();
        if (level >= 2) {
            QTextBlockFormat format = block.blockFormat();
            format.setTopMargin(level == 2 ? 18 : 12);
            format.setBottomMargin(6);
            cursor.setBlockFormat(format);
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            if (!QtCompat::IsMarkdownCodeSpan(block, format) || format.isImageFormat())
                continue;
            format.setFontFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
            format.setFontPointSize(kBodyPoints * 0.9);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
}

void SetPictureFormat(QTextDocument &document, const QTextFragment &fragment,
                      const QTextImageFormat &format)
{
    QTextCursor cursor(&document);
    cursor.setPosition(fragment.position());
    cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
    cursor.setCharFormat(format);
}

// The document's metadata as XMP, which Qt would otherwise fill with the moment of
// writing and a random identifier.
QByteArray Xmp(const QString &title, const QDateTime &made, const QUuid &id)
{
    const QString date = made.toUTC().toString(Qt::ISODate);
    const QString uuid = id.toString(QUuid::WithoutBraces);
    const QString escapedTitle = title.toHtmlEscaped();
    return QStringLiteral(
               "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
               "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
               "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
               "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
               " xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\""
               " xmlns:xmpMM=\"http://ns.adobe.com/xap/1.0/mm/\">\n"
               "<dc:title><rdf:Alt><rdf:li xml:lang=\"ru\">%1</rdf:li></rdf:Alt></dc:title>\n"
               "<xmp:CreateDate>%2</xmp:CreateDate>\n"
               "<xmp:ModifyDate>%2</xmp:ModifyDate>\n"
               "<xmp:MetadataDate>%2</xmp:MetadataDate>\n"
               "<xmpMM:DocumentID>uuid:%3</xmpMM:DocumentID>\n"
               "<xmpMM:InstanceID>uuid:%3</xmpMM:InstanceID>\n"
               "</rdf:Description>\n"
               "</rdf:RDF>\n"
               "</x:xmpmeta>\n"
               "<?xpacket end='w'?>\n")
        .arg(escapedTitle, date, uuid)
        .toUtf8();
}

// Qt writes the moment of writing into the PDF's document information, as
// (D:YYYYMMDDHHmmSS and the zone: the creation date, and from Qt 6.8 on the modification
// date too. Run with TZ=UTC the zone says UTC ("Z" or "+00'00'"). The fourteen digits are
// overwritten with the given time: the same length keeps every object's offset in the
// cross-reference table.
bool FixInformationDate(QByteArray &pdf, const QByteArray &name, const QDateTime &made)
{
    const QByteArray key = '/' + name + " (D:";
    const qsizetype at = pdf.indexOf(key);
    if (at < 0)
        return true;   // nothing to fix
    const qsizetype start = at + key.size();
    const QByteArray digits = made.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    const qsizetype end = pdf.indexOf(')', start);
    if (end < 0)
        return false;
    const QByteArray written = pdf.mid(start, end - start);
    const QByteArray zone = written.mid(digits.size());
    const bool digitsOnly = std::all_of(written.begin(), written.begin() + std::min(written.size(), digits.size()),
                                        [](char c) { return c >= '0' && c <= '9'; });
    if (written.size() < digits.size() || !digitsOnly || (zone != "Z" && zone != "+00'00'"))
        return false;
    pdf.replace(start, digits.size(), digits);
    return true;
}


// The document as it is printed: the pictures at their printed width, a page break
// before each of the blocks numbered in breaks, laid out for device in pages of pageSize.
// Everything is set before the layout is made: a change to a document once it is broken
// into pages leaves the blocks after a table that spans two pages without lines.
std::unique_ptr<QTextDocument> PrintCopy(const QTextDocument &source, QPaintDevice *device,
                                         const QSizeF &pageSize, qreal pictureWidth,
                                         const QList<int> &breaks)
{
    std::unique_ptr<QTextDocument> print(source.clone());
    ForEachPicture(*print, [&](const QTextFragment &fragment) {
        QTextImageFormat format = fragment.charFormat().toImageFormat();
        const QImage image = print->resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
        format.setWidth(pictureWidth);
        format.setHeight(pictureWidth * image.height() / image.width());
        SetPictureFormat(*print, fragment, format);
    });
    for (int number : breaks) {
        const QTextBlock block = print->findBlockByNumber(number);
        QTextBlockFormat format = block.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(block).setBlockFormat(format);
    }
    print->documentLayout()->setPaintDevice(device);
    print->setDefaultFont(source.defaultFont());
    print->setPageSize(pageSize);
    print->pageCount();   // lays it out
    return print;
}

// The page of a block's line, as laid out.
int PageOf(const QTextBlock &block, int line, qreal pageHeight, bool bottom)
{
    const QTextLine textLine = block.layout()->lineAt(line);
    const qreal y = block.layout()->position().y() + (bottom ? textLine.rect().bottom() - 1 : textLine.y() + 1);
    return int(y / pageHeight);
}

// The first block that the end of a page parts from what belongs under it: a picture from
// its caption, a heading from the lines that follow it. -1 when there is none.
int FirstLooseBlock(const QTextDocument &print)
{
    const qreal pageHeight = print.pageSize().height();
    for (QTextBlock block = print.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        if (!layout || layout->lineCount() == 0)
            continue;
        if (IsCaption(block)) {
            const QTextBlock picture = block.previous();
            if (PageOf(picture, 0, pageHeight, false) != PageOf(block, layout->lineCount() - 1, pageHeight, true))
                return picture.blockNumber();
        } else if (block.blockFormat().headingLevel() > 0) {
            // Room for three of the heading's lines under it, or the heading goes over.
            const QTextLine last = layout->lineAt(layout->lineCount() - 1);
            const qreal bottom = layout->position().y() + last.rect().bottom();
            const qreal pageEnd = (std::floor(bottom / pageHeight) + 1) * pageHeight;
            if (pageEnd - bottom < 3 * last.height())
                return block.blockNumber();
        }
    }
    return -1;
}

// Qt writes an HTML 4 page of paragraphs. Made into a page in Russian, for a browser's
// hyphenation and a screen reader's voice, with each chapter in a section of its own,
// which a printer starts on a new sheet (the chapters' headings ask for that already).
QByteArray FinishHtml(QByteArray html)
{
    if (html.startsWith("<!DOCTYPE"))
        html.replace(0, html.indexOf('\n'), "<!DOCTYPE html>");
    html.replace("<html>", "<html lang=\"ru\">");
    // Qt writes a cell's own padding without a unit, which a browser ignores: the blank
    // rows of the worksheet would print as narrow as the filled ones.
    static const QRegularExpression unitless(QStringLiteral("(padding-(top|bottom|left|right)):([0-9.]+);"));
    html = QString::fromUtf8(html).replace(unitless, QStringLiteral("\\1:\\3px;")).toUtf8();
    // Lines of a readable length in a wide browser window; a narrow one or a phone shrinks
    // the pictures to its width instead of scrolling.
    html.replace("</head>",
                 "<style>body { max-width: 50em; margin: 1em auto; padding: 0 1em; }\n"
                 "img { max-width: 100%; height: auto; }\n"
                 "section + section { margin-top: 3em; padding-top: 1em; border-top: 2px solid #A0A0A0; }\n"
                 "@media print { body { max-width: none; margin: 0; }\n"
                 "  section + section { break-before: page; margin-top: 0; border-top: none; } }</style></head>");

    const qsizetype bodyTag = html.indexOf("<body");
    const qsizetype bodyEnd = html.lastIndexOf("</body>");
    if (bodyTag < 0 || bodyEnd < bodyTag)
        return html;
    const qsizetype bodyStart = html.indexOf('>', bodyTag) + 1;
    // Every chapter's heading after the title opens a section; Qt writes each block on a
    // line of its own.
    QList<qsizetype> chapters;
    for (qsizetype at = html.indexOf("\n<h1 ", bodyStart); at >= 0 && at < bodyEnd;
         at = html.indexOf("\n<h1 ", at + 1))
        chapters << at;
    html.insert(bodyEnd, "</section>\n");
    for (qsizetype i = chapters.size() - 1; i >= 1; --i)
        html.insert(chapters.at(i), "\n</section>\n<section>");
    html.insert(bodyStart, "\n<section>");
    return html;
}
} // namespace

GuideDocument::GuideDocument(const QString &markdownFile)
    : m_document(std::make_unique<QTextDocument>())
{
    QFile file(markdownFile);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("cannot read %1").arg(markdownFile));
        return;
    }
    const QString folder = QFileInfo(markdownFile).absolutePath();
    m_document->setDefaultFont(BodyFont());
    m_document->setMarkdown(QString::fromUtf8(file.readAll()), QTextDocument::MarkdownDialectGitHub);

    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 1) {
            m_title = block.text();
            break;
        }
    }
    if (m_title.isEmpty()) {
        fail(QStringLiteral("%1 has no heading of the first level for a title").arg(markdownFile));
        return;
    }
    m_document->setMetaInformation(QTextDocument::DocumentTitle, m_title);
    Polish(*m_document);
    AddCaptions(*m_document);
    BindNumbers(*m_document);
    BreakBeforeChapters(*m_document);
    OpenUpEmptyRows(*m_document);

    // Every picture is read now, from beside the Markdown file: a missing one stops the
    // build instead of leaving a hole in the guide.
    ForEachPicture(*m_document, [&](const QTextFragment &fragment) {
        const QString name = fragment.charFormat().toImageFormat().name();
        QFile picture(QFileInfo(QDir(folder), name).absoluteFilePath());
        QImage image;
        if (!picture.open(QIODevice::ReadOnly) || !image.loadFromData(picture.readAll())) {
            fail(QStringLiteral("%1 names the picture %2, which cannot be read").arg(markdownFile, name));
            return;
        }
        picture.seek(0);
        m_pictureBytes.insert(name, picture.readAll());
        m_document->addResource(QTextDocument::ImageResource, QUrl(name), image);
    });
}

bool GuideDocument::fail(const QString &message)
{
    if (m_error.isEmpty())
        m_error = message;
    return false;
}

bool GuideDocument::writeHtml(const QString &file)
{
    // The pictures go inside the page as data: URLs, as the PNG files are, so that the
    // one file shows them wherever it is copied.
    std::unique_ptr<QTextDocument> page(m_document->clone());
    ForEachPicture(*page, [&](const QTextFragment &fragment) {
        QTextImageFormat format = fragment.charFormat().toImageFormat();
        format.setName(QStringLiteral("data:image/png;base64,")
                       + QString::fromLatin1(m_pictureBytes.value(format.name()).toBase64()));
        SetPictureFormat(*page, fragment, format);
    });
    const QByteArray html = FinishHtml(page->toHtml().toUtf8());

    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(html) != html.size())
        return fail(QStringLiteral("cannot write %1").arg(file));
    return true;
}

bool GuideDocument::writePdf(const QString &file, const QDateTime &made)
{
    // The identifier of this text made at this time: the same source and time give the
    // same identifier, another text or version another.
    const QUuid id = QUuid::createUuidV5(QUuid(), m_document->toMarkdown() + made.toString(Qt::ISODate));
    {
        QPdfWriter writer(file);
        writer.setResolution(kPdfDpi);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         kPageMarginsMm, QPageLayout::Millimeter));
        writer.setTitle(m_title);
        writer.setCreator(QStringLiteral("euclid_guide"));
        writer.setDocumentXmpMetadata(Xmp(m_title, made, id));
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        writer.setDocumentId(id);
#endif

        const qreal dotsPerMm = kPdfDpi / 25.4;
        const QRectF body = writer.pageLayout().paintRectPixels(kPdfDpi);
        const qreal footer = kFooterMillimetres * dotsPerMm;
        const QSizeF pageSize(body.width(), body.height() - footer);
        // A picture's size in the document is in pixels of 96 to the inch, whatever the
        // device the layout is made for.
        const qreal pictureWidth = std::min(kPictureMillimetres, body.width() / dotsPerMm) / 25.4 * 96;
        // Laid out again with a page break before each block that the end of a page would
        // part from what belongs under it, one at a time, since each break moves what follows.
        QList<int> breaks;
        std::unique_ptr<QTextDocument> print;
        for (;;) {
            print = PrintCopy(*m_document, &writer, pageSize, pictureWidth, breaks);
            const int loose = FirstLooseBlock(*print);
            if (loose < 0 || breaks.contains(loose))
                break;
            breaks << loose;
        }

        QPainter painter(&writer);
        if (!painter.isActive())
            return fail(QStringLiteral("cannot write %1").arg(file));
        // The pictures are of text and sharp edges: stored as they are, not as JPEG.
        painter.setRenderHint(QPainter::LosslessImageRendering);
        const int pages = print->pageCount();
        const QRectF page(QPointF(0, 0), print->pageSize());
        for (int i = 0; i < pages; ++i) {
            if (i > 0)
                writer.newPage();
            painter.save();
            painter.translate(0, -page.height() * i);
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = page.translated(0, page.height() * i);
            painter.setClipRect(context.clip);
            print->documentLayout()->draw(&painter, context);
            painter.restore();
            QFont numberFont = m_document->defaultFont();
            numberFont.setPointSizeF(kBodyPoints - 1.5);
            painter.setFont(numberFont);
            painter.drawText(QRectF(0, page.height(), page.width(), footer),
                             Qt::AlignHCenter | Qt::AlignBottom, QString::number(i + 1));
        }
    }

    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadWrite))
        return fail(QStringLiteral("cannot read back %1").arg(file));
    QByteArray bytes = pdf.readAll();
    for (const char *name : {"CreationDate", "ModDate"}) {
        if (!FixInformationDate(bytes, name, made))
            return fail(QStringLiteral("%1: the %2 is not in the form expected").arg(file, QLatin1String(name)));
    }
    pdf.seek(0);
    if (pdf.write(bytes) != bytes.size())
        return fail(QStringLiteral("cannot write %1").arg(file));
    return true;
}
