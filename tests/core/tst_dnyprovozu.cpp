// The days a connection runs on: the marks as Czech timetables print them, and the Czech
// public holidays that decide whether a working-day or a Sunday train runs.
#include "DnyProvozu.h"
#include "Svatky.h"

#include <QtTest>

class TstDnyProvozu : public QObject {
    Q_OBJECT
private slots:
    void znacky_data();
    void znacky();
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
    QTest::newRow("X: working days, not Good Friday nor Easter Monday") << "X"
                                                                        << "X"
                                                                        << "11110000111100"
                                                                        << "Jede v pracovní dny";
    QTest::newRow("lower-case x") << " x "
                                  << "X"
                                  << "11110000111100"
                                  << "Jede v pracovní dny";
    QTest::newRow("hammers as the working-day mark") << "\u2692"
                                                     << "\u2692"
                                                     << "11110000111100"
                                                     << "Jede v pracovní dny";
    QTest::newRow("hammers in their emoji form") << "\u2692\uFE0F"
                                                 << "\u2692"
                                                 << "11110000111100"
                                                 << "Jede v pracovní dny";
    QTest::newRow("6: Saturdays") << "6"
                                  << "6"
                                  << "00000100000010"
                                  << "Jede v sobotu";
    QTest::newRow("cross: Sundays and public holidays") << "\u2020"
                                                        << "\u2020"
                                                        << "00001011000001"
                                                        << "Jede v neděli a ve svátky";
    QTest::newRow("plus as the cross") << "+"
                                       << "+"
                                       << "00001011000001"
                                       << "Jede v neděli a ve svátky";
    QTest::newRow("weekday digits hold on holidays too") << "1-5"
                                                         << "1-5"
                                                         << "11111001111100"
                                                         << "Jede od pondělí do pátku";
    QTest::newRow("range with an en dash") << "1\u20135"
                                           << "1-5"
                                           << "11111001111100"
                                           << "Jede od pondělí do pátku";
    QTest::newRow("range with spaces around the dash") << "1 - 5"
                                                       << "1-5"
                                                       << "11111001111100"
                                                       << "Jede od pondělí do pátku";
    QTest::newRow("range with an en dash and spaces, then a day") << "1 \u2013 5, 7"
                                                                  << "1-5, 7"
                                                                  << "11111011111101"
                                                                  << "Jede od pondělí do pátku, v neděli";
    QTest::newRow("combination joined by commas, any order, commas and spaces") << "6, X"
                                                                                << "6, X"
                                                                                << "11110100111110"
                                                                                << "Jede v pracovní dny, v sobotu";
    QTest::newRow("encircled digits") << "\u2465 \u2466"
                                      << "\u2465, \u2466"
                                      << "00000110000011"
                                      << "Jede v sobotu, v neděli";
    QTest::newRow("single weekday and the cross") << "5 +"
                                                  << "5, +"
                                                  << "00001011000101"
                                                  << "Jede v pátek, v neděli a ve svátky";
    QTest::newRow("every weekday is daily") << "1-7"
                                            << "1-7"
                                            << "11111111111111"
                                            << "";
    QTest::newRow("a remark runs daily") << "jen v létě"
                                         << "!"
                                         << "11111111111111"
                                         << "";
    QTest::newRow("a mark glued to a word") << "X6"
                                            << "!"
                                            << "11111111111111"
                                            << "";
    QTest::newRow("digit out of the week") << "8"
                                           << "!"
                                           << "11111111111111"
                                           << "";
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

void TstDnyProvozu::znacky()
{
    QFETCH(QString, text);
    QFETCH(QString, kanon);
    QFETCH(QString, dny);
    QFETCH(QString, popis);

    const bool platne = kanon != u"!";
    QCOMPARE(DnyProvozu::zeZnacek(text).has_value(), platne);
    QCOMPARE(DnyProvozu::kanonicky(text), platne ? std::optional<QString>(kanon) : std::nullopt);
    if (platne)
        QCOMPARE(DnyProvozu::zeZnacek(kanon), DnyProvozu::zeZnacek(text));
    const DnyProvozu d = DnyProvozu::zeSloupce(text);
    QString jede;
    for (int i = 0; i < 14; ++i)
        jede += d.jedeV(QDate(2027, 3, 22).addDays(i)) ? u'1' : u'0';
    QCOMPARE(jede, dny);
    QCOMPARE(d.popis(), popis);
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

    QCOMPARE(velikonocniNedele(rok), velikonoce);
    QList<QDate> ocekavane{QDate(rok, 1, 1),   velikonoce.addDays(-2), velikonoce.addDays(1), QDate(rok, 5, 1),
                           QDate(rok, 5, 8),   QDate(rok, 7, 5),       QDate(rok, 7, 6),      QDate(rok, 9, 28),
                           QDate(rok, 10, 28), QDate(rok, 11, 17),     QDate(rok, 12, 24),    QDate(rok, 12, 25),
                           QDate(rok, 12, 26)};
    std::sort(ocekavane.begin(), ocekavane.end());
    QList<QDate> nalezene;
    for (QDate d(rok, 1, 1); d.year() == rok; d = d.addDays(1))
        if (jeStatniSvatek(d))
            nalezene.append(d);
    QCOMPARE(nalezene, ocekavane);
}

QTEST_GUILESS_MAIN(TstDnyProvozu)
#include "tst_dnyprovozu.moc"
