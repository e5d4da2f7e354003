// SPDX-License-Identifier: GPL-3.0-or-later
#include "guidetypography.h"

#include "qtcompat.h"

#include <QHash>
#include <QList>
#include <QVector>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <functional>
#include <numeric>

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


// Qt's reader joins an empty cell to the one before it; here an empty cell is a place to
// write in, with its own borders.
void SplitJoinedCells(QTextTable *table)
{
    for (int row = 0; row < table->rows(); ++row) {
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            if (cell.row() == row && cell.column() == column && cell.columnSpan() > 1)
                table->splitCell(row, column, 1, 1);
        }
    }
}

QString CellText(const QTextTableCell &cell)
{
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

QString HeaderKey(const QTextTable *table)
{
    QStringList header;
    for (int column = 0; column < table->columns(); ++column)
        header << CellText(table->cellAt(0, column));
    return header.join(u'|');
}

// The rows blank but for their first cell get room for handwriting; tells whether there
// were any. The header row names the columns, whatever follows.
bool OpenUpBlankRows(QTextTable *table)
{
    bool any = false;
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
        any = any || blank;
    }
    return any;
}

// An empty table would share its width out evenly. Each column gets a share as long as the
// longest text in it of any table under the same header, a filled example of it, so that
// there is room to write the same; none less than an eighth, for a number of a few digits.
void GiveColumnsRoomFor(QTextTable *table, const QVector<int> &lengths)
{
    int total = 0;
    for (int length : lengths)
        total += std::max(length, 1);
    QList<qreal> shares;
    for (int length : lengths)
        shares << std::max(qreal(std::max(length, 1)) / total, 0.125);
    const qreal sum = std::accumulate(shares.begin(), shares.end(), 0.0);
    QVector<QTextLength> widths;
    for (qreal share : shares)
        widths << QTextLength(QTextLength::PercentageLength, 100 * share / sum);
    QTextTableFormat format = table->format();
    format.setColumnWidthConstraints(widths);
    table->setFormat(format);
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
            if (fragment.charFormat().isImageFormat() || QtCompat::IsMarkdownCodeSpan(block, fragment.charFormat()))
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
    QList<QTextTable *> tables;
    ForEachTable(document.rootFrame(), [&](QTextTable *table) { tables << table; });
    QHash<QString, QVector<int>> longest;   // by header: each column's longest text
    for (QTextTable *table : tables) {
        SplitJoinedCells(table);
        QVector<int> &lengths = longest[HeaderKey(table)];
        lengths.resize(table->columns());
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < table->columns(); ++column)
                lengths[column] = std::max(lengths[column], int(CellText(table->cellAt(row, column)).size()));
        }
    }
    // A filled table and the blank one under the same header line up, column by column.
    QSet<QString> forHandwriting;
    for (QTextTable *table : tables) {
        if (OpenUpBlankRows(table))
            forHandwriting << HeaderKey(table);
    }
    for (QTextTable *table : tables) {
        if (forHandwriting.contains(HeaderKey(table)))
            GiveColumnsRoomFor(table, longest.value(HeaderKey(table)));
    }
}
