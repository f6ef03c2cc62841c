// The number-format engine on its own: format strings and values against the text Excel
// shows for them. Date-time sections print by their own tokens (month or minute from the
// neighbours of an m, elapsed hours, fractions of a second, AM/PM, literals and escapes, the
// 1904 date system); numbers go by sign to their section, which gives the colour.
#include "CiselnyFormat.h"

#include <QTest>

class TestCiselnyFormat : public QObject {
    Q_OBJECT

private slots:
    void zobrazeni_data();
    void zobrazeni();
};

void TestCiselnyFormat::zobrazeni_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("hodnota");
    QTest::addColumn<bool>("rok1904");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("barva"); // 0xRRGGBB of the section, or -1

    const double poledne = 45000.5; // 15 March 2023, 12:00
    QTest::newRow("date and time") << "d.m.yyyy h:mm" << poledne << false << "15.3.2023 12:00" << -1;
    QTest::newRow("padded, 24-hour") << "yyyy-mm-dd hh:mm:ss" << 45000.75 << false << "2023-03-15 18:00:00" << -1;
    QTest::newRow("AM/PM: the hour after midnight is 12")
        << "h AM/PM d.m.yyyy" << 45000.0 << false << "12 AM 15.3.2023" << -1;
    QTest::newRow("AM/PM: afternoon") << "d.m.yy h:mm AM/PM" << 45000.75 << false << "15.3.23 6:00 PM" << -1;
    QTest::newRow("a/p keeps its case") << "d.m. h:mm a/p" << 45000.75 << false << "15.3. 6:00 p" << -1;
    QTest::newRow("mm before ss is minutes") << "d.m.yyyy mm:ss" << 45000.0125 << false << "15.3.2023 18:00" << -1;
    QTest::newRow("m after d is the month, after h the minute")
        << "d.m. h:m" << 45000.0125 << false << "15.3. 0:18" << -1;
    QTest::newRow("[h] counts elapsed hours")
        << "d.m.yyyy [h]:mm:ss" << poledne << false << "15.3.2023 1080012:00:00" << -1;
    QTest::newRow("hundredths of a second")
        << "d.m.yyyy h:mm:ss.00" << 45000.0 + (12 * 3600 + 1.5) / 86400 << false << "15.3.2023 12:00:01.50" << -1;
    QTest::newRow("1904 date system") << "d.m.yyyy h:mm" << 0.5 << true << "1.1.1904 12:00" << -1;
    QTest::newRow("quoted text and escapes")
        << "d\\.m\\.yyyy \"v\" h:mm" << poledne << false << "15.3.2023 v 12:00" << -1;
    QTest::newRow("_ leaves a space") << "d.m.yyyy h:mm_)" << poledne << false << "15.3.2023 12:00 " << -1;
    QTest::newRow("two decimals") << "0.00" << 1.5 << false << "1,50" << -1;
    QTest::newRow("positive section and its colour") << "[Red]0.00;[Blue]-0.00" << 1.5 << false << "1,50" << 0xFF0000;
    QTest::newRow("negative section and its colour") << "[Red]0.00;[Blue]-0.00" << -1.5 << false << "-1,50" << 0x0000FF;
    QTest::newRow("zero section") << "0.00;-0.00;[Magenta]0.00" << 0.0 << false << "0,00" << 0xFF00FF;
    QTest::newRow("colour of a date-time section")
        << "[Green]d.m.yyyy h:mm" << poledne << false << "15.3.2023 12:00" << 0x00FF00;
}

void TestCiselnyFormat::zobrazeni()
{
    QFETCH(QString, format);
    QFETCH(double, hodnota);
    QFETCH(bool, rok1904);
    QFETCH(QString, text);
    QFETCH(int, barva);

    const biff::CiselnyFormat cf = biff::rozebratFormat(format);
    const biff::Oddil &oddil = cf.pro(hodnota);
    QString formatCasu;
    QCOMPARE(biff::zobrazeniCisla(oddil, hodnota, rok1904, QLocale(QLocale::Czech, QLocale::Czechia), formatCasu),
             text);
    QCOMPARE(oddil.barva, barva);
}

QTEST_GUILESS_MAIN(TestCiselnyFormat)
#include "tst_ciselnyformat.moc"
