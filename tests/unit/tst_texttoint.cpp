// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/texttoint.h"

#include <QString>
#include <QTest>

#include <limits>

// Checks TextToInt32, which turns a text into an optional 32-bit integer, against a table of texts
// that must convert and texts that must not. QTest runs the data slot first, matched by its name,
// and then convertsOnlyWholeNumberTexts() once for each row. The rows come from small helpers that
// fix the column order, so a table line holds a name, a text and, if the text is a number, its
// value. Another slot passes views that begin or end inside a longer string. No state is shared
// between rows.
class TestTextToInt : public QObject
{
    Q_OBJECT

private slots:
    void convertsOnlyWholeNumberTexts_data();
    void convertsOnlyWholeNumberTexts();
    void readsOnlyTheViewedCharacters();
};

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The order text, valid, value must match the addColumn calls in the data slot, and the row goes
// into whichever table is being filled, so this works only when called from there.
void accepted(const char *name, const QString &text, std::int32_t value)
{
    QTest::newRow(name) << text << true << value;
}

void rejected(const char *name, const QString &text)
{
    // The 0 is not compared: the test looks at the value only when valid is true.
    QTest::newRow(name) << text << false << 0;
}

// Inserts the character as a QChar, so a NUL or half of a surrogate pair stays one character of
// the text. Written inside a plain literal, the NUL would end the string.
QString withChar(const QString &before, char16_t c, const QString &after = QString())
{
    return before + QChar(c) + after;
}

} // namespace

void TestTextToInt::convertsOnlyWholeNumberTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<std::int32_t>("value");

    // Decimal forms.
    accepted("zero", "0", 0);
    accepted("plain", "12", 12);
    accepted("plus sign", "+12", 12);
    accepted("minus sign", "-12", -12);
    accepted("minus zero", "-0", 0);
    accepted("leading zero", "012", 12);
    accepted("30 zeros then 12", QString(30, u'0') + "12", 12);
    accepted("blank then leading zero", " 012", 12);
    accepted("blanks then minus", "   -5", -5);
    accepted("largest", "2147483647", kMax);
    accepted("largest with plus", "+2147483647", kMax);
    accepted("smallest", "-2147483648", kMin);
    accepted("smallest with leading zeros", "-000000000002147483648", kMin);

    // Hexadecimal forms: every prefix, either case of digits, the full 32-bit pattern.
    accepted("dollar", "$1F", 31);
    accepted("x", "x1f", 31);
    accepted("X", "X1F", 31);
    accepted("0x", "0x1F", 31);
    accepted("0X", "0X1f", 31);
    accepted("mixed case digits", "$aBcD", 0xABCD);
    accepted("hex zero", "$0", 0);
    accepted("blanks then hex", "  0x10", 16);
    accepted("dollar all ones", "$FFFFFFFF", -1);
    accepted("0x all ones", "0xFFFFFFFF", -1);
    accepted("hex largest", "$7FFFFFFF", kMax);
    accepted("hex top bit", "x80000000", kMin);
    // Leading zeros do not count towards the 32 bits: twenty digits pass here because the
    // significant ones are FFFFFFFF, while $100000000 below is refused with only nine.
    accepted("hex leading zeros", "$000000000000FFFFFFFF", -1);

    // A sign before the prefix negates the pattern modulo 2^32.
    accepted("plus dollar", "+$1F", 31);
    accepted("minus dollar", "-$1", -1);
    accepted("minus x", "-x10", -16);
    accepted("minus X", "-X10", -16);
    accepted("minus 0x", "-0x10", -16);
    accepted("plus 0X", "+0X10", 16);
    // 2^32 - 0xFFFFFFFF = 1. The decimal text of the same size, -4294967295, is refused further
    // down, because only hexadecimal forms wrap.
    accepted("minus all ones", "-$FFFFFFFF", 1);
    // 2^32 - 0x80000000 is 0x80000000 again, so the smallest value is its own negative.
    accepted("minus top bit", "-$80000000", kMin);
    accepted("minus hex largest", "-0x7FFFFFFF", -kMax);

    // Nothing that is not a number.
    rejected("empty", "");
    rejected("blanks alone", "   ");
    rejected("plus alone", "+");
    rejected("minus alone", "-");
    rejected("blanks then minus alone", "  -");
    rejected("letters", "abc");
    rejected("digits then letter", "12a");
    rejected("exponent", "1e3");
    rejected("decimal point", "1.5");
    rejected("trailing point", "1.");
    rejected("leading point", ".5");
    rejected("thousands separator", "1,000");
    rejected("binary prefix", "0b101");
    rejected("hash prefix", "#FF");
    rejected("hex suffix", "FFh");

    // Blanks, signs and prefixes in the wrong place or number.
    rejected("trailing blank", "12 ");
    rejected("blank after sign", "- 5");
    rejected("blank inside", "1 2");
    rejected("two minus signs", "--5");
    rejected("plus then minus", "+-5");
    rejected("two plus signs", "++5");
    rejected("sign after digits", "5-");
    rejected("leading tab", "\t12");
    rejected("trailing tab", "12\t");
    rejected("leading line break", "\n12");
    rejected("trailing line break", "12\n");

    // Prefixes without digits or with something wrong after them.
    rejected("dollar alone", "$");
    rejected("x alone", "x");
    rejected("0x alone", "0x");
    rejected("0X alone", "0X");
    rejected("minus x alone", "-x");
    rejected("plus dollar alone", "+$");
    rejected("blank after prefix", "$ 1");
    rejected("sign after prefix", "$-1");
    rejected("plus after prefix", "0x+1");
    rejected("two prefixes", "$$1");
    rejected("0x twice", "0x0x1");
    rejected("two zeros then x", "00x1");
    rejected("zero then dollar", "0$1");
    rejected("digit then x", "1x1");
    rejected("not a hex digit", "$1G");
    rejected("hex digits without prefix", "FF");

    // Out of range.
    rejected("largest plus one", "2147483648");
    rejected("largest plus one with plus", "+2147483648");
    // The limits are not symmetric: 2147483648 is accepted with a minus and refused without one,
    // so the sign has to be known before the range is judged.
    rejected("smallest minus one", "-2147483649");
    rejected("unsigned largest", "4294967295");
    rejected("2^32", "4294967296");
    rejected("minus 2^32 plus 1", "-4294967295");
    rejected("twenty nines", "99999999999999999999");
    rejected("hex 33 bits", "$100000000");
    rejected("0x 33 bits", "0x100000000");
    rejected("minus hex 33 bits", "-$100000000");
    rejected("hex far too big", "$FFFFFFFFFFFFFFFFFFFF");

    // Characters that only look like digits or blanks, and NUL anywhere.
    rejected("full-width digits", QString::fromUtf16(u"\uFF11\uFF12"));
    rejected("Arabic-Indic digits", QString::fromUtf16(u"\u0661\u0662"));
    rejected("Devanagari digits", QString::fromUtf16(u"\u0967\u0968"));
    rejected("superscript two", QString::fromUtf16(u"1\u00B2"));
    // U+0131 has the low byte 0x31, the code of the digit 1. A conversion that cut characters down
    // to eight bits would read this as 11; the next two rows do the same with a blank and a minus.
    rejected("low byte is a digit", withChar("1", u'\u0131'));
    rejected("low byte is a blank", withChar("", u'\u0120', "12"));
    rejected("low byte is a minus", withChar("", u'\u012D', "5"));
    rejected("full-width x prefix", withChar("0", u'\uFF58', "1"));
    rejected("no-break space before", withChar("", u'\u00A0', "12"));
    rejected("ideographic space before", withChar("", u'\u3000', "12"));
    rejected("full-width minus", withChar("", u'\uFF0D', "5"));
    rejected("minus sign U+2212", withChar("", u'\u2212', "5"));
    rejected("lone surrogate after", withChar("12", u'\xD800'));
    rejected("NUL alone", withChar("", u'\0'));
    rejected("NUL after", withChar("12", u'\0'));
    rejected("NUL before", withChar("", u'\0', "12"));
    rejected("NUL inside", withChar("1", u'\0', "2"));
    rejected("NUL after prefix", withChar("$", u'\0', "1"));

    // The longest texts the dialog lets through.
    accepted("255: blanks then largest", QString(245, u' ') + "2147483647", kMax);
    accepted("255: zeros", QString(255, u'0'), 0);
    accepted("255: zeros then smallest", "-" + QString(244, u'0') + "2147483648", kMin);
    accepted("255: hex zeros then all ones", "$" + QString(246, u'0') + "FFFFFFFF", -1);
    rejected("255: nines", QString(255, u'9'));
    rejected("255: blanks then trailing blank", QString(253, u' ') + "1 ");
    rejected("255: hex digits", "$" + QString(254, u'F'));
}

void TestTextToInt::convertsOnlyWholeNumberTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(std::int32_t, value);

    // The QString passes as a whole here; the views that cover part of a text are left to
    // readsOnlyTheViewedCharacters().
    const std::optional<std::int32_t> result = TextToInt32(text);
    QCOMPARE(result.has_value(), valid);
    // An empty optional must not be dereferenced, so the value is read only in rows that expect
    // one.
    if (valid)
        QCOMPARE(*result, value);
}

// A view into a longer text carries no terminator; whatever follows it must not count.
void TestTextToInt::readsOnlyTheViewedCharacters()
{
    // The views are "12", "34" and "12x". The first is followed by an x that would spoil it, the
    // second starts in mid-text, and the third takes the x in and so must be refused.
    const QString text = QStringLiteral("12x34");
    QCOMPARE(TextToInt32(QStringView(text).left(2)), std::optional<std::int32_t>(12));
    QCOMPARE(TextToInt32(QStringView(text).mid(3)), std::optional<std::int32_t>(34));
    QCOMPARE(TextToInt32(QStringView(text).left(3)), std::nullopt);
}

// Creates no application object, as nothing here needs an event loop, fonts or a screen.
QTEST_APPLESS_MAIN(TestTextToInt)

#include "tst_texttoint.moc"
