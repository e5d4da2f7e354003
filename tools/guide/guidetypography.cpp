// SPDX-License-Identifier: GPL-3.0-or-later
#include "guidetypography.h"

#include <QList>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <functional>

namespace {

constexpr int kCaptionProperty = QTextFormat::UserProperty + 1;
// Pixels of 96 to the inch above and below an empty cell's line: some 7.5 mm a row, the
// height of a ruled exercise book's line.
constexpr int kHandwritingPadding = 5;

// The one picture of a paragraph that holds nothing else, and its alt text.
bool IsPictureParagraph(const QTextBlock &block, QString *altText)
{
    auto it = block.begin();
    if (it.atEnd() || !it.fragment().charFormat().isImageFormat() || it.fragment().length() != 1)
        return false;
    const QTextFragment picture = it.fragment();
    ++it;
    if (!it.atEnd())
        return false;
    *altText = picture.charFormat().property(QTextFormat::ImageAltText).toString();
    return true;
}

void Centre(QTextCursor &cursor)
{
    QTextBlockFormat format = cursor.blockFormat();
    format.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(format);
}

void ForEachTable(QTextFrame *frame, const std::function<void(QTextTable *)> &visit)
{
    for (QTextFrame *child : frame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child))
            visit(table);
        ForEachTable(child, visit);
    }
}

bool IsEmptyCell(const QTextTableCell &cell)
{
    return cell.firstPosition() == cell.lastPosition();
}

} // namespace

bool IsCaption(const QTextBlock &block)
{
    return block.blockFormat().boolProperty(kCaptionProperty);
}

void AddCaptions(QTextDocument &document)
{
    QList<QTextBlock> pictures;
    QStringList altTexts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString alt;
        if (IsPictureParagraph(block, &alt)) {
            pictures << block;
            altTexts << alt;
        }
    }
    // A block stays the same block while text goes in elsewhere, so the list holds.
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        QTextCursor cursor(pictures.at(i));
        Centre(cursor);
        QTextBlockFormat captionBlock = cursor.blockFormat();
        captionBlock.setTopMargin(2);
        captionBlock.setBottomMargin(12);
        captionBlock.setProperty(kCaptionProperty, true);
        QTextCharFormat captionText;
        captionText.setFontItalic(true);
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.insertBlock(captionBlock, captionText);
        cursor.insertText(QStringLiteral("Рисунок %1. %2").arg(i + 1).arg(altTexts.at(i)), captionText);
        // The picture's own paragraph gives its space below to the caption.
        QTextCursor above(pictures.at(i));
        QTextBlockFormat pictureBlock = above.blockFormat();
        pictureBlock.setBottomMargin(0);
        above.setBlockFormat(pictureBlock);
    }
}

void BindNumbers(QTextDocument &document)
{
    // A blank with a digit before it and a group of exactly three digits after it.
    static const QRegularExpression groupGap(QStringLiteral("(?<=[0-9]) (?=[0-9]{3}(?![0-9]))"));
    QList<int> gaps;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat() || fragment.charFormat().fontFixedPitch())
                continue;
            auto matches = groupGap.globalMatch(fragment.text());
            while (matches.hasNext())
                gaps << fragment.position() + int(matches.next().capturedStart());
        }
    }
    // One character for one: the positions gathered above stay where they are.
    QTextCursor cursor(&document);
    for (int at : gaps) {
        cursor.setPosition(at + 1);
        const QTextCharFormat format = cursor.charFormat();
        cursor.setPosition(at, QTextCursor::KeepAnchor);
        cursor.insertText(QString(QChar::Nbsp), format);
    }
}

void BreakBeforeChapters(QTextDocument &document)
{
    bool title = true;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() != 1)
            continue;
        if (title) {
            title = false;
            continue;
        }
        QTextCursor cursor(block);
        QTextBlockFormat format = block.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor.setBlockFormat(format);
    }
}

void OpenUpEmptyRows(QTextDocument &document)
{
    ForEachTable(document.rootFrame(), [](QTextTable *table) {
        // Qt's reader joins an empty cell to the one before it; here an empty cell is a
        // place to write in, with its own borders.
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                if (cell.row() == row && cell.column() == column && cell.columnSpan() > 1)
                    table->splitCell(row, column, 1, 1);
            }
        }
        // The header row names the columns, whatever follows.
        for (int row = 1; row < table->rows(); ++row) {
            bool blank = table->columns() > 1;
            for (int column = 1; column < table->columns() && blank; ++column)
                blank = IsEmptyCell(table->cellAt(row, column));
            for (int column = 0; column < table->columns() && blank; ++column) {
                QTextTableCell cell = table->cellAt(row, column);
                QTextTableCellFormat format = cell.format().toTableCellFormat();
                format.setTopPadding(kHandwritingPadding);
                format.setBottomPadding(kHandwritingPadding);
                cell.setFormat(format);
            }
        }
    });
}
