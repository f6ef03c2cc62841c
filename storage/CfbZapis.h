// Writing an OLE2 compound file in memory: the container of an Excel 97-2003 workbook.
//
// A thin adapter over libgsf; the rest of the program sees only Qt types. The property
// sets that Excel puts beside the "Workbook" stream are built here too, since they are
// part of the container's conventions rather than of the BIFF records.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct CfbProud {
    QString nazev; // stream name in the root storage, e.g. "Workbook"
    QByteArray data;
};

// The whole compound file holding these streams (root class id of an Excel workbook).
// Each stream's bytes are let go as soon as the file holds them, so a large workbook is
// not held three times over. Raises Chyba when the library fails.
QByteArray zapsatCfb(QList<CfbProud> proudy);

// Names of the two property-set streams. Each begins with the character U+0005; written
// as a separate literal so that no hex escape can run on into the name's first letter.
inline const QString kSouhrnneInformace = QStringLiteral("\x05"
                                                         "SummaryInformation");
inline const QString kDokumentoveInformace = QStringLiteral("\x05"
                                                            "DocumentSummaryInformation");

// The summary information stream: names the application that wrote the file.
QByteArray souhrnneInformace(const QString &aplikace);
// The document summary information stream: the worksheets of the workbook, by name.
QByteArray dokumentoveInformace(const QStringList &listy);
