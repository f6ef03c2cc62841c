// The timetable as the main window's table shows it: one row per connection, column 0 the
// departure, column 1 the arrival, further columns what a workbook held beyond them. The
// model reads TJizdniRad directly and holds no copy, so a timetable of 65,535 connections
// costs nothing beyond the rows the view draws.
#pragma once

#include <QAbstractTableModel>
#include <QDate>
#include <QStyledItemDelegate>

class QTableView;
class TJizdniRad;
struct FormatBunky;

class JizdniRadModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        PoznamkaRole = Qt::UserRole + 1, // bool: the cell carries a note (the red mark)
        OtoceniRole,                     // int: text rotation as read, degrees counter-clockwise; 255 = stacked
        TlumenyRole,                     // bool: the row is dimmed (does not run today, or cannot be counted)
    };

    explicit JizdniRadModel(TJizdniRad &jizdni_rad, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // The columns' names, for screen readers (the table shows no header).
    QVariant headerData(int sekce, Qt::Orientation smer, int role = Qt::DisplayRole) const override;

    // After the first load the cells read from a workbook draw in their own format, rows
    // added since in the font and alignment of the read rows beside them, and every cell's
    // text sits at the bottom; before it all text is centred.
    void nastavitPoNacteni(bool poNacteni);
    bool poNacteni() const { return m_poNacteni; }

    // Today: rows whose marks say they do not run on it are drawn dimmed.
    void nastavitDnes(QDate dnes);
    bool jedeDnes(int radek) const;
    // On which days a row that does not run today runs, in words; empty for one that runs.
    QString napovedaDnu(int radek) const;
    // Whether the countdown can count to the row: its departure reads (an unreadable arrival
    // does not stop it), or the row is the empty one of a new timetable.
    bool lzeOdpocitat(int radek) const;
    // "Čas nelze přečíst" for a row whose departure or arrival is no time; empty otherwise.
    QString napovedaCasu(int radek) const;
    // All a row says beyond its cells: its note, then the two hints above, one a line.
    QString napovedaRadku(int radek) const;

private:
    // The format of the cell in column `sloupec` of the read row nearest to `radek`, for a row
    // added here; nullptr when no row was read.
    const FormatBunky *formatSouseda(int radek, int sloupec) const;

    TJizdniRad &m_rad;
    bool m_poNacteni = false;
    QDate m_dnes;
};

// Puts the workbook's merged ranges on the table, which shows the connection rows only (the
// route row is not one of its rows). Spans belong to the rows as read: a range is shown only
// while every connection row it covers is still in the timetable, in read order, one right
// after another; a sort, an add or a remove that breaks a range up drops that range, and the
// others stay. Call it whenever the model was reset; it replaces all spans of the view.
void pouzitSloucene(QTableView *tabulka, const TJizdniRad &rad);

// Draws a cell as usual, turns the text of a cell read with a text rotation (or stacks its
// letters), and adds the note mark: a small red triangle in the top-right corner of a cell
// that carries a note.
//
// The workbook's text colours meet the desktop's theme here: a colour that would not stand out
// from the table's background (the workbook's black on a dark theme) gives way to the theme's
// text colour, and dimmed rows take the theme's colour of disabled text.
class PoznamkaDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

// The contrast ratio of two colours as the accessibility guidelines measure it, 1 to 21.
double kontrast(const QColor &a, const QColor &b);
