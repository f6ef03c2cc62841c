// The main window's table model and its delegate: the model checked by Qt's model tester
// through a load and the edits, the workbook's merged ranges put on the table and kept only
// while their rows stay together, and turned or stacked text drawn turned and kept inside
// its cell.
#include "JizdniRadModel.h"
#include "TJizdniRad.h"

#include <QAbstractItemModelTester>
#include <QImage>
#include <QPainter>
#include <QTableView>
#include <QtTest>
#include <algorithm>

namespace {

using Spany = QList<QRect>; // x = column, y = view row, width = columns, height = rows

// Five connections read from sheet rows 1-5, three columns, every cell in its own format.
ObsahRadu nactenyRad(const QList<SloucenaOblast> &sloucene = {}, int otoceni = 0)
{
    ObsahRadu o;
    o.odkud = QStringLiteral("Praha");
    o.kam = QStringLiteral("Kolín");
    o.sloupcu = 3;
    o.spoje.clear();
    const QStringList odjezdy{"06:00", "07:00", "08:00", "09:00", "10:00"};
    for (int i = 0; i < odjezdy.size(); ++i)
        o.spoje.append(
            TSpoj{odjezdy[i], odjezdy[i].left(3) + QStringLiteral("40"), {}, {{2, QStringLiteral("os")}}, {}, i + 1});
    FormatyTabulky &f = o.formaty;
    f.radku = 6;
    f.sloupcu = 3;
    FormatBunky otocene;
    otocene.otoceni = otoceni;
    f.formaty = {FormatBunky{}, otocene};
    f.bunky = QList<int>(f.radku * f.sloupcu, 0);
    f.bunky[1 * f.sloupcu + 0] = 1; // first connection's departure
    f.bunky[2 * f.sloupcu + 2] = -1;
    f.sloucene = sloucene;
    return o;
}

// The spans the view holds, each once, by its top-left cell.
Spany spanyVidu(const QTableView &tabulka)
{
    Spany spany;
    const QAbstractItemModel *model = tabulka.model();
    for (int r = 0; r < model->rowCount(); ++r) {
        for (int c = 0; c < model->columnCount(); ++c) {
            const int radku = tabulka.rowSpan(r, c);
            const int sloupcu = tabulka.columnSpan(r, c);
            const bool pokryta =
                std::any_of(spany.cbegin(), spany.cend(), [&](const QRect &s) { return s.contains(QPoint(c, r)); });
            // Row by row, the first cell of a span met is its top-left one.
            if ((radku > 1 || sloupcu > 1) && !pokryta)
                spany.append(QRect(c, r, sloupcu, radku));
        }
    }
    return spany;
}

// The part of the image that the text inked (dark pixels); empty when nothing was drawn.
QRect inkoust(const QImage &obraz)
{
    QRect r;
    for (int y = 0; y < obraz.height(); ++y)
        for (int x = 0; x < obraz.width(); ++x)
            if (qGray(obraz.pixel(x, y)) < 128)
                r |= QRect(x, y, 1, 1);
    return r;
}

} // namespace

class TestJizdniRadModel : public QObject {
    Q_OBJECT
private slots:
    void modelTester();
    void sloucene_data();
    void sloucene();
    void otoceni_data();
    void otoceni();
};

void TestJizdniRadModel::modelTester()
{
    TJizdniRad rad;
    JizdniRadModel model(rad);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    rad.nahradit(nactenyRad({{1, 0, 2, 1}}, 90));
    model.nastavitPoNacteni(true);
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(model.index(0, 0).data(JizdniRadModel::OtoceniRole).toInt(), 90);
    QCOMPARE(model.index(1, 0).data(JizdniRadModel::OtoceniRole).toInt(), 0);
    QCOMPARE(model.index(1, 2).data(JizdniRadModel::OtoceniRole).toInt(), 0); // a cell without a format
    rad.pridat_spoj(6, 30, 7, 10);
    // The turned cell's row moved down by the sort: its format goes with it.
    QCOMPARE(model.index(0, 0).data(JizdniRadModel::OtoceniRole).toInt(), 90);
    QCOMPARE(model.index(1, 0).data(JizdniRadModel::OtoceniRole).toInt(), 0);
    QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("06:30"));
    rad.nastavVybrany(0);
    rad.odebrat_spoj();
    QCOMPARE(model.index(0, 0).data(JizdniRadModel::OtoceniRole).toInt(), 0);
    rad.vymazat();
    QCOMPARE(model.rowCount(), 1);
}

void TestJizdniRadModel::sloucene_data()
{
    QTest::addColumn<QString>("zmena");
    QTest::addColumn<Spany>("spany");

    // Ranges as read (table rows, row 0 the route): A over the route row and two connections;
    // B on the route row only; C reaching beyond the rows and columns read; D a single cell;
    // E overlapping A, which the view cannot draw.
    const QRect a(0, 0, 1, 2), c(1, 3, 2, 2);
    QTest::newRow("after a load, clipped to the view") << QString() << Spany{a, c};
    QTest::newRow("a note or the route changes no row") << "note" << Spany{a, c};
    QTest::newRow("an add after all ranges keeps them") << "add at the end" << Spany{a, c};
    QTest::newRow("an add into a range drops that range, the other moves") << "add into A" << Spany{QRect(1, 4, 2, 2)};
    QTest::newRow("a remove of a row in a range drops it") << "remove from C" << Spany{a};
    QTest::newRow("a change that sorts rows apart drops both") << "change first" << Spany{};
    QTest::newRow("a new timetable has none") << "new" << Spany{};
}

void TestJizdniRadModel::sloucene()
{
    QFETCH(QString, zmena);
    QFETCH(Spany, spany);

    TJizdniRad rad;
    JizdniRadModel model(rad);
    QTableView tabulka;
    tabulka.setModel(&model);
    // As the main window does: every reset puts the ranges that still hold on the table.
    connect(&model, &QAbstractItemModel::modelReset, &tabulka, [&] { pouzitSloucene(&tabulka, rad); });
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));

    rad.nahradit(nactenyRad({{0, 0, 2, 0}, {0, 0, 0, 1}, {4, 1, 9, 5}, {3, 2, 3, 2}, {2, 0, 3, 1}}));
    if (zmena == u"note") {
        rad.nastavit_poznamku(QStringLiteral("jen v pracovní dny"));
        rad.nastavit_odkud(QStringLiteral("Praha hl.n."));
    } else if (zmena == u"add at the end") {
        rad.pridat_spoj(11, 0, 11, 40);
    } else if (zmena == u"add into A") {
        rad.pridat_spoj(6, 30, 7, 10);
    } else if (zmena == u"remove from C") {
        rad.nastavVybrany(4);
        rad.odebrat_spoj();
    } else if (zmena == u"change first") {
        rad.nastavVybrany(0);
        rad.zmenit_spoj(9, 30, 10, 10);
    } else if (zmena == u"new") {
        rad.vymazat();
    }
    QCOMPARE(spanyVidu(tabulka), spany);
}

void TestJizdniRadModel::otoceni_data()
{
    QTest::addColumn<int>("otoceni");
    QTest::addColumn<bool>("nastojato");
    QTest::addColumn<QPoint>("zacatek"); // which way from the ink's middle the text begins; 0 = not checked

    QTest::newRow("not turned") << 0 << false << QPoint(-1, 0);
    QTest::newRow("a quarter turn counter-clockwise") << 90 << true << QPoint(0, 1);
    QTest::newRow("a quarter turn clockwise") << -90 << true << QPoint(0, -1);
    QTest::newRow("half a quarter turn, wider than the cell") << 45 << true << QPoint(); // only its first letters show
    QTest::newRow("stacked letters") << 255 << true << QPoint(0, -1);
}

void TestJizdniRadModel::otoceni()
{
    QFETCH(int, otoceni);
    QFETCH(bool, nastojato);
    QFETCH(QPoint, zacatek);

    // Heavy letters first, light ones last: the heavy end shows where the text begins.
    TJizdniRad rad;
    ObsahRadu obsah = nactenyRad({}, otoceni);
    // In the third column, a text of the user's own: a departure so written would be no time
    // and drawn dimmed.
    obsah.spoje[0].dalsi[2] = QStringLiteral("MMMMM.....");
    obsah.formaty.bunky[1 * obsah.formaty.sloupcu + 2] = 1;
    rad.nahradit(obsah);
    JizdniRadModel model(rad);
    model.nastavitPoNacteni(true);
    PoznamkaDelegate delegat;

    // A tall cell in the middle of a larger picture: the text must stay inside the cell.
    const QRect bunka(40, 20, 40, 120);
    QImage obraz(160, 160, QImage::Format_RGB32);
    obraz.fill(Qt::white);
    {
        QPainter painter(&obraz);
        QStyleOptionViewItem volba;
        volba.rect = bunka;
        volba.state = QStyle::State_Enabled | QStyle::State_Active;
        delegat.paint(&painter, volba, model.index(0, 2));
    }
    const QRect text = inkoust(obraz);
    QVERIFY2(!text.isEmpty(), "nothing was drawn");
    QVERIFY2(bunka.contains(text), "the text leaves its cell");
    QCOMPARE(text.height() > text.width(), nastojato);
    // Bottom alignment holds whichever way the text runs.
    QVERIFY(text.bottom() >= bunka.bottom() - 8);

    qint64 sx = 0, sy = 0, n = 0;
    for (int y = text.top(); y <= text.bottom(); ++y)
        for (int x = text.left(); x <= text.right(); ++x)
            if (qGray(obraz.pixel(x, y)) < 128) {
                sx += x;
                sy += y;
                ++n;
            }
    const QPointF tezist(qreal(sx) / n, qreal(sy) / n);
    const QPointF posun = tezist - QRectF(text).center();
    if (zacatek.x() != 0)
        QVERIFY2(posun.x() * zacatek.x() > 1, qPrintable(QStringLiteral("horizontal shift %1").arg(posun.x())));
    if (zacatek.y() != 0)
        QVERIFY2(posun.y() * zacatek.y() > 1, qPrintable(QStringLiteral("vertical shift %1").arg(posun.y())));
}

QTEST_MAIN(TestJizdniRadModel)
#include "tst_jizdniradmodel.moc"
