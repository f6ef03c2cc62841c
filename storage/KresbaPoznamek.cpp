// The notes' drawing: OfficeArt records of the note boxes and the note records around them.
#include "KresbaPoznamek.h"

#include "BiffZapis.h"

namespace zapis {

namespace {

// Sheet geometry of an empty workbook, in pixels: default row height 255 twips, default
// column width 8.43 characters of Arial 10.
constexpr int kVyskaRadku = 17;
constexpr int kSirkaSloupce = 64;

// OfficeArt record header: version and instance, type, length of the body.
void oaHlavicka(QByteArray &b, quint16 verze, quint16 instance, quint16 typ, quint32 delka)
{
    char h[8];
    le16(h, quint16((instance << 4) | (verze & 0x0F)));
    le16(h + 2, typ);
    le32(h + 4, delka);
    b.append(h, 8);
}
void oa16(QByteArray &b, quint16 v)
{
    char d[2];
    le16(d, v);
    b.append(d, 2);
}
void oa32(QByteArray &b, quint32 v)
{
    char d[4];
    le32(d, v);
    b.append(d, 4);
}

// Shape of one note box: text box, hidden, with its anchor and the client records.
constexpr int kVlastnostiTvaru = 7;
constexpr quint32 kTeloTvaru = 16 + (8 + 6 * kVlastnostiTvaru) + 26 + 8 + 8;

void tvarPoznamky(QByteArray &b, quint32 idTvaru, const KotvaPoznamky &k)
{
    oaHlavicka(b, 0xF, 0, 0xF004, kTeloTvaru);
    oaHlavicka(b, 2, 202, 0xF00A, 8); // msosptTextBox
    oa32(b, idTvaru);
    oa32(b, 0x00000A00); // has an anchor, has a shape type
    oaHlavicka(b, 3, kVlastnostiTvaru, 0xF00B, 6 * kVlastnostiTvaru);
    static const quint32 vlastnosti[kVlastnostiTvaru][2] = {
        {0x0080, 0},                                                      // text id
        {0x00BF, 0x00080008},                                             // text: automatic margins
        {0x0181, 0x08000050},                                             // fill: tooltip background
        {0x0183, 0x08000050}, {0x01BF, 0x00100010}, {0x023F, 0x00030003}, // shadow
        {0x03BF, 0x00020002},                                             // hidden
    };
    for (const auto &v : vlastnosti) {
        oa16(b, quint16(v[0]));
        oa32(b, v[1]);
    }
    oaHlavicka(b, 0, 0, 0xF010, 18);
    oa16(b, 3);
    for (const int v : {k.sloupecL, k.dxL, k.radekH, k.dyH, k.sloupecP, k.dxP, k.radekD, k.dyD})
        oa16(b, quint16(v));
    oaHlavicka(b, 0, 0, 0xF011, 0);
}

} // namespace

// The drawing group every sheet drawing needs: shape id clusters of drawing 1.
QByteArray skupinaKreseb(qsizetype tvaru)
{
    const qsizetype shluku = (tvaru + 1023) / 1024;
    const quint32 posledniId = quint32(1024 + tvaru - 1);
    QByteArray b;
    const quint32 dgg = quint32(16 + 8 * shluku);
    const quint32 opt = 3 * 6;
    const quint32 barvy = 16;
    oaHlavicka(b, 0xF, 0, 0xF000, 8 + dgg + 8 + opt + 8 + barvy);
    oaHlavicka(b, 0, 0, 0xF006, dgg);
    oa32(b, posledniId + 1);
    oa32(b, quint32(shluku + 1));
    oa32(b, quint32(tvaru));
    oa32(b, 1);
    for (qsizetype i = 0; i < shluku; ++i) {
        oa32(b, 1);
        oa32(b, quint32(std::min<qsizetype>(1024, tvaru - i * 1024)));
    }
    oaHlavicka(b, 3, 3, 0xF00B, opt);
    oa16(b, 0x00BF);
    oa32(b, 0x00080008);
    oa16(b, 0x0181);
    oa32(b, 0x08000041);
    oa16(b, 0x01C0);
    oa32(b, 0x08000040);
    oaHlavicka(b, 0, 4, 0xF11E, barvy);
    oa32(b, 0x0800000D);
    oa32(b, 0x0800000C);
    oa32(b, 0x08000017);
    oa32(b, 0x100000F7);
    return b;
}

void zapsatPoznamku(ProudZapisu &p, const Poznamka &pozn, quint16 idObjektu, quint32 idTvaru, bool prvni,
                    qsizetype celkem)
{
    QByteArray kresba;
    kresba.reserve(256);
    if (prvni) {
        constexpr quint32 skupina = 8 + 24 + 16;
        const quint32 spgr = skupina + quint32(celkem) * (8 + kTeloTvaru);
        oaHlavicka(kresba, 0xF, 0, 0xF002, 16 + 8 + spgr);
        oaHlavicka(kresba, 0, 1, 0xF008, 8); // drawing 1: its id goes on the FDG, not the container
        oa32(kresba, quint32(celkem + 1));
        oa32(kresba, quint32(1024 + celkem));
        oaHlavicka(kresba, 0xF, 0, 0xF003, spgr);
        oaHlavicka(kresba, 0xF, 0, 0xF004, skupina - 8);
        oaHlavicka(kresba, 1, 0, 0xF009, 16);
        kresba.append(16, '\0');
        oaHlavicka(kresba, 2, 0, 0xF00A, 8);
        oa32(kresba, 1024);
        oa32(kresba, 0x00000005); // group, patriarch
    }
    tvarPoznamky(kresba, idTvaru, kotvaPoznamky(pozn.radek, pozn.sloupec));
    p.zaznam(MSODRAWING, kresba);

    char obj[52] = {};
    le16(obj, 0x0015); // ftCmo
    le16(obj + 2, 18);
    le16(obj + 4, 0x0019); // note
    le16(obj + 6, idObjektu);
    le16(obj + 8, 0x4011);  // locked, printed, automatic fill
    le16(obj + 22, 0x000D); // ftNts
    le16(obj + 24, 22);
    // ftEnd: the remaining four zero bytes
    p.zaznam(OBJ, obj, 52);

    char textBox[8];
    le16(textBox, 0);
    le16(textBox + 2, 0xF00D);
    le32(textBox + 4, 0);
    p.zaznam(MSODRAWING, textBox, 8);

    const QString &text = pozn.text;
    char txo[18] = {};
    le16(txo, 0x0212); // left, top aligned, locked text
    le16(txo + 10, quint16(text.size()));
    le16(txo + 12, 16);
    p.zaznam(TXO, txo, 18);

    p.znakyVPokracovani(text);
    char behy[16] = {};
    le16(behy + 8, quint16(text.size()));
    p.zaznam(CONTINUE, behy, 16);
}

} // namespace zapis

KotvaPoznamky kotvaPoznamky(int radek, int sloupec)
{
    using namespace zapis;
    constexpr int sirkaListu = kSloupcuListu * kSirkaSloupce;
    constexpr int vyskaListu = kRadkuListu * kVyskaRadku;
    constexpr int sirka = 130;
    constexpr int vyska = 75;
    const int x = std::min((sloupec + 1) * kSirkaSloupce + 14, sirkaListu - sirka);
    const int y = std::min(radek == 0 ? 0 : (radek - 1) * kVyskaRadku + 8, vyskaListu - vyska);

    KotvaPoznamky k{};
    k.sloupecL = x / kSirkaSloupce;
    k.dxL = x % kSirkaSloupce * 1024 / kSirkaSloupce;
    k.radekH = y / kVyskaRadku;
    k.dyH = y % kVyskaRadku * 256 / kVyskaRadku;
    const int x2 = x + sirka;
    const int y2 = y + vyska;
    if (x2 >= sirkaListu) { // ends on the sheet's right edge
        k.sloupecP = kSloupcuListu - 1;
        k.dxP = 1023;
    } else {
        k.sloupecP = x2 / kSirkaSloupce;
        k.dxP = x2 % kSirkaSloupce * 1024 / kSirkaSloupce;
    }
    if (y2 >= vyskaListu) {
        k.radekD = kRadkuListu - 1;
        k.dyD = 255;
    } else {
        k.radekD = y2 / kVyskaRadku;
        k.dyD = y2 % kVyskaRadku * 256 / kVyskaRadku;
    }
    return k;
}
