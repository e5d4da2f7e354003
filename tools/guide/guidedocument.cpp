// SPDX-License-Identifier: GPL-3.0-or-later
#include "guidedocument.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <QUuid>

#include <algorithm>
#include <functional>

namespace {

// The body face and size: a printed page read at arm's length, and on screen the same.
constexpr qreal kBodyPoints = 11.5;
// The window's pictures, 819 pixels wide, take 150 mm of the page's 170.
constexpr qreal kPictureMillimetres = 150;
constexpr int kPdfDpi = 300;
const QMarginsF kPageMarginsMm(20, 15, 20, 15);
// The page number's band under the text.
constexpr qreal kFooterMillimetres = 8;

QFont BodyFont()
{
    for (const QString &family : {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")}) {
        if (QFontDatabase::families().contains(family)) {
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
            if (format.cellPadding() != 5) {
                format.setBorderCollapse(true);
                format.setBorder(1);
                format.setBorderBrush(QColor(0xA0, 0xA0, 0xA0));
                format.setCellSpacing(0);
                format.setCellPadding(5);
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
            if (!format.fontFixedPitch() || format.isImageFormat())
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
    QByteArray html = page->toHtml().toUtf8();
    // Lines of a readable length in a wide browser window; a narrow one or a phone shrinks
    // the pictures to its width instead of scrolling.
    html.replace("</head>",
                 "<style>body { max-width: 50em; margin: 1em auto; padding: 0 1em; }\n"
                 "img { max-width: 100%; height: auto; }</style></head>");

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

        // The pictures are sized first and the text laid out for the writer's resolution
        // after: a change to the document once it is broken into pages leaves the blocks
        // after a table that spans two pages without lines.
        std::unique_ptr<QTextDocument> print(m_document->clone());
        const qreal dotsPerMm = kPdfDpi / 25.4;
        const QRectF body = writer.pageLayout().paintRectPixels(kPdfDpi);
        const qreal footer = kFooterMillimetres * dotsPerMm;
        // A picture's size in the document is in pixels of 96 to the inch, whatever the
        // device the layout is made for.
        const qreal pictureWidth = std::min(kPictureMillimetres, body.width() / dotsPerMm) / 25.4 * 96;
        ForEachPicture(*print, [&](const QTextFragment &fragment) {
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QImage image =
                print->resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
            format.setWidth(pictureWidth);
            format.setHeight(pictureWidth * image.height() / image.width());
            SetPictureFormat(*print, fragment, format);
        });
        print->documentLayout()->setPaintDevice(&writer);
        print->setDefaultFont(m_document->defaultFont());
        print->setPageSize(QSizeF(body.width(), body.height() - footer));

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
