// Timetable workbooks: Excel 97-2003 files (BIFF8 records in an OLE2 compound file).
//
// The codec works on bytes in memory: zapsatXls builds the whole file, nacistXls takes
// a whole file. Zapsat_sesit and Nacist_sesit add the file system at the edge: the read
// opens the file once, the write replaces the file atomically, so a failure part-way
// never leaves a half-written timetable behind. Every failure raises Chyba with the
// message the user sees.
#pragma once

#include "BiffCteni.h"
#include "Chyba.h"
#include "TJizdniRad.h"

#include <QByteArray>
#include <QString>

// A BIFF8 sheet has 65,536 rows: the route row and at most this many connections.
inline constexpr int kMaxSpoju = 65535;

// Builds the workbook bytes for a timetable. Raises "Invalid Row (%d)" past the last sheet row.
QByteArray zapsatXls(const ObsahRadu &obsah);
// Reads workbook bytes into a timetable's content; `cesta` only fills the messages.
// Raises before anything is returned, so a failed read changes nothing. Bytes handed over
// (a temporary, or moved) are let go once the workbook stream is out of them.
ObsahRadu nacistXls(QByteArray data, const QString &cesta, CteniCasu casy = CteniCasu::JakoBunky);

// The whole file at `cesta`, opened for reading only. Raises "Cannot open file "%s". %s".
QByteArray precistSoubor(const QString &cesta);

// Writes the timetable to the file at `cesta`, replacing it.
void Zapsat_sesit(const QString &cesta, const TJizdniRad &jizdni_rad);
// Replaces the timetable's whole content with the first sheet of the workbook at `cesta`,
// its times read as the timetable takes them. In a workbook of several sheets, a first sheet
// whose rows hold no time at all is no timetable: the read raises a Czech message naming it
// and changes nothing.
void Nacist_sesit(const QString &cesta, TJizdniRad &jizdni_rad);
