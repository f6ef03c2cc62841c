// The settings file Pendlovka.ini: a small INI reader and writer of our own, the settings read
// at start and the close handling that writes the file only when a value differs from it.
//
// The file is read the way Windows reads INI files (section and key names without regard to
// letter case, values trimmed of surrounding blanks and of one pair of quotes), and written so
// that every line the program does not set keeps its bytes. It is read afresh for each operation and replaced in
// one atomic step, so a failed write leaves the previous file whole.
#include "Nastaveni.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace {

const QString kRad = QStringLiteral("řád");
const QString kNaPristiVlak = QStringLiteral("upozorňovat na příští vlak");
const QString kVlak = QStringLiteral("vlak");
const QString kZvuk = QStringLiteral("zvuk");
const QString kCelaObrazovka = QStringLiteral("celá obrazovka");
const QString kPredem = QStringLiteral("předem");
const QString kBarvaPisma = QStringLiteral("barva písma");

// Windows reads a value into a buffer of 2048 characters, its terminating zero included.
constexpr qsizetype kNejdelsiHodnota = 2047;

// Windows-1250, the code page Windows programs use for Czech text, bytes 0x80 to 0xFF. The
// five bytes the code page leaves undefined map to the control character of the same number,
// as Windows maps them.
constexpr std::array<char16_t, 128> kCp1250 = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

QString zCp1250(QByteArrayView data)
{
    QString text(data.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < data.size(); ++i) {
        const auto bajt = static_cast<unsigned char>(data[i]);
        text[i] = bajt < 0x80 ? QChar(bajt) : QChar(kCp1250[bajt - 0x80]);
    }
    return text;
}

// One line of a file in a single-byte encoding: UTF-8 when its bytes are valid UTF-8, else
// Windows-1250. Told line by line, because a file of ours that someone edited in an older
// editor holds both: one such line must not make the rest of the file unreadable.
QString dekodovatRadek(QByteArrayView bajty)
{
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8.decode(bajty);
    if (!utf8.hasError())
        return text;
    return zCp1250(bajty);
}

bool jeMezera(QChar znak)
{
    return znak == u' ' || znak == u'\t' || znak == u'\r' || znak == u'\v' || znak == u'\f';
}

QStringView oriznout(QStringView text)
{
    qsizetype zacatek = 0;
    qsizetype konec = text.size();
    while (zacatek < konec && jeMezera(text[zacatek]))
        ++zacatek;
    while (konec > zacatek && jeMezera(text[konec - 1]))
        --konec;
    return text.sliced(zacatek, konec - zacatek);
}

// The read drops one pair of quotes, double or single, around a value, as Windows does.
bool vUvozovkach(QStringView hodnota)
{
    return hodnota.size() >= 2 && (hodnota.front() == u'"' || hodnota.front() == u'\'') &&
           hodnota.back() == hodnota.front();
}

// A value as it is written so that the read gives it back unchanged: in quotes when the read
// would otherwise trim its blanks or take its own quotes away.
QString zapsatelne(const QString &hodnota)
{
    if (oriznout(hodnota).size() == hodnota.size() && !vUvozovkach(hodnota))
        return hodnota;
    return QLatin1Char('"') + hodnota + QLatin1Char('"');
}

bool stejnyNazev(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// One line of the file with the line break it ended with ("" for a last line without one), and
// the bytes it was read from while the program has not changed it.
struct Radek {
    QString text;
    QString konec;
    std::optional<QByteArray> puvodni = std::nullopt;
};

// The whole file as lines. A line the program does not set is written back byte for byte, in
// whatever encoding it came; a line it sets is written in UTF-8, or in UTF-16 when the whole
// file is UTF-16, so that every line reads back as it was written.
class IniText {
public:
    IniText() = default;

    explicit IniText(const QByteArray &data)
    {
        QByteArrayView bajty(data);
        if (bajty.startsWith("\xFF\xFE") || bajty.startsWith("\xFE\xFF")) {
            m_utf16 = bajty.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
            rozdelit(QStringDecoder(*m_utf16).decode(bajty.sliced(2)), {});
            return;
        }
        if (bajty.startsWith("\xEF\xBB\xBF")) {
            m_bom = true;
            bajty = bajty.sliced(3);
        }
        rozdelit({}, bajty);
    }

    std::optional<QString> hodnota(const QString &sekce, const QString &klic) const
    {
        const qsizetype hlavicka = najitSekci(sekce);
        if (hlavicka < 0)
            return std::nullopt;
        const qsizetype radek = najitKlic(hlavicka, klic);
        if (radek < 0)
            return std::nullopt;
        const QStringView text = m_radky[radek].text;
        QStringView hodnota = oriznout(text.sliced(text.indexOf(u'=') + 1));
        if (vUvozovkach(hodnota))
            hodnota = hodnota.sliced(1, hodnota.size() - 2);
        return hodnota.left(kNejdelsiHodnota).toString();
    }

    void nastavit(const QString &sekce, const QString &klic, const QString &hodnota)
    {
        const QString radekKlice = klic + QLatin1Char('=') + zapsatelne(hodnota);
        const qsizetype hlavicka = najitSekci(sekce);
        if (hlavicka < 0) {
            // A new section at the end of the file, set apart from what is before it by a blank line.
            if (!m_radky.isEmpty()) {
                ukoncit(m_radky.size() - 1);
                if (!oriznout(m_radky.last().text).isEmpty())
                    m_radky.append({QString(), zakoncovani()});
            }
            m_radky.append({QLatin1Char('[') + sekce + QLatin1Char(']'), zakoncovani()});
            m_radky.append({radekKlice, zakoncovani()});
            return;
        }

        const qsizetype radek = najitKlic(hlavicka, klic);
        if (radek >= 0) {
            // The key keeps its place, its indentation and the letter case it has in the file.
            Radek &r = m_radky[radek];
            const QStringView pred = QStringView(r.text).first(r.text.indexOf(u'='));
            const QStringView nazev = oriznout(pred);
            const qsizetype odsazeni = nazev.data() - pred.data();
            const QString novy = r.text.first(odsazeni) + nazev.toString() + QLatin1Char('=') + zapsatelne(hodnota);
            // A line that reads the same keeps its bytes, whatever encoding they are in.
            if (novy != r.text) {
                r.text = novy;
                r.puvodni.reset();
            }
            return;
        }

        // A missing key goes after the section's last line that is not blank, so blank lines
        // that set the next section apart stay in front of it.
        qsizetype posledni = hlavicka;
        for (qsizetype i = hlavicka + 1; i < m_radky.size() && !nazevSekce(m_radky[i].text); ++i) {
            if (!oriznout(m_radky[i].text).isEmpty())
                posledni = i;
        }
        ukoncit(posledni);
        m_radky.insert(posledni + 1, {radekKlice, zakoncovani()});
    }

    QByteArray bajty() const
    {
        if (m_utf16) {
            QString obsah;
            for (const Radek &radek : m_radky)
                obsah += radek.text + radek.konec;
            return QStringEncoder(*m_utf16, QStringConverter::Flag::WriteBom).encode(obsah);
        }
        QByteArray data = m_bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
        for (const Radek &radek : m_radky)
            data += radek.puvodni.value_or(radek.text.toUtf8()) + radek.konec.toLatin1();
        return data;
    }

private:
    // Splits into lines at "\n", a "\r" before it going with the line break: the text of a
    // UTF-16 file, or the bytes of any other, decoded line by line.
    void rozdelit(const QString &text, QByteArrayView bajty)
    {
        const bool jeText = !text.isEmpty();
        const qsizetype delka = jeText ? text.size() : bajty.size();
        const auto znak = [&](qsizetype i) { return jeText ? text[i].unicode() : char16_t(uchar(bajty[i])); };
        qsizetype zacatek = 0;
        while (zacatek < delka) {
            qsizetype lf = zacatek;
            while (lf < delka && znak(lf) != u'\n')
                ++lf;
            const bool cr = lf < delka && lf > zacatek && znak(lf - 1) == u'\r';
            const qsizetype konecTextu = cr ? lf - 1 : lf;
            Radek radek;
            if (jeText) {
                radek.text = text.sliced(zacatek, konecTextu - zacatek);
            } else {
                radek.puvodni = bajty.sliced(zacatek, konecTextu - zacatek).toByteArray();
                radek.text = dekodovatRadek(*radek.puvodni);
            }
            radek.konec = lf == delka ? QString() : cr ? QStringLiteral("\r\n") : QStringLiteral("\n");
            m_radky.append(radek);
            zacatek = lf + 1;
        }
    }

    static std::optional<QStringView> nazevSekce(QStringView radek)
    {
        const QStringView text = oriznout(radek);
        if (!text.startsWith(u'['))
            return std::nullopt;
        const qsizetype zavorka = text.lastIndexOf(u']');
        if (zavorka < 0)
            return std::nullopt;
        return oriznout(text.sliced(1, zavorka - 1));
    }

    qsizetype najitSekci(const QString &sekce) const
    {
        for (qsizetype i = 0; i < m_radky.size(); ++i) {
            const auto nazev = nazevSekce(m_radky[i].text);
            if (nazev && stejnyNazev(*nazev, sekce))
                return i;
        }
        return -1;
    }

    // The first line of the section that sets the key; comments and lines without "=" set none.
    qsizetype najitKlic(qsizetype hlavicka, const QString &klic) const
    {
        for (qsizetype i = hlavicka + 1; i < m_radky.size() && !nazevSekce(m_radky[i].text); ++i) {
            const QStringView text = m_radky[i].text;
            const qsizetype rovnitko = text.indexOf(u'=');
            if (rovnitko < 0 || oriznout(text).startsWith(u';'))
                continue;
            if (stejnyNazev(oriznout(text.first(rovnitko)), klic))
                return i;
        }
        return -1;
    }

    // New lines end the way the file's lines already do.
    QString zakoncovani() const
    {
        for (const Radek &radek : m_radky) {
            if (!radek.konec.isEmpty())
                return radek.konec;
        }
#ifdef Q_OS_WIN
        return QStringLiteral("\r\n");
#else
        return QStringLiteral("\n");
#endif
    }

    void ukoncit(qsizetype radek)
    {
        if (m_radky[radek].konec.isEmpty())
            m_radky[radek].konec = zakoncovani();
    }

    QList<Radek> m_radky;
    std::optional<QStringConverter::Encoding> m_utf16; // the file is UTF-16, with this byte order
    bool m_bom = false;                                // a UTF-8 file that starts with its byte-order mark
};

// The file as it is now: an empty text when it is missing or cannot be read, as Windows then
// reads every key as missing. `lzeZapsat` tells whether the file may be replaced.
struct Obsah {
    IniText text;
    bool lzeZapsat = true;
};

// A file that is there but cannot be read, or is marked read-only, may not be replaced: a
// read-only file would otherwise go by the atomic rename, which needs only the folder to be
// writable, and for the superuser nothing else would stop it.
Obsah precist(const QString &cesta)
{
    const QFileInfo info(cesta);
    if (!info.exists() && !info.isSymLink())
        return {};
    // The mode bits, not the current user's access, which is always granted to the superuser.
    constexpr auto kZapis = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    Obsah obsah;
    obsah.lzeZapsat = info.isFile() && info.isWritable() && (info.permissions() & kZapis);
    QFile soubor(cesta);
    if (info.isFile() && soubor.open(QIODevice::ReadOnly))
        obsah.text = IniText(soubor.readAll());
    else
        obsah.lzeZapsat = false;
    return obsah;
}

Chyba chybaZapisu(const QString &cesta)
{
    return Chyba(QStringLiteral("Unable to write to ") + cesta);
}

void zapsatCely(const QString &cesta, const Obsah &obsah)
{
    if (!obsah.lzeZapsat)
        throw chybaZapisu(cesta);
    // Unbuffered: a write cut short (a full disk) fails here, before the file is replaced. A
    // buffered one would fail only in the flush inside commit(), which does not report it and
    // puts the short file in the old one's place.
    QSaveFile soubor(cesta);
    const QByteArray data = obsah.text.bajty();
    if (!soubor.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || soubor.write(data) != data.size() ||
        !soubor.commit())
        throw chybaZapisu(cesta);
}

qint64 celeCislo(const IniText &text, const QString &klic, qint64 vychozi)
{
    const std::optional<QString> hodnota = text.hodnota(Nastaveni::kSekce, klic);
    const std::optional<qint64> cislo = hodnota ? cistCeleCislo(*hodnota) : std::nullopt;
    return cislo.value_or(vychozi);
}

bool pravda(const IniText &text, const QString &klic, bool vychozi)
{
    return celeCislo(text, klic, vychozi ? 1 : 0) != 0;
}

QString cislem(qint64 hodnota)
{
    return QString::number(hodnota);
}

QString pravdou(bool hodnota)
{
    return hodnota ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

IniSoubor::IniSoubor(QString cesta) : m_cesta(std::move(cesta)) {}

bool IniSoubor::existuje() const
{
    return QFileInfo(m_cesta).isFile();
}

std::optional<QString> IniSoubor::cist(const QString &sekce, const QString &klic) const
{
    return precist(m_cesta).text.hodnota(sekce, klic);
}

void IniSoubor::zapsat(const QString &sekce, const QString &klic, const QString &hodnota)
{
    Obsah obsah = precist(m_cesta);
    obsah.text.nastavit(sekce, klic, hodnota);
    zapsatCely(m_cesta, obsah);
}

std::optional<qint64> cistCeleCislo(const QString &text)
{
    QStringView zbytek = oriznout(text);
    bool zaporne = false;
    if (zbytek.startsWith(u'+') || zbytek.startsWith(u'-')) {
        zaporne = zbytek.front() == u'-';
        zbytek = zbytek.sliced(1);
    }

    int zaklad = 10;
    for (const QStringView predpona : {u"0x", u"0X", u"$", u"x", u"X"}) {
        if (zbytek.startsWith(predpona)) {
            zaklad = 16;
            zbytek = zbytek.sliced(predpona.size());
            break;
        }
    }
    if (zbytek.isEmpty())
        return std::nullopt;

    // Accumulated as a negative number, so that the smallest qint64 reads too.
    qint64 hodnota = 0;
    for (const QChar znak : zbytek) {
        int cislice = 0;
        if (znak >= u'0' && znak <= u'9')
            cislice = znak.unicode() - u'0';
        else if (zaklad == 16 && znak >= u'a' && znak <= u'f')
            cislice = znak.unicode() - u'a' + 10;
        else if (zaklad == 16 && znak >= u'A' && znak <= u'F')
            cislice = znak.unicode() - u'A' + 10;
        else
            return std::nullopt;
        if (hodnota < (std::numeric_limits<qint64>::min() + cislice) / zaklad)
            return std::nullopt;
        hodnota = hodnota * zaklad - cislice;
    }
    if (!zaporne) {
        if (hodnota == std::numeric_limits<qint64>::min())
            return std::nullopt;
        hodnota = -hodnota;
    }
    return hodnota;
}

std::optional<NactenaNastaveni> nacistNastaveni(const IniSoubor &ini)
{
    if (!ini.existuje())
        return std::nullopt;

    const IniText text = precist(ini.cesta()).text;
    const QString &sekce = Nastaveni::kSekce;
    NactenaNastaveni nactena;
    nactena.rad = text.hodnota(sekce, kRad);
    nactena.naPristiVlak = pravda(text, kNaPristiVlak, true);
    const qint64 vlak = celeCislo(text, kVlak, 0);
    nactena.vlak =
        vlak >= std::numeric_limits<int>::min() && vlak <= std::numeric_limits<int>::max() ? static_cast<int>(vlak) : 0;
    nactena.zvuk = pravda(text, kZvuk, true);
    nactena.celaObrazovka = pravda(text, kCelaObrazovka, true);
    nactena.predem = static_cast<int>(std::clamp<qint64>(celeCislo(text, kPredem, 10), 1, 59));
    nactena.barvaPisma = celeCislo(text, kBarvaPisma, 255);
    return nactena;
}

bool ulozitNastaveni(IniSoubor &ini, const Nastaveni &stav, int polozekSeznamu)
{
    const QString &sekce = Nastaveni::kSekce;
    Obsah obsah = precist(ini.cesta());
    const IniText &nyni = obsah.text;

    const bool bezeZmeny =
        pravda(nyni, kZvuk, true) == stav.zvuk && pravda(nyni, kCelaObrazovka, true) == stav.celaObrazovka &&
        celeCislo(nyni, kPredem, 10) == stav.predem &&
        (polozekSeznamu < 2 || nyni.hodnota(sekce, kRad).value_or(QString()) == stav.rad) &&
        celeCislo(nyni, kBarvaPisma, 0) == stav.barvaPisma && pravda(nyni, kNaPristiVlak, true) == stav.naPristiVlak &&
        (stav.naPristiVlak || celeCislo(nyni, kVlak, 0) == stav.vlak);
    if (bezeZmeny)
        return false;

    // Every key goes into one new copy of the file, which then replaces the old one whole:
    // a write that fails leaves the previous settings as they were, not half of them.
    QList<std::pair<QString, QString>> hodnoty;
    if (stav.naPristiVlak) {
        hodnoty.append({kNaPristiVlak, pravdou(true)});
    } else {
        hodnoty.append({kVlak, cislem(stav.vlak)});
        hodnoty.append({kNaPristiVlak, pravdou(false)});
    }
    hodnoty.append({kZvuk, pravdou(stav.zvuk)});
    hodnoty.append({kCelaObrazovka, pravdou(stav.celaObrazovka)});
    hodnoty.append({kPredem, cislem(stav.predem)});
    hodnoty.append({kRad, stav.rad});
    hodnoty.append({kBarvaPisma, cislem(stav.barvaPisma)});

    for (const auto &[klic, hodnota] : hodnoty)
        obsah.text.nastavit(sekce, klic, hodnota);
    zapsatCely(ini.cesta(), obsah);
    return true;
}
