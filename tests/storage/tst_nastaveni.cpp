// The settings file on real files in a temporary program folder: what the read at start takes
// from it, when the close handling writes and exactly what it leaves in the file, the text
// encodings it reads, and the message of a write that cannot be done (a full disk included).
#include "../KonecRadku.h"
#include "../PlnyDisk.h"
#include "Nastaveni.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

// Lets QTest data columns and QFETCH carry these two structs.
Q_DECLARE_METATYPE(NactenaNastaveni)
Q_DECLARE_METATYPE(Nastaveni)

class TestNastaveni : public QObject {
    Q_OBJECT

private slots:
    void cistCeleCislo_data();
    void cistCeleCislo();
    void nacist_data();
    void nacist();
    void nacistBezSouboru();
    void ulozit_data();
    void ulozit();
    void ulozitAPrecist_data();
    void ulozitAPrecist();
    void chybaZapisu_data();
    void chybaZapisu();
};

namespace {

// Takes the literal's bytes unchanged, with no encoding conversion.
QByteArray utf8(const char *text)
{
    return QByteArray(text);
}

// Writes a byte-order mark first, as a UTF-16 file saved by an editor would start.
QByteArray utf16(QStringConverter::Encoding kodovani, const QString &text)
{
    return QStringEncoder(kodovani, QStringConverter::Flag::WriteBom).encode(text);
}

// Renders every field on one line, so a failed QCOMPARE shows all fields at once. A missing rad
// prints as "chybí", while an empty one prints as "", which keeps "no key" distinct from "empty
// value".
QString popis(const NactenaNastaveni &n)
{
    return QStringLiteral("řád %1, na příští %2, vlak %3, zvuk %4, obrazovka %5, předem %6, barva %7")
        .arg(n.rad ? QLatin1Char('"') + *n.rad + QLatin1Char('"') : QStringLiteral("chybí"))
        .arg(n.naPristiVlak)
        .arg(n.vlak)
        .arg(n.zvuk)
        .arg(n.celaObrazovka)
        .arg(n.predem)
        .arg(n.barvaPisma);
}

// Default-constructs T and lets the lambda change it, so each table row states only what differs
// from the defaults.
template <typename T, typename Zmena> T s(Zmena zmena)
{
    T hodnota;
    zmena(hodnota);
    return hodnota;
}

// Returns an empty array when the file cannot be opened, so a file that was never created compares
// equal to an empty expectation.
QByteArray precist(const QString &cesta)
{
    QFile soubor(cesta);
    if (!soubor.open(QIODevice::ReadOnly))
        return {};
    return soubor.readAll();
}

// A failed check here records the failure and returns only from this helper; the calling test goes
// on.
void zapsat(const QString &cesta, const QByteArray &obsah)
{
    QFile soubor(cesta);
    QVERIFY(soubor.open(QIODevice::WriteOnly));
    QCOMPARE(soubor.write(obsah), obsah.size());
}

// The close handling's defaults: no option changed, no timetable chosen, black text.
const Nastaveni kVychozi = s<Nastaveni>([](Nastaveni &n) { n.barvaPisma = 0; });

} // namespace

// Accepted forms: blanks around the whole text, an optional sign, then either decimal digits or
// hex after a 0x, 0X, $, x or X prefix, across the full qint64 range. For example, "-$10" gives
// -16, while "$-10" is refused because the sign must come before the prefix.
void TestNastaveni::cistCeleCislo_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("platne");
    QTest::addColumn<qint64>("cislo");

    QTest::newRow("decimal") << "10" << true << qint64(10);
    QTest::newRow("zero") << "0" << true << qint64(0);
    QTest::newRow("minus") << "-5" << true << qint64(-5);
    QTest::newRow("plus") << "+7" << true << qint64(7);
    QTest::newRow("blanks around") << " \t42 " << true << qint64(42);
    QTest::newRow("hex 0x") << "0x1F" << true << qint64(31);
    QTest::newRow("hex 0X") << "0XfF" << true << qint64(255);
    QTest::newRow("hex dollar") << "$10" << true << qint64(16);
    QTest::newRow("hex x") << "x1f" << true << qint64(31);
    QTest::newRow("hex X") << "X10" << true << qint64(16);
    QTest::newRow("negative hex") << "-$10" << true << qint64(-16);
    QTest::newRow("largest") << "9223372036854775807" << true << std::numeric_limits<qint64>::max();
    QTest::newRow("smallest") << "-9223372036854775808" << true << std::numeric_limits<qint64>::min();

    // In refused rows the number is only filler; the test checks it only when platne is true.
    QTest::newRow("empty") << "" << false << qint64(0);
    QTest::newRow("letters") << "abc" << false << qint64(0);
    QTest::newRow("hex digits without prefix") << "1F" << false << qint64(0);
    QTest::newRow("prefix alone") << "0x" << false << qint64(0);
    QTest::newRow("sign alone") << "-" << false << qint64(0);
    QTest::newRow("sign after prefix") << "$-10" << false << qint64(0);
    QTest::newRow("blank after sign") << "- 5" << false << qint64(0);
    QTest::newRow("decimal point") << "1.5" << false << qint64(0);
    QTest::newRow("trailing letter") << "10a" << false << qint64(0);
    // One past the qint64 maximum is refused rather than wrapped, in decimal and in hex alike.
    QTest::newRow("too large") << "9223372036854775808" << false << qint64(0);
    QTest::newRow("too large hex") << "0x10000000000000000" << false << qint64(0);
    // Only ASCII digits count.
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0661\u0662") << false << qint64(0);
}

void TestNastaveni::cistCeleCislo()
{
    QFETCH(QString, text);
    QFETCH(bool, platne);
    QFETCH(qint64, cislo);

    // The :: picks the free function, not this slot of the same name.
    const std::optional<qint64> precteno = ::cistCeleCislo(text);
    QCOMPARE(precteno.has_value(), platne);
    if (platne)
        QCOMPARE(*precteno, cislo);
}

void TestNastaveni::nacist_data()
{
    QTest::addColumn<QByteArray>("obsah");
    QTest::addColumn<NactenaNastaveni>("ocekavano");

    using N = NactenaNastaveni;
    // A default-constructed result: what the read gives for a file that exists but sets nothing.
    // Its colour differs from the close defaults in kVychozi.
    const N vychozi;

    QTest::newRow("empty file: read defaults, red text") << QByteArray() << vychozi;
    QTest::newRow("every key") << utf8("[hlavní]\nřád=Praha - Brno\nupozorňovat na příští vlak=1\nvlak=4\nzvuk=0\n"
                                       "celá obrazovka=0\npředem=25\nbarva písma=16711680\n")
                               << s<N>([](N &n) {
                                      n.rad = "Praha - Brno";
                                      n.vlak = 4;
                                      n.zvuk = false;
                                      n.celaObrazovka = false;
                                      n.predem = 25;
                                      n.barvaPisma = 16711680;
                                  });
    QTest::newRow("next train off with vlak 2")
        << utf8("[hlavní]\nupozorňovat na příští vlak=0\nvlak=2\n") << s<N>([](N &n) {
               n.naPristiVlak = false;
               n.vlak = 2;
           });
    // předem is clamped to 1..59: 0 and -5 give 1, and 75 and 99999999999 give 59.
    QTest::newRow("předem 0 gives 1") << utf8("[hlavní]\npředem=0\n") << s<N>([](N &n) { n.predem = 1; });
    QTest::newRow("předem 75 gives 59") << utf8("[hlavní]\npředem=75\n") << s<N>([](N &n) { n.predem = 59; });
    QTest::newRow("předem -5 gives 1") << utf8("[hlavní]\npředem=-5\n") << s<N>([](N &n) { n.predem = 1; });
    QTest::newRow("předem huge gives 59")
        << utf8("[hlavní]\npředem=99999999999\n") << s<N>([](N &n) { n.predem = 59; });
    // An unreadable předem keeps the read default, which this row's title gives as 10.
    QTest::newRow("předem abc gives 10") << utf8("[hlavní]\npředem=abc\n") << vychozi;
    // For the on/off keys any readable number other than 0 means on, and an unreadable value keeps
    // the default, which is on.
    QTest::newRow("zvuk 2 is on, obrazovka abc is on") << utf8("[hlavní]\nzvuk=2\ncelá obrazovka=abc\n") << vychozi;
    // Values use the same integer parsing as cistCeleCislo: 0x1F gives 31, $10 gives 16, and 0x0
    // means off.
    QTest::newRow("hex and signed values")
        << utf8("[hlavní]\nbarva písma=0x1F\npředem=$10\nvlak=-5\nzvuk=0x0\n") << s<N>([](N &n) {
               n.barvaPisma = 31;
               n.predem = 16;
               n.vlak = -5;
               n.zvuk = false;
           });
    // A vlak outside int, here 4294967296, keeps the default instead of being truncated.
    QTest::newRow("vlak beyond int gives 0") << utf8("[hlavní]\nvlak=4294967296\nupozorňovat na příští vlak=0\n")
                                             << s<N>([](N &n) { n.naPristiVlak = false; });
    // Section and key names match in any letter case, Czech letters included.
    QTest::newRow("names in another letter case") << utf8("[HLAVNÍ]\nZVUK=0\nŘÁD=Praha\nPředem=5\n") << s<N>([](N &n) {
        n.zvuk = false;
        n.rad = "Praha";
        n.predem = 5;
    });
    // Blanks and tabs around the brackets, names and values are trimmed.
    QTest::newRow("blanks around names and values")
        << utf8("  [ hlavní ]  \n  zvuk = 0 \nřád =\t Praha - Brno  \n") << s<N>([](N &n) {
               n.zvuk = false;
               n.rad = "Praha - Brno";
           });
    // An empty value still sets rad to an empty string, unlike a missing key.
    QTest::newRow("empty řád") << utf8("[hlavní]\nřád=\n") << s<N>([](N &n) { n.rad = ""; });
    // After trimming, one matching pair of " or ' is removed and the text inside is kept as
    // written.
    QTest::newRow("one pair of quotes dropped, blanks inside kept")
        << utf8("[hlavní]\nřád= \" Praha \" \npředem='5'\n") << s<N>([](N &n) {
               n.rad = " Praha ";
               n.predem = 5;
           });
    QTest::newRow("quotes that do not pair stay")
        << utf8("[hlavní]\nřád=\"Praha'\n") << s<N>([](N &n) { n.rad = "\"Praha'"; });
    // Only keys inside [hlavní] count. Keys before any section, keys in other sections, lines
    // starting with ';' and a line without '=' are all ignored.
    QTest::newRow("other sections, comments and keys before any section ignored")
        << utf8("zvuk=0\n[jiná]\nzvuk=0\npředem=3\n[hlavní]\n;zvuk=0\nvlak\npředem=5\n[další]\nřád=x\n")
        << s<N>([](N &n) { n.predem = 5; });
    // When a key repeats, its first occurrence wins.
    QTest::newRow("first of two equal keys")
        << utf8("[hlavní]\npředem=5\npředem=6\n") << s<N>([](N &n) { n.predem = 5; });
    QTest::newRow("Windows line ends, no final one") << utf8("[hlavní]\r\nřád=Brno\r\npředem=7") << s<N>([](N &n) {
        n.rad = "Brno";
        n.predem = 7;
    });
    // The cut is counted in characters, not bytes: 3000 ř take 6000 UTF-8 bytes and give 2047
    // characters.
    QTest::newRow("řád cut at 2047 characters") << utf8("[hlavní]\nřád=") + QString(3000, u'ř').toUtf8() + "\n"
                                                << s<N>([](N &n) { n.rad = QString(2047, u'ř'); });

    // The rows below write this same text in different encodings, and each must read to the same
    // result.
    const QString cesky = QStringLiteral("[hlavní]\r\nřád=Žďár - Brno\r\npředem=5\r\nbarva písma=0\r\n");
    const N ceskyPrecteno = s<N>([](N &n) {
        n.rad = QStringLiteral("Žďár - Brno");
        n.predem = 5;
        n.barvaPisma = 0;
    });
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + cesky.toUtf8() << ceskyPrecteno;
    QTest::newRow("UTF-16 LE with BOM") << utf16(QStringConverter::Utf16LE, cesky) << ceskyPrecteno;
    QTest::newRow("UTF-16 BE with BOM") << utf16(QStringConverter::Utf16BE, cesky) << ceskyPrecteno;
    QTest::newRow("Windows-1250") << QByteArray("[hlavn\xED]\r\n\xF8\xE1"
                                                "d=\x8E\xEF\xE1r - Brno\r\np\xF8"
                                                "edem=5\r\nbarva p\xEDsma=0\r\n")
                                  << ceskyPrecteno;
    // One comment line that is not valid UTF-8 must not turn the whole file into Windows-1250; the
    // UTF-8 values still read correctly.
    QTest::newRow("UTF-8 with one Windows-1250 comment line")
        << QByteArray("; upraveno v Pozn\xE1mkov\xE9m bloku\r\n") + cesky.toUtf8() << ceskyPrecteno;
    // Key names written in Windows-1250 must match as well.
    QTest::newRow("Windows-1250, every key name")
        << QByteArray("[hlavn\xED]\r\nupozor\xF2ovat na p\xF8\xED\x9At\xED vlak=0\r\nvlak=1\r\nzvuk=0\r\n"
                      "cel\xE1 obrazovka=0\r\n")
        << s<N>([](N &n) {
               n.naPristiVlak = false;
               n.vlak = 1;
               n.zvuk = false;
               n.celaObrazovka = false;
           });
}

void TestNastaveni::nacist()
{
    QFETCH(QByteArray, obsah);
    QFETCH(NactenaNastaveni, ocekavano);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder path is given with its trailing '/'; the settings file inside it is named
    // Pendlovka.ini.
    const IniSoubor ini(Nastaveni::souborVeSlozce(dir.path() + u'/'));
    zapsat(ini.cesta(), obsah);

    const std::optional<NactenaNastaveni> nactena = nacistNastaveni(ini);
    QVERIFY(nactena);
    QCOMPARE(popis(*nactena), popis(ocekavano));
}

// Without a file the read returns nothing rather than defaults, which lets callers tell a missing
// file from an empty one (an empty file reads as defaults).
void TestNastaveni::nacistBezSouboru()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const IniSoubor ini(Nastaveni::souborVeSlozce(dir.path() + u'/'));
    QVERIFY(!nacistNastaveni(ini));

    // A folder of that name is no settings file either.
    QVERIFY(QDir(dir.path()).mkdir("Pendlovka.ini"));
    QVERIFY(!nacistNastaveni(ini));
}

// existuje says whether a file is written first and puvodni holds its bytes. stav is the state at
// close and polozek the number of timetables. zapise is what ulozitNastaveni must return, and
// vysledek is the exact file content afterwards.
void TestNastaveni::ulozit_data()
{
    QTest::addColumn<bool>("existuje");
    QTest::addColumn<QByteArray>("puvodni");
    QTest::addColumn<Nastaveni>("stav");
    QTest::addColumn<int>("polozek");
    QTest::addColumn<bool>("zapise");
    QTest::addColumn<QByteArray>("vysledek");

    using S = Nastaveni;
    const S praha = s<S>([](S &n) {
        n = kVychozi;
        n.rad = "Praha";
    });
    // The key order of a freshly written file. vlak is absent because the next-train option is on.
    const QByteArray vse = utf8("[hlavní]\nupozorňovat na příští vlak=1\nzvuk=1\ncelá obrazovka=1\npředem=10\n"
                                "řád=Praha\nbarva písma=0\n");

    // With a state equal to the close defaults and at most one timetable there is nothing to
    // write, and no file is created. řád counts only when there are two or more timetables.
    QTest::newRow("no file, nothing changed, one timetable")
        << false << QByteArray() << praha << 1 << false << QByteArray();
    QTest::newRow("no file, nothing changed, empty list")
        << false << QByteArray() << kVychozi << 0 << false << QByteArray();
    QTest::newRow("no file, two timetables: every key in order")
        << false << QByteArray() << praha << 2 << true << novySoubor(vse);
    // With the option off, vlak is written, and it comes before the option's key.
    QTest::newRow("no file, option off: vlak first")
        << false << QByteArray() << s<S>([&](S &n) {
               n = praha;
               n.naPristiVlak = false;
               n.vlak = 2;
           })
        << 1 << true
        << novySoubor(utf8("[hlavní]\nvlak=2\nupozorňovat na příští vlak=0\nzvuk=1\ncelá obrazovka=1\npředem=10\n"
                           "řád=Praha\nbarva písma=0\n"));
    // A file that already matches the state is left untouched.
    QTest::newRow("file as written, same state") << true << vse << praha << 2 << false << vse;
    QTest::newRow("one timetable, řád names another")
        << true << utf8("[hlavní]\nřád=Brno\n") << praha << 1 << false << utf8("[hlavní]\nřád=Brno\n");
    // The řád value is compared case-sensitively, and the differing value is replaced on its own
    // line.
    QTest::newRow("two timetables, řád in another letter case")
        << true << utf8("[hlavní]\nřád=praha\n") << praha << 2 << true
        << utf8("[hlavní]\nřád=Praha\nupozorňovat na příští vlak=1\nzvuk=1\ncelá obrazovka=1\npředem=10\n"
                "barva písma=0\n");
    const QByteArray bezBarvy =
        utf8("[hlavní]\nupozorňovat na příští vlak=1\nzvuk=1\ncelá obrazovka=1\npředem=10\nřád=Praha\n");
    // A missing key is compared as the value a read would give, not as the close default. The
    // differing colour is therefore appended after the section's last line.
    QTest::newRow("no barva písma: red read back differs from 0") << true << bezBarvy << s<S>([&](S &n) {
        n = praha;
        n.barvaPisma = 255;
    }) << 2 << true << bezBarvy + "barva písma=255\n";
    // With the option on, the existing vlak=3 is neither compared nor changed; only the option's
    // value is rewritten in place.
    QTest::newRow("option on keeps the old vlak")
        << true << utf8("[hlavní]\nvlak=3\nupozorňovat na příští vlak=0\n") << praha << 1 << true
        << utf8("[hlavní]\nvlak=3\nupozorňovat na příští vlak=1\nzvuk=1\ncelá obrazovka=1\npředem=10\n"
                "řád=Praha\nbarva písma=0\n");
    QTest::newRow("option on: another vlak is not compared") << true << utf8("[hlavní]\nvlak=3\n") << s<S>([&](S &n) {
        n = praha;
        n.vlak = 1;
    }) << 1 << false << utf8("[hlavní]\nvlak=3\n");
    const QByteArray vlak2 = utf8("[hlavní]\nupozorňovat na příští vlak=0\nvlak=2\n");
    // With the option off, vlak is compared, and equal values mean no write.
    QTest::newRow("option off, same vlak") << true << vlak2 << s<S>([&](S &n) {
        n = praha;
        n.naPristiVlak = false;
        n.vlak = 2;
    }) << 1 << false << vlak2;
    QTest::newRow("option off, another vlak")
        << true << vlak2 << s<S>([&](S &n) {
               n = praha;
               n.naPristiVlak = false;
               n.vlak = 4;
           })
        << 1 << true
        << utf8("[hlavní]\nupozorňovat na příští vlak=0\nvlak=4\nzvuk=1\ncelá obrazovka=1\npředem=10\n"
                "řád=Praha\nbarva písma=0\n");
    // Existing values are compared as numbers: 0xA equals 10, $FF equals 255 and 7 means on. An
    // unreadable zvuk counts as the close default, so nothing differs and the original text stays.
    QTest::newRow("values compared as numbers, unreadable ones as close defaults")
        << true << utf8("[hlavní]\npředem=0xA\nbarva písma=$FF\nzvuk=abc\nupozorňovat na příští vlak=7\n")
        << s<S>([&](S &n) {
               n = praha;
               n.barvaPisma = 255;
           })
        << 1 << false << utf8("[hlavní]\npředem=0xA\nbarva písma=$FF\nzvuk=abc\nupozorňovat na příští vlak=7\n");
    // A single differing key is rewritten in place and every other line keeps its bytes.
    QTest::newRow("each compared key differs once")
        << true << vse << s<S>([&](S &n) {
               n = praha;
               n.predem = 11;
           })
        << 2 << true
        << utf8("[hlavní]\nupozorňovat na příští vlak=1\nzvuk=1\ncelá obrazovka=1\npředem=11\n"
                "řád=Praha\nbarva písma=0\n");
    // A matched key keeps the file's spelling and leading blanks but loses the blanks around '='.
    // Missing keys are inserted after the section's last non-blank line, before its trailing blank
    // line.
    QTest::newRow("foreign lines, keys and sections stay in place")
        << true << utf8("; poznámka\n[jiná]\nzvuk=0\n\n[HLAVNÍ]\n  Zvuk = 0\ncizí=ano\npředem=5\n  \n[další]\nx=1\n")
        << s<S>([&](S &n) {
               n = praha;
               n.celaObrazovka = false;
           })
        << 2 << true
        << utf8("; poznámka\n[jiná]\nzvuk=0\n\n[HLAVNÍ]\n  Zvuk=1\ncizí=ano\npředem=10\n"
                "upozorňovat na příští vlak=1\ncelá obrazovka=0\nřád=Praha\nbarva písma=0\n  \n[další]\nx=1\n");
    // A missing section is added after a blank line, using the file's CRLF line ends. The
    // unterminated last line gets its line end first.
    QTest::newRow("section missing: added at the end with the file's line ends")
        << true << utf8("[jiná]\r\nx=1") << praha << 2 << true
        << utf8("[jiná]\r\nx=1\r\n\r\n[hlavní]\r\nupozorňovat na příští vlak=1\r\nzvuk=1\r\ncelá obrazovka=1\r\n"
                "předem=10\r\nřád=Praha\r\nbarva písma=0\r\n");
    // Lines in other encodings: what the close does not change keeps its bytes, what it writes
    // is UTF-8 (UTF-16 in a UTF-16 file), and the file reads back whole.
    QTest::newRow("Windows-1250 file: changed lines in UTF-8, the rest byte for byte")
        << true
        << QByteArray("[hlavn\xED]\r\n\xF8\xE1"
                      "d=\x8E\xEF\xE1r\r\np\xF8"
                      "edem=10\r\n")
        << praha << 2 << true
        << QByteArray("[hlavn\xED]\r\n") + utf8("řád=Praha\r\n") + QByteArray("p\xF8") +
               utf8("edem=10\r\nupozorňovat na příští vlak=1\r\nzvuk=1\r\ncelá obrazovka=1\r\nbarva písma=0\r\n");
    // A comment line that is not valid UTF-8 and must come through byte for byte.
    const QByteArray komentar("; Pozn\xE1mka ulo\x9E"
                              "en\xE1 v cp1250\n");
    QTest::newRow("UTF-8 file with a Windows-1250 comment: one value changed, the rest untouched")
        << true << komentar + vse << s<S>([&](S &n) {
               n = praha;
               n.zvuk = false;
           })
        << 2 << true << komentar + QByteArray(vse).replace("zvuk=1", "zvuk=0");
    // A leading UTF-8 byte-order mark stays at the start of the file.
    QTest::newRow("UTF-8 byte-order mark kept") << true << QByteArray("\xEF\xBB\xBF") + vse << s<S>([&](S &n) {
        n = praha;
        n.predem = 5;
    }) << 2 << true << QByteArray("\xEF\xBB\xBF") + QByteArray(vse).replace("předem=10", "předem=5");
    // A UTF-16 LE file is written back in UTF-16 LE, the new lines included.
    QTest::newRow("UTF-16 file stays UTF-16")
        << true << utf16(QStringConverter::Utf16LE, "[hlavní]\r\npředem=5\r\n") << praha << 1 << true
        << utf16(QStringConverter::Utf16LE, "[hlavní]\r\npředem=10\r\nupozorňovat na příští vlak=1\r\nzvuk=1\r\n"
                                            "celá obrazovka=1\r\nřád=Praha\r\nbarva písma=0\r\n");
    // A name with a leading blank is quoted, so that the trimming on read keeps the blank.
    QTest::newRow("a name with blanks around it is written in quotes")
        << false << QByteArray() << s<S>([&](S &n) {
               n = praha;
               n.rad = " Praha";
           })
        << 2 << true
        << novySoubor(utf8("[hlavní]\nupozorňovat na příští vlak=1\nzvuk=1\ncelá obrazovka=1\npředem=10\n"
                           "řád=\" Praha\"\nbarva písma=0\n"));
}

void TestNastaveni::ulozit()
{
    QFETCH(bool, existuje);
    QFETCH(QByteArray, puvodni);
    QFETCH(Nastaveni, stav);
    QFETCH(int, polozek);
    QFETCH(bool, zapise);
    QFETCH(QByteArray, vysledek);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    IniSoubor ini(Nastaveni::souborVeSlozce(dir.path() + u'/'));
    if (existuje)
        zapsat(ini.cesta(), puvodni);

    // The return value says whether the file was written.
    QCOMPARE(ulozitNastaveni(ini, stav, polozek), zapise);
    QCOMPARE(QFile::exists(ini.cesta()), existuje || zapise);
    // Comparing as text first gives a readable diff on failure; the byte comparison then catches
    // differences in encoding.
    QCOMPARE(QString::fromUtf8(precist(ini.cesta())), QString::fromUtf8(vysledek));
    QCOMPARE(precist(ini.cesta()), vysledek);
    // Only the settings file is ever there: the atomic replace leaves no temporary behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), existuje || zapise ? 1 : 0);
}

void TestNastaveni::ulozitAPrecist_data()
{
    QTest::addColumn<QString>("rad");

    QTest::newRow("czech letters, brackets and an equals sign") << "Žďár nad Sázavou - Jihlava; [x] = y";
    QTest::newRow("leading space") << " Praha";
    QTest::newRow("trailing space and tab") << "Praha \t";
    QTest::newRow("only a space") << " ";
    QTest::newRow("in double quotes") << "\"Praha\"";
    QTest::newRow("in single quotes") << "'Praha'";
    QTest::newRow("a quote and blanks") << " \" ";
}

// Whatever the close handling writes, the read at the next start gives back, and a second
// close with the same state finds nothing to write.
void TestNastaveni::ulozitAPrecist()
{
    QFETCH(QString, rad);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    IniSoubor ini(Nastaveni::souborVeSlozce(dir.path() + u'/'));

    // Every field is set away from the close defaults, so each key is written.
    Nastaveni stav;
    stav.naPristiVlak = false;
    stav.vlak = 3;
    stav.zvuk = false;
    stav.celaObrazovka = false;
    stav.predem = 59;
    stav.rad = rad;
    stav.barvaPisma = 65280;
    QVERIFY(ulozitNastaveni(ini, stav, 2));

    const std::optional<NactenaNastaveni> nactena = nacistNastaveni(ini);
    QVERIFY(nactena);
    QCOMPARE(popis(*nactena), popis(s<NactenaNastaveni>([&](NactenaNastaveni &n) {
                 n.rad = rad;
                 n.naPristiVlak = false;
                 n.vlak = 3;
                 n.zvuk = false;
                 n.celaObrazovka = false;
                 n.predem = 59;
                 n.barvaPisma = 65280;
             })));
    // A second close with the same state must find nothing to write, which proves that the written
    // text reads back as equal.
    QVERIFY(!ulozitNastaveni(ini, stav, 2));
}

void TestNastaveni::chybaZapisu_data()
{
    QTest::addColumn<QString>("pripad");

    QTest::newRow("read-only file") << "soubor";
    QTest::newRow("a folder in the file's place") << "slozka";
    QTest::newRow("program folder gone") << "chybi";
    QTest::newRow("a full disk") << "plny disk";
}

void TestNastaveni::chybaZapisu()
{
    QFETCH(QString, pripad);
    // When PlnyDisk::kNelze is set, it serves as the reason for skipping this case.
    if (pripad == "plny disk" && PlnyDisk::kNelze)
        QSKIP(PlnyDisk::kNelze);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString slozka = dir.path() + u'/';
    // The comment line makes any partial rewrite of the old file visible.
    const QByteArray puvodni = utf8("[hlavní]\nzvuk=1\n; ať zůstane\n");
    if (pripad == "soubor") {
        zapsat(Nastaveni::souborVeSlozce(slozka), puvodni);
        // Read-only by its mode, which holds for the superuser too.
        QVERIFY(QFile::setPermissions(Nastaveni::souborVeSlozce(slozka),
                                      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    } else if (pripad == "plny disk") {
        zapsat(Nastaveni::souborVeSlozce(slozka), puvodni);
    } else if (pripad == "slozka") {
        // A folder named like the settings file occupies its path.
        QVERIFY(QDir(slozka).mkdir("Pendlovka.ini"));
    } else {
        // A subfolder that does not exist.
        slozka += QStringLiteral("chybí/");
    }
    IniSoubor ini(Nastaveni::souborVeSlozce(slozka));

    // zvuk off makes this state differ from the defaults, so there is something to write even with
    // no timetables.
    Nastaveni stav = kVychozi;
    stav.zvuk = false;
    std::optional<PlnyDisk> plny;
    if (pripad == "plny disk") {
        // The disk stays full while plny holds a value.
        plny.emplace();
        QVERIFY(plny->plny());
    }
    try {
        // A failed write must raise Chyba with the path in its message, not merely return false.
        ulozitNastaveni(ini, stav, 0);
        QFAIL("the write did not fail");
    } catch (const Chyba &chyba) {
        QCOMPARE(chyba.zprava(), "Unable to write to " + ini.cesta());
    }
    try {
        // The lower-level key write must fail with the same message.
        ini.zapsat(Nastaveni::kSekce, "zvuk", "0");
        QFAIL("the write did not fail");
    } catch (const Chyba &chyba) {
        QCOMPARE(chyba.zprava(), "Unable to write to " + ini.cesta());
    }

    // Frees the disk before the file is read back.
    plny.reset();

    // The old file stays whole, and no half-written copy is left beside it.
    const bool zustava = pripad == "soubor" || pripad == "plny disk";
    if (zustava)
        QCOMPARE(precist(ini.cesta()), puvodni);
    // Only files are counted, so exactly the old file, or nothing, may be there.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), zustava ? 1 : 0);
}

QTEST_GUILESS_MAIN(TestNastaveni)
#include "tst_nastaveni.moc"
