// The two property-set streams (summary and document summary information) that accompany a
// workbook in its compound file: plain bytes, the same whichever library builds the container.
#include "CfbZapis.h"

namespace {

constexpr quint8 kFmtidSouhrn[16] = {0xE0, 0x85, 0x9F, 0xF2, 0xF9, 0x4F, 0x68, 0x10,
                                     0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9};
constexpr quint8 kFmtidDokument[16] = {0x02, 0xD5, 0xCD, 0xD5, 0x9C, 0x2E, 0x1B, 0x10,
                                       0x93, 0x97, 0x08, 0x00, 0x2B, 0x2C, 0xF9, 0xAE};

constexpr quint16 VT_I2 = 0x0002;
constexpr quint16 VT_I4 = 0x0003;
constexpr quint16 VT_BOOL = 0x000B;
constexpr quint16 VT_VARIANT = 0x000C;
constexpr quint16 VT_LPSTR = 0x001E;
constexpr quint16 VT_VECTOR = 0x1000;
constexpr qint32 kKodovaStranka = 1252;

void put16(QByteArray &b, quint16 v)
{
    b.append(char(v & 0xFF)).append(char(v >> 8));
}
void put32(QByteArray &b, quint32 v)
{
    put16(b, quint16(v & 0xFFFF));
    put16(b, quint16(v >> 16));
}
void zarovnat4(QByteArray &b)
{
    while (b.size() % 4)
        b.append('\0');
}
// A code-page string (the property set's code page is 1252): size with the terminator, padded to 4.
void putRetezec(QByteArray &b, const QString &s)
{
    const QByteArray znaky = s.toLatin1();
    put32(b, quint32(znaky.size() + 1));
    b.append(znaky).append('\0');
    zarovnat4(b);
}

struct Vlastnost {
    quint32 id;
    QByteArray hodnota; // typed value, padded to 4
};

QByteArray typovana(quint16 typ)
{
    QByteArray b;
    put16(b, typ);
    put16(b, 0);
    return b;
}

// One property set stream with one section.
QByteArray sadaVlastnosti(const quint8 (&fmtid)[16], const QList<Vlastnost> &vlastnosti)
{
    QByteArray sekce;
    const int hlavicka = 8 + 8 * int(vlastnosti.size());
    QByteArray telo;
    QByteArray seznam;
    for (const Vlastnost &v : vlastnosti) {
        put32(seznam, v.id);
        put32(seznam, quint32(hlavicka + telo.size()));
        telo.append(v.hodnota);
    }
    put32(sekce, quint32(hlavicka + telo.size()));
    put32(sekce, quint32(vlastnosti.size()));
    sekce.append(seznam).append(telo);

    QByteArray b;
    put16(b, 0xFFFE);               // byte order
    put16(b, 0);                    // version
    put32(b, 0x00020006);           // Windows, OS version
    b.append(QByteArray(16, '\0')); // class id
    put32(b, 1);
    b.append(reinterpret_cast<const char *>(fmtid), 16);
    put32(b, 48);
    b.append(sekce);
    return b;
}

Vlastnost kodovaStranka()
{
    QByteArray h = typovana(VT_I2);
    put16(h, quint16(kKodovaStranka));
    put16(h, 0);
    return {1, h};
}

} // namespace

QByteArray souhrnneInformace(const QString &aplikace)
{
    QByteArray nazev = typovana(VT_LPSTR);
    putRetezec(nazev, aplikace);
    QByteArray zabezpeceni = typovana(VT_I4);
    put32(zabezpeceni, 0);
    // PIDSI_APPNAME 0x12, PIDSI_DOC_SECURITY 0x13
    return sadaVlastnosti(kFmtidSouhrn, {kodovaStranka(), {0x12, nazev}, {0x13, zabezpeceni}});
}

QByteArray dokumentoveInformace(const QStringList &listy)
{
    QByteArray nepravda = typovana(VT_BOOL);
    put32(nepravda, 0);

    // Heading pairs: ("Worksheets", count) as a vector of variants.
    QByteArray dvojice = typovana(VT_VECTOR | VT_VARIANT);
    put32(dvojice, 2);
    dvojice.append(typovana(VT_LPSTR));
    putRetezec(dvojice, QStringLiteral("Worksheets"));
    dvojice.append(typovana(VT_I4));
    put32(dvojice, quint32(listy.size()));

    QByteArray casti = typovana(VT_VECTOR | VT_LPSTR);
    put32(casti, quint32(listy.size()));
    for (const QString &list : listy)
        putRetezec(casti, list);

    QByteArray verze = typovana(VT_I4);
    put32(verze, 0x000B0000); // application version 11.0

    // PIDDSI_SCALE 0x0B, HEADINGPAIR 0x0C, DOCPARTS 0x0D, LINKSDIRTY 0x10, SHAREDDOC 0x13, APPVERSION 0x17
    return sadaVlastnosti(kFmtidDokument, {kodovaStranka(),
                                           {0x0B, nepravda},
                                           {0x10, nepravda},
                                           {0x13, nepravda},
                                           {0x17, verze},
                                           {0x0C, dvojice},
                                           {0x0D, casti}});
}
