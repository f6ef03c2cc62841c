// The days a connection runs on: the marks as Czech timetables print them, and the Czech
// public holidays that decide whether a working-day or a Sunday train runs.
#include "DnyProvozu.h"
#include "Svatky.h"
#include "TextZeDnu.h"

#include <QRandomGenerator>
#include <QtTest>

// Each slot pair is data-driven: the _data slot declares the columns and adds the rows, and the
// slot of the same name runs once for each row, fetching the columns by name.
class TstDnyProvozu : public QObject {
    Q_OBJECT
private slots:
    void znacky_data();
    void znacky();
    void dolozky_data();
    void dolozky();
    void chybneDolozky_data();
    void chybneDolozky();
    void zeDnu_data();
    void zeDnu();
    void svatky_data();
    void svatky();
};

// The week of Good Friday 2027 and the week after: Mon 22 March is a working day, Fri 26 is
// Good Friday, Sun 28 Easter Sunday, Mon 29 Easter Monday, Fri 2 April a working day again.
// Each letter of `dny` stands for one day of the fortnight from Mon 22 March: 1 = runs.
void TstDnyProvozu::znacky_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kanon"); // as the program stores it; "!" for a text that is not marks
    QTest::addColumn<QString>("dny");   // Mon 22 March ... Sun 4 April
    QTest::addColumn<QString>("popis");

    //                                                       M T W T F S S M T W T F S S
    QTest::newRow("empty: daily") << ""
                                  << ""
                                  << "11111111111111"
                                  << "";
    // Index 4 (Good Friday) and index 7 (Easter Monday) are 0 here, together with the weekend
    // indexes 5, 6, 12 and 13. The working-day mark therefore leaves out holidays as well as
    // weekends.
    QTest::newRow("X: working days, not Good Friday nor Easter Monday") << "X"
                                                                        << "X"
                                                                        << "11110000111100"
                                                                        << "Jede v pracovní dny";
    // The canonical form "X" shows that surrounding spaces are trimmed and the lower-case letter
    // is upper-cased.
    QTest::newRow("lower-case x") << " x "
                                  << "X"
                                  << "11110000111100"
                                  << "Jede v pracovní dny";
    QTest::newRow("hammers as the working-day mark") << "\u2692"
                                                     << "\u2692"
                                                     << "11110000111100"
                                                     << "Jede v pracovní dny";
    // The trailing emoji selector U+FE0F is dropped, so both spellings of the hammers store the
    // same mark.
    QTest::newRow("hammers in their emoji form") << "\u2692\uFE0F"
                                                 << "\u2692"
                                                 << "11110000111100"
                                                 << "Jede v pracovní dny";
    QTest::newRow("6: Saturdays") << "6"
                                  << "6"
                                  << "00000100000010"
                                  << "Jede v sobotu";
    // In 00001011000001, Good Friday (4), Sunday (6), Easter Monday (7) and the second Sunday (13)
    // are set, while Saturday (5) is not.
    QTest::newRow("cross: Sundays and public holidays") << "\u2020"
                                                        << "\u2020"
                                                        << "00001011000001"
                                                        << "Jede v neděli a ve svátky";
    // The plus keeps its own character in the canonical form rather than becoming the cross, yet
    // it gives the same days.
    QTest::newRow("plus as the cross") << "+"
                                       << "+"
                                       << "00001011000001"
                                       << "Jede v neděli a ve svátky";
    // Indexes 4 and 7 are 1 here, unlike under X: a weekday digit runs on a holiday that falls on
    // that weekday.
    QTest::newRow("weekday digits hold on holidays too") << "1-5"
                                                         << "1-5"
                                                         << "11111001111100"
                                                         << "Jede od pondělí do pátku";
    // The en dash is stored as a plain hyphen, so this range and the next one compare equal to
    // "1-5".
    QTest::newRow("range with an en dash") << "1\u20135"
                                           << "1-5"
                                           << "11111001111100"
                                           << "Jede od pondělí do pátku";
    QTest::newRow("range with spaces around the dash") << "1 - 5"
                                                       << "1-5"
                                                       << "11111001111100"
                                                       << "Jede od pondělí do pátku";
    // After the range, the separator is normalised to ", ", and the added 7 sets the Sunday
    // indexes 6 and 13.
    QTest::newRow("range with an en dash and spaces, then a day") << "1 \u2013 5, 7"
                                                                  << "1-5, 7"
                                                                  << "11111011111101"
                                                                  << "Jede od pondělí do pátku, v neděli";
    // The two marks are united: the working days without holidays, plus Saturdays 5 and 12. Good
    // Friday (4) and Easter Monday (7) stay 0 because neither mark covers them.
    QTest::newRow("combination joined by commas, any order, commas and spaces") << "6, X"
                                                                                << "6, X"
                                                                                << "11110100111110"
                                                                                << "Jede v pracovní dny, v sobotu";
    // Encircled digits stay encircled in the stored form, while the space between them becomes ",
    // ".
    QTest::newRow("encircled digits") << "\u2465 \u2466"
                                      << "\u2465, \u2466"
                                      << "00000110000011"
                                      << "Jede v sobotu, v neděli";
    // A space alone separates marks, and the stored form puts ", " between them. Index 4 is a
    // Friday and Good Friday at once, so both marks cover it.
    QTest::newRow("single weekday and the cross") << "5 +"
                                                  << "5, +"
                                                  << "00001011000101"
                                                  << "Jede v pátek, v neděli a ve svátky";
    // Marks that cover the whole week collapse to the daily case: every day runs and the
    // description is empty.
    QTest::newRow("every weekday is daily") << "1-7"
                                            << "1-7"
                                            << "11111111111111"
                                            << "";
    // In each "!" row, the text is not a valid mark, so zTextu refuses it, and zeSloupce falls
    // back to daily with an empty description.
    QTest::newRow("a remark runs daily") << "jen v létě"
                                         << "!"
                                         << "11111111111111"
                                         << "";
    // A mark must stand apart: X6 is not read as X and 6 together.
    QTest::newRow("a mark glued to a word") << "X6"
                                            << "!"
                                            << "11111111111111"
                                            << "";
    QTest::newRow("digit out of the week") << "8"
                                           << "!"
                                           << "11111111111111"
                                           << "";
    // A range whose start is after its end is refused, not read as wrapping round the week.
    QTest::newRow("range backwards") << "5-1"
                                     << "!"
                                     << "11111111111111"
                                     << "";
    QTest::newRow("range backwards with spaces") << "5 - 1"
                                                 << "!"
                                                 << "11111111111111"
                                                 << "";
    QTest::newRow("dash without an end") << "1 -"
                                         << "!"
                                         << "11111111111111"
                                         << "";
    QTest::newRow("dash alone") << "X - "
                                << "!"
                                << "11111111111111"
                                << "";
    QTest::newRow("range glued to a word") << "1-5x"
                                           << "!"
                                           << "11111111111111"
                                           << "";
}

// Each row is checked four ways. zTextu accepts exactly the valid texts. kanonicky gives the
// stored form or nullopt. The stored form parses to the same value as the text. zeSloupce, which
// falls back to daily instead of failing, gives the expected fortnight and description.
void TstDnyProvozu::znacky()
{
    QFETCH(QString, text);
    QFETCH(QString, kanon);
    QFETCH(QString, dny);
    QFETCH(QString, popis);

    // "!" in the kanon column is the row's marker for a text that is not marks at all.
    const bool platne = kanon != u"!";
    QCOMPARE(DnyProvozu::zTextu(text).has_value(), platne);
    QCOMPARE(DnyProvozu::kanonicky(text), platne ? std::optional<QString>(kanon) : std::nullopt);
    if (platne)
        QCOMPARE(DnyProvozu::zTextu(kanon), DnyProvozu::zTextu(text));
    const DnyProvozu d = DnyProvozu::zeSloupce(text);
    QString jede;
    // Builds one '1' or '0' per day, starting at index 0, so it lines up character by character
    // with the dny column.
    for (int i = 0; i < 14; ++i)
        jede += d.jedeV(QDate(2027, 3, 22).addDays(i)) ? u'1' : u'0';
    QCOMPARE(jede, dny);
    QCOMPARE(d.popis(), popis);
}

// Clauses over the turn of the year 2026/2027: each letter of `dny` is one day from Mon 21 Dec
// 2026 to Sun 10 Jan 2027 (24-26 Dec and 1 Jan are holidays; 27 Dec, 3 and 10 Jan are Sundays).
void TstDnyProvozu::dolozky_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kanon");
    QTest::addColumn<QString>("dny");
    QTest::addColumn<QString>("popis");

    //                                                  Dec 21   .   .   Jan 1   .   .   Jan 10
    //                                                  MTWTFSSMTWTFSSMTWTFSS
    QTest::newRow("nejede over Christmas, marks first, comma before the clause")
        << "X, nejede 24.12.2026 - 1.1.2027"
        << "X; nejede 24.12.2026\u20131.1.2027"
        << "111000000000001111100"
        << "Jede v pracovní dny, nejede 24. 12. 2026 \u2013 1. 1. 2027";
    // Leading zeros are dropped, and "od … do" is stored as a dash range. Weekday digits ignore
    // the holiday at index 11, and the days after the period end (19, 20) are 0.
    QTest::newRow("a period in words, leading zeros, blanks")
        << "1-5; jede od 28. 12. 2026 do 08.01.2027"
        << "1-5; jede 28.12.2026\u20138.1.2027"
        << "000000011111001111100"
        << "Jede od pondělí do pátku od 28. 12. 2026 do 8. 1. 2027";
    // Roman months become digits. Outside the period nothing runs (index 11 onwards). Inside it,
    // the holidays at 3 and 4 are skipped by X, and the Sunday at 6 is added by "jede také".
    QTest::newRow("a period with an en dash, jede také a Sunday, Roman months")
        << "X;jede 21.XII.2026\u201331.XII.2026;jede také 27.XII.2026"
        << "X; jede 21.12.2026\u201331.12.2026; jede také 27.12.2026"
        << "111000111110000000000"
        << "Jede v pracovní dny od 21. 12. 2026 do 31. 12. 2026, jede také 27. 12. 2026";
    // Without marks, every day runs except those named, Sundays 6 and 13 included. Three adjacent
    // days are merged into one range, and the list is sorted with the January day first.
    QTest::newRow("days of every year, 'až', runs joined, list sorted") << "nejede 1.1., 24.12. až 25.12., 26.12."
                                                                        << "nejede 1.1., 24.12.\u201326.12."
                                                                        << "111000111110111111111"
                                                                        << "Nejede 1. 1., 24. 12. \u2013 26. 12.";
    // A yearly range may run across the year's end. It removes the Saturday at 5 and the one at
    // 12, leaving only the one at 19.
    QTest::newRow("a range of every year over New Year") << "6; nejede 26.12.\u20132.1."
                                                         << "6; nejede 26.12.\u20132.1."
                                                         << "000000000000000000010"
                                                         << "Jede v sobotu, nejede 26. 12. \u2013 2. 1.";
    // The upper-case clause word is lowered, the days are sorted, and each pair of neighbouring
    // days becomes one range.
    QTest::newRow("jede jen, neighbouring days joined")
        << "JEDE JEN 4.1.2027, 23.12.2026,22.12.2026, 5.1.2027"
        << "jede jen 22.12.2026\u201323.12.2026, 4.1.2027\u20135.1.2027"
        << "011000000000001100000"
        << "Jede jen 22. 12. 2026 \u2013 23. 12. 2026, 4. 1. 2027 \u2013 5. 1. 2027";
    QTest::newRow("jede with days and no marks runs on them only") << "jede 2.1.2027, 9.1.2027"
                                                                   << "jede 2.1.2027, 9.1.2027"
                                                                   << "000000000000100000010"
                                                                   << "Jede 2. 1. 2027, 9. 1. 2027";
    // A missing separator before the clause is added as "; ". The cross sets the holidays at 3, 5
    // and 11 as well as the Sundays, while the "nejede" day at index 4 stays 0.
    QTest::newRow("holidays through the cross, nejede beats it") << "+ nejede 25.12.2026"
                                                                 << "+; nejede 25.12.2026"
                                                                 << "000101100001010000001"
                                                                 << "Jede v neděli a ve svátky, nejede 25. 12. 2026";
    QTest::newRow("a remark without days stays daily") << "jezdí jen v létě"
                                                       << "!"
                                                       << "111111111111111111111"
                                                       << "";
}

// Beyond the marks test, this checks that the stored form gives an equal DnyProvozu, and that
// dalsiDen agrees with the day-by-day string.
void TstDnyProvozu::dolozky()
{
    QFETCH(QString, text);
    QFETCH(QString, kanon);
    QFETCH(QString, dny);
    QFETCH(QString, popis);

    const bool platne = kanon != u"!";
    QCOMPARE(DnyProvozu::kanonicky(text), platne ? std::optional<QString>(kanon) : std::nullopt);
    const DnyProvozu d = DnyProvozu::zeSloupce(text);
    if (platne)
        QCOMPARE(DnyProvozu::zeSloupce(kanon), d);
    QString jede;
    for (int i = 0; i < dny.size(); ++i)
        jede += d.jedeV(QDate(2026, 12, 21).addDays(i)) ? u'1' : u'0';
    QCOMPARE(jede, dny);
    QCOMPARE(d.popis(), popis);
    // The next day it runs agrees with the test of each day.
    const qsizetype prvni = dny.indexOf(u'1');
    QCOMPARE(d.dalsiDen(QDate(2026, 12, 21)), prvni < 0 ? QDate() : QDate(2026, 12, 21).addDays(prvni));
}

// A text that uses the clause words or days but cannot be read as meant is refused, and the
// message names the part at fault.
void TstDnyProvozu::chybneDolozky_data()
{
    // The chyba column holds only a fragment that the message must contain, not the whole message.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("chyba");

    QTest::newRow("no such day") << "X; nejede 31.2.2027"
                                 << "Datum „31.2.2027“ neexistuje.";
    QTest::newRow("a range that ends before it starts")
        << "jede od 1.6.2027 do 1.3.2027"
        << "Úsek „jede od 1.6.2027 do 1.3.2027“ končí dřív, než začíná.";
    // The misspelled word is not recognised as a clause word, so only the offending text itself is
    // required in the message.
    QTest::newRow("a misspelled clause word") << "X; nejde 24.12."
                                              << "nejde 24.12.";
    QTest::newRow("a clause without days") << "X; nejede"
                                           << "Za „nejede“ chybí dny.";
    QTest::newRow("a year on one end only") << "nejede 24.12.–1.1.2027"
                                            << "musí mít rok u obou dnů";
    QTest::newRow("a day both added and removed") << "6; jede také 1.1.2027; nejede 28.12.2026–2.1.2027"
                                                  << "Den 1.1.2027 stojí v doložce „jede také“";
    QTest::newRow("a word among the days") << "nejede 24.12.2026, Vánoce"
                                           << "Části „Vánoce“ nerozumím";
    QTest::newRow("a month out of the year") << "jede také 1.13.2027"
                                             << "Datum „1.13.2027“ neexistuje.";
}

// A refused text must fill the message, and zeSloupce must then treat it as daily instead of
// taking part of it.
void TstDnyProvozu::chybneDolozky()
{
    QFETCH(QString, text);
    QFETCH(QString, chyba);

    QString zprava;
    QVERIFY(!DnyProvozu::zTextu(text, &zprava));
    QVERIFY2(zprava.contains(chyba), qPrintable(zprava));
    QVERIFY(DnyProvozu::zeSloupce(text).denne());
}

namespace {

// The days of `dny` in the range, and the days a text gives there.
QList<QDate> dnyTextu(const QString &text, QDate od, QDate po)
{
    // Walks day by day, both ends included, so the result is sorted and free of duplicates. zeDnu
    // relies on this when it compares against its own sorted list.
    const DnyProvozu d = DnyProvozu::zeSloupce(text);
    QList<QDate> vysledek;
    for (QDate den = od; den <= po; den = den.addDays(1))
        if (d.jedeV(den))
            vysledek << den;
    return vysledek;
}

} // namespace

// The text for a set of days gives back exactly that set: on the calendars of the official
// timetable messages, and on random sets of the shapes a calendar has.
void TstDnyProvozu::zeDnu_data()
{
    // Rows with an empty text only check the round trip from days to text to days. Only the
    // hand-made rows at the end name the exact text.
    QTest::addColumn<QList<QDate>>("dny");
    QTest::addColumn<QString>("text"); // expected text, or empty when only the round trip counts

    // Each non-comment line holds an ISO start date, a string with one character per day from that
    // date ('1' = runs), and a row name. Only the third space-separated field becomes the name.
    QFile soubor(QStringLiteral(PENDLOVKA_TEST_DATA "/czptt_kalendare.txt"));
    QVERIFY(soubor.open(QIODevice::ReadOnly | QIODevice::Text));
    int kalendaru = 0;
    while (!soubor.atEnd()) {
        const QString radek = QString::fromUtf8(soubor.readLine()).trimmed();
        if (radek.isEmpty() || radek.startsWith(u'#'))
            continue;
        const QStringList casti = radek.split(u' ');
        const QDate zacatek = QDate::fromString(casti[0], Qt::ISODate);
        QList<QDate> dny;
        for (qsizetype i = 0; i < casti[1].size(); ++i)
            if (casti[1][i] == u'1')
                dny << zacatek.addDays(i);
        QTest::addRow("%s", qPrintable(casti[2])) << dny << QString();
        ++kalendaru;
    }
    // Requiring more than 30 calendars keeps an empty or truncated data file from passing as zero
    // rows.
    QVERIFY(kalendaru > 30);

    // The fixed seed makes the random rows the same on every run, so a failing row can be
    // reproduced by its name.
    QRandomGenerator nahoda(26);
    const QDate zacatek(2026, 12, 13);
    for (int i = 0; i < 200; ++i) {
        // Marks with a few changes, or scattered days, over a year or a few weeks.
        const int delka = i % 2 ? 364 : 30;
        // bounded(1, 128) gives 1 to 127. The shift makes bit n stand for dayOfWeek n, from 1 for
        // Monday to 7 for Sunday. For example, 31 becomes 62, which is Monday to Friday.
        const quint8 dnyTydne = quint8(nahoda.bounded(1, 128) << 1);
        // Every third row gets up to 39 scattered changes, giving irregular sets. The other rows
        // get up to 5, keeping them close to plain marks.
        const int zmen = nahoda.bounded(i % 3 == 0 ? 40 : 6);
        QList<QDate> dny;
        for (int d = 0; d < delka; ++d) {
            const QDate den = zacatek.addDays(d);
            // Every fifth row leaves out public holidays, the way the X mark does, so texts built
            // on X get exercised.
            if ((dnyTydne & (1u << den.dayOfWeek())) && !(i % 5 == 0 && jeStatniSvatek(den)))
                dny << den;
        }
        // Each change toggles one day, removing it if present or appending it otherwise. The list
        // can therefore end up out of order, which zeDnu sorts before comparing.
        for (int z = 0; z < zmen; ++z) {
            const QDate den = zacatek.addDays(nahoda.bounded(delka));
            if (dny.contains(den))
                dny.removeOne(den);
            else
                dny << den;
        }
        QTest::addRow("random %d", i) << dny << QString();
    }

    // The day set is taken from a text through dnyTextu. The expected answer is X limited to that
    // span by a period clause.
    QTest::newRow("working days of a year without Christmas")
        << dnyTextu("X", QDate(2026, 12, 14), QDate(2027, 12, 10)) << "X; jede 14.12.2026\u201310.12.2027";
    QTest::newRow("one day") << QList<QDate>{QDate(2027, 1, 2)} << "jede 2.1.2027";
    QTest::newRow("scattered days: a plain list")
        << QList<QDate>{QDate(2027, 1, 2), QDate(2027, 3, 17), QDate(2027, 2, 9)}
        << "jede jen 2.1.2027, 9.2.2027, 17.3.2027";
    QTest::newRow("Saturdays, one Sunday more and one Saturday less")
        << QList<QDate>{QDate(2026, 12, 19), QDate(2026, 12, 26), QDate(2026, 12, 27), QDate(2027, 1, 9),
                        QDate(2027, 1, 16)}
        << "6; jede 19.12.2026\u201316.1.2027; jede také 27.12.2026; nejede 2.1.2027";
    // An empty set must give an empty text. zeDnu returns right after this comparison.
    QTest::newRow("no days") << QList<QDate>{} << "";
}

void TstDnyProvozu::zeDnu()
{
    QFETCH(QList<QDate>, dny);
    QFETCH(QString, text);

    const QString vysledek = textZeDnu(dny);
    // The exact text is compared only where a row gives one, and in the empty-set row, where the
    // empty expected text is itself the answer.
    if (!text.isEmpty() || dny.isEmpty())
        QCOMPARE(vysledek, text);
    if (dny.isEmpty())
        return;
    // Sorting and removing duplicates puts dny in the same order as the list dnyTextu returns.
    std::sort(dny.begin(), dny.end());
    dny.erase(std::unique(dny.begin(), dny.end()), dny.end());
    // The text is already in the program's own form, and it gives exactly the days, no more.
    QCOMPARE(DnyProvozu::kanonicky(vysledek), std::optional<QString>(vysledek));
    // Looking 400 days beyond each end catches a yearly clause or a mark that would also set days
    // outside the given set.
    QCOMPARE(dnyTextu(vysledek, dny.first().addDays(-400), dny.last().addDays(400)), dny);
}

void TstDnyProvozu::svatky_data()
{
    QTest::addColumn<int>("rok");
    QTest::addColumn<QDate>("velikonoce");

    // Easter Sundays as published for the Gregorian calendar.
    QTest::newRow("2024") << 2024 << QDate(2024, 3, 31);
    QTest::newRow("2025") << 2025 << QDate(2025, 4, 20);
    QTest::newRow("2026") << 2026 << QDate(2026, 4, 5);
    QTest::newRow("2027") << 2027 << QDate(2027, 3, 28);
    QTest::newRow("2028") << 2028 << QDate(2028, 4, 16);
    QTest::newRow("2029") << 2029 << QDate(2029, 4, 1);
    QTest::newRow("2030") << 2030 << QDate(2030, 4, 21);
}

// Every day of the year is looked at: exactly the thirteen holidays, no other day.
void TstDnyProvozu::svatky()
{
    QFETCH(int, rok);
    QFETCH(QDate, velikonoce);

    // velikonocniNedele is checked on its own first, because Good Friday and Easter Monday in the
    // list below are derived from it.
    QCOMPARE(velikonocniNedele(rok), velikonoce);
    QList<QDate> ocekavane{QDate(rok, 1, 1),   velikonoce.addDays(-2), velikonoce.addDays(1), QDate(rok, 5, 1),
                           QDate(rok, 5, 8),   QDate(rok, 7, 5),       QDate(rok, 7, 6),      QDate(rok, 9, 28),
                           QDate(rok, 10, 28), QDate(rok, 11, 17),     QDate(rok, 12, 24),    QDate(rok, 12, 25),
                           QDate(rok, 12, 26)};
    // The Easter-based days fall between the fixed holidays, and nalezene is collected in calendar
    // order, so the expected list must be sorted to compare.
    std::sort(ocekavane.begin(), ocekavane.end());
    QList<QDate> nalezene;
    // The loop stops once the year changes, so a leap year's extra day is covered too.
    for (QDate d(rok, 1, 1); d.year() == rok; d = d.addDays(1))
        if (jeStatniSvatek(d))
            nalezene.append(d);
    QCOMPARE(nalezene, ocekavane);
}

// Runs the slots without creating a GUI application, since nothing here needs widgets.
QTEST_GUILESS_MAIN(TstDnyProvozu)
#include "tst_dnyprovozu.moc"
