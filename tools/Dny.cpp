// pendlovka-xls days TEXT [--from DATE] [--to DATE]: the days, one ISO date a line, on which a
// connection with that column C runs; days --dates FILE: the text the program writes for the
// ISO dates in FILE ("-" for standard input).
#include "Dny.h"

#include "Argument.h"

#include "DnyProvozu.h"
#include "TextZeDnu.h"

#include <QFile>

#include <cstdio>
#include <optional>

namespace {

// Reads the value of --from or --to; text that is not a valid ISO date throws ChybaPouziti, naming
// the option and the text as given.
QDate datumVolby(const char *volba, const char *hodnota)
{
    const QDate d = QDate::fromString(QString::fromLocal8Bit(hodnota), Qt::ISODate);
    if (!d.isValid())
        throw ChybaPouziti{QStringLiteral("%1 takes a date as YYYY-MM-DD, not %2")
                               .arg(QString::fromLatin1(volba), QString::fromLocal8Bit(hodnota))};
    return d;
}

// Reads one ISO date per line from the file, or from standard input for "-", and prints
// textZeDnu's text for all of them; returns 1 when the file cannot be opened or the output cannot
// be flushed.
int vypsatText(const QString &cesta)
{
    QFile soubor;
    const bool otevreno = cesta == u"-" ? soubor.open(stdin, QIODevice::ReadOnly)
                                        : (soubor.setFileName(cesta), soubor.open(QIODevice::ReadOnly));
    if (!otevreno) {
        const QByteArray zprava = QStringLiteral("cannot open %1: %2\n").arg(cesta, soubor.errorString()).toUtf8();
        std::fwrite(zprava.constData(), 1, size_t(zprava.size()), stderr);
        return 1;
    }
    QList<QDate> dny;
    // Blank lines are counted too, so the number in an error matches the line in the file.
    int cislo = 0;
    while (!soubor.atEnd()) {
        const QString radek = QString::fromUtf8(soubor.readLine()).trimmed();
        ++cislo;
        if (radek.isEmpty())
            continue;
        const QDate d = QDate::fromString(radek, Qt::ISODate);
        if (!d.isValid())
            throw ChybaPouziti{
                QStringLiteral("line %1 of %2 is not a date as YYYY-MM-DD: %3").arg(cislo).arg(cesta, radek)};
        dny << d;
    }
    const QByteArray text = textZeDnu(dny).toUtf8() + '\n';
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

int prikazDny(int argc, char **argv)
{
    // "--dates" is taken only with exactly one argument after it; with any other count it falls
    // through and is read as the column-C text.
    if (argc == 4 && QByteArray(argv[2]) == "--dates")
        return vypsatText(argument(argv, 3));
    if (argc < 3)
        throw ChybaPouziti{QStringLiteral("days takes a text, or --dates FILE")};
    const QString text = argument(argv, 2);
    QDate od = QDate::currentDate();
    std::optional<QDate> po;
    // Options come in pairs from argv[3]; one without a value, or an unknown one, throws, and a
    // repeated one overrides the earlier.
    for (int i = 3; i < argc; i += 2) {
        const QByteArray volba = argv[i];
        if (i + 1 >= argc || (volba != "--from" && volba != "--to"))
            throw ChybaPouziti{QStringLiteral("unknown option %1").arg(QString::fromLocal8Bit(volba))};
        if (volba == "--from")
            od = datumVolby(argv[i], argv[i + 1]);
        else
            po = datumVolby(argv[i], argv[i + 1]);
    }
    // Without --to the range is a year less a day: --from 2024-03-01 becomes 2025-03-01, minus one
    // day gives 2025-02-28.
    const QDate konec = po.value_or(od.addYears(1).addDays(-1));
    if (konec < od)
        throw ChybaPouziti{QStringLiteral("--to lies before --from")};
    QString chyba;
    const std::optional<DnyProvozu> dny = DnyProvozu::zTextu(text, &chyba);
    if (!dny) {
        // The reason alone: the text is at fault, not the usage.
        const QByteArray zprava = QStringLiteral("pendlovka-xls: cannot read the days: %1\n").arg(chyba).toUtf8();
        std::fwrite(zprava.constData(), 1, size_t(zprava.size()), stderr);
        // Same exit code as a usage error, but no usage text.
        return 2;
    }
    QByteArray ven;
    // Every day from od to konec inclusive is tested, and the matches go out in a single write.
    for (QDate d = od; d <= konec; d = d.addDays(1)) {
        if (dny->jedeV(d))
            ven += d.toString(Qt::ISODate).toLatin1() + '\n';
    }
    std::fwrite(ven.constData(), 1, size_t(ven.size()), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
