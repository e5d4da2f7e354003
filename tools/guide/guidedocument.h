// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QTextDocument>

#include <memory>

// The teacher's guide: one Markdown file with pictures beside it, made into the two forms
// a school computer opens without extra software, a PDF and an HTML page that carries its
// pictures inside. Both come out as the same bytes whenever the same source is made on
// the same system: the PDF's dates are the given time and its identifier follows from the
// text, not from the moment or a random number.
class GuideDocument
{
public:
    // Reads the Markdown file and every picture it names; error() says what failed.
    explicit GuideDocument(const QString &markdownFile);

    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    // What both forms are made from, read and set for print but not yet laid out on pages.
    const QTextDocument &document() const { return *m_document; }

    bool writeHtml(const QString &file);
    bool writePdf(const QString &file, const QDateTime &made);

private:
    bool fail(const QString &message);

    std::unique_ptr<QTextDocument> m_document;
    QString m_title;
    QString m_error;
    QHash<QString, QByteArray> m_pictureBytes;   // each picture file as read, by its name
};
