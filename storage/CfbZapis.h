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
// Raises Chyba when the library fails.
QByteArray zapsatCfb(const QList<CfbProud> &proudy);

// "\x05SummaryInformation": names the application that wrote the file.
QByteArray souhrnneInformace(const QString &aplikace);
// "\x05DocumentSummaryInformation": the worksheets of the workbook, by name.
QByteArray dokumentoveInformace(const QStringList &listy);
