// SPDX-License-Identifier: GPL-3.0-or-later
// The wrong forms of docs/terms.md's table against every text a teacher or an administrator
// reads. The table is the only list of them, so the page and the check cannot drift apart.
//
// Given through the environment, since QtTest takes the command line for itself:
//   EUCLID_TERMS_ROOT   the source tree; docs/terms.md is read from it
//   EUCLID_TERMS_FILES  ':'-separated paths under the root, the last part of each may hold
//                       wildcards; every one of them must find a file
//   EUCLID_TERMS_BUILT  ':'-separated absolute paths of texts the build makes (metainfo,
//                       release notes); one that this build does not make is passed over
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include <utility>

class TestTerms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void eachPatternCatchesItsExamplesAndSparesTheTerm_data();
    void eachPatternCatchesItsExamplesAndSparesTheTerm();
    void noTextUsesAWrongForm_data();
    void noTextUsesAWrongForm();

private:
    struct Term {
        int line = 0;
        QString right;
        QStringList examples;
        QList<QRegularExpression> patterns;
    };
    QString m_root;
    QList<Term> m_terms;
    QStringList m_files;
};

namespace {

QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QStringList envList(const char *name)
{
    return QString::fromLocal8Bit(qgetenv(name)).split(u':', Qt::SkipEmptyParts);
}

// A table row's cells, split at the bars that are not escaped; an escaped bar is a bar
// inside the cell, as GitHub's Markdown reads it, code spans included.
QStringList cells(const QString &row)
{
    QStringList out;
    QString cell;
    for (int i = 1; i < int(row.size()); ++i) {
        if (row[i] == u'\\' && i + 1 < row.size() && row[i + 1] == u'|') {
            cell += u'|';
            ++i;
        } else if (row[i] == u'|') {
            out << cell.trimmed();
            cell.clear();
        } else {
            cell += row[i];
        }
    }
    return out;
}

QStringList captures(const QRegularExpression &re, const QString &text)
{
    QStringList out;
    auto it = re.globalMatch(text);
    while (it.hasNext())
        out << it.next().captured(0);
    return out;
}

int lineOf(const QString &text, qsizetype offset)
{
    return 1 + int(text.left(offset).count(QLatin1Char('\n')));
}

} // namespace

void TestTerms::initTestCase()
{
    m_root = QString::fromLocal8Bit(qgetenv("EUCLID_TERMS_ROOT"));
    QVERIFY2(!m_root.isEmpty(), "EUCLID_TERMS_ROOT is not set");
    const QString listPath = m_root + QStringLiteral("/docs/terms.md");
    const QStringList lines = readText(listPath).split(u'\n');

    // A row is a term when its third cell has a pattern in it; the header and the rule
    // under it have none.
    const QRegularExpression codeSpan(QStringLiteral("`([^`]+)`"));
    const QRegularExpression quoted(QStringLiteral("«[^»]*»"));
    for (int i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith(u'|'))
            continue;
        const QStringList row = cells(lines[i]);
        if (row.size() < 3)
            continue;
        Term term;
        term.line = i + 1;
        term.right = row[0];
        term.examples = captures(quoted, row[1]);
        auto it = codeSpan.globalMatch(row[2]);
        while (it.hasNext()) {
            const QString source = it.next().captured(1);
            QRegularExpression re(source, QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::UseUnicodePropertiesOption);
            QVERIFY2(re.isValid(), qPrintable(QStringLiteral("docs/terms.md:%1: `%2`: %3")
                                                  .arg(term.line).arg(source, re.errorString())));
            term.patterns << re;
        }
        if (!term.patterns.isEmpty())
            m_terms << term;
    }
    QVERIFY2(!m_terms.isEmpty(), qPrintable(listPath + QStringLiteral(": no term with a pattern")));

    for (const QString &entry : envList("EUCLID_TERMS_FILES")) {
        const QFileInfo where(m_root + u'/' + entry);
        const QStringList found = QDir(where.path()).entryList({where.fileName()}, QDir::Files,
                                                                QDir::Name);
        QVERIFY2(!found.isEmpty(), qPrintable(entry + QStringLiteral(": no such text in ") + m_root));
        for (const QString &name : found)
            m_files << where.path() + u'/' + name;
    }
    for (const QString &path : envList("EUCLID_TERMS_BUILT")) {
        if (QFileInfo::exists(path))
            m_files << path;
        else
            qInfo("Not made by this build, passed over: %s", qPrintable(path));
    }
    QVERIFY2(!m_files.isEmpty(), "EUCLID_TERMS_FILES names no text");
}

void TestTerms::eachPatternCatchesItsExamplesAndSparesTheTerm_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < m_terms.size(); ++i)
        QTest::addRow("terms.md:%d", m_terms[i].line) << i;
}

// A pattern that misses its own examples checks nothing; one that matches the term it
// guards would fail every correct text.
void TestTerms::eachPatternCatchesItsExamplesAndSparesTheTerm()
{
    QFETCH(int, index);
    const Term &term = m_terms[index];
    QVERIFY2(!term.examples.isEmpty(), "no example «…» of a wrong form in the second column");
    for (const QString &example : term.examples) {
        bool caught = false;
        for (const QRegularExpression &re : term.patterns)
            caught = caught || re.match(example).hasMatch();
        QVERIFY2(caught, qPrintable(example + QStringLiteral(" is caught by none of the row's patterns")));
    }
    for (const QRegularExpression &re : term.patterns) {
        const QRegularExpressionMatch m = re.match(term.right);
        QVERIFY2(!m.hasMatch(), qPrintable(u'`' + re.pattern() + QStringLiteral("` matches the right form: ")
                                           + m.captured(0)));
    }
}

void TestTerms::noTextUsesAWrongForm_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shown");
    for (const QString &path : m_files) {
        const QString shown = path.startsWith(m_root + u'/') ? path.mid(m_root.size() + 1) : path;
        QTest::newRow(qPrintable(shown)) << path << shown;
    }
}

// The whole text at once: a wrong form broken over two lines is still wrong.
void TestTerms::noTextUsesAWrongForm()
{
    QFETCH(QString, path);
    QFETCH(QString, shown);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path + QStringLiteral(": ") + file.errorString()));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY2(!text.trimmed().isEmpty(), qPrintable(path + QStringLiteral(" is empty")));

    QMap<int, QStringList> found; // by line, so that the report reads down the file
    for (const Term &term : std::as_const(m_terms)) {
        for (const QRegularExpression &re : term.patterns) {
            auto it = re.globalMatch(text);
            while (it.hasNext()) {
                const QRegularExpressionMatch m = it.next();
                QString wrong = m.captured(0);
                wrong.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
                const int line = lineOf(text, m.capturedStart());
                found[line] << QStringLiteral("%1:%2: «%3» — пишем: %4 (docs/terms.md:%5)")
                                   .arg(shown)
                                   .arg(line)
                                   .arg(wrong, term.right)
                                   .arg(term.line);
            }
        }
    }
    QStringList report;
    for (const QStringList &atLine : std::as_const(found))
        report << atLine;
    QVERIFY2(report.isEmpty(), qPrintable(u'\n' + report.join(u'\n')));
}

QTEST_GUILESS_MAIN(TestTerms)
#include "tst_terms.moc"
