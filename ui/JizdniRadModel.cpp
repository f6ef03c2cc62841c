// The table model over the timetable in memory and the delegate that draws the note mark.
#include "JizdniRadModel.h"

#include "TJizdniRad.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPolygon>
#include <algorithm>

namespace {

QColor barvaZ(quint32 rgb)
{
    return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

Qt::Alignment vodorovne(FormatBunky::Zarovnani z)
{
    switch (z) {
    case FormatBunky::Zarovnani::Vlevo:
        return Qt::AlignLeft;
    case FormatBunky::Zarovnani::Stred:
        return Qt::AlignHCenter;
    case FormatBunky::Zarovnani::Vpravo:
        return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

constexpr int kZnacka = 6; // side of the note mark in pixels

} // namespace

JizdniRadModel::JizdniRadModel(TJizdniRad &jizdni_rad, QObject *parent) : QAbstractTableModel(parent), m_rad(jizdni_rad)
{
    // Every change of the content redraws the whole table at once; with uniform row heights
    // a reset costs the view only the rows it shows.
    connect(&m_rad, &TJizdniRad::obsahZmenen, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int JizdniRadModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rad.spoje.size());
}

int JizdniRadModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : std::max(2, m_rad.sloupcu);
}

Qt::ItemFlags JizdniRadModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void JizdniRadModel::nastavitPoNacteni(bool poNacteni)
{
    if (m_poNacteni == poNacteni)
        return;
    m_poNacteni = poNacteni;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QVariant JizdniRadModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rad.spoje.size())
        return {};
    const TSpoj &spoj = m_rad.spoje[index.row()];
    const int sloupec = index.column();
    // Row 0 of the workbook's table is the route row, so a connection's cells start at 1.
    const FormatBunky *format = spoj.radekSesitu >= 0 ? m_rad.formaty.format(spoj.radekSesitu, sloupec) : nullptr;

    switch (role) {
    case Qt::DisplayRole:
        if (sloupec == 0)
            return spoj.odjezd;
        if (sloupec == 1)
            return spoj.prijezd;
        return spoj.dalsi.value(sloupec - 2);
    case PoznamkaRole:
        if (sloupec == 1)
            return !spoj.poznamka.isEmpty();
        return !spoj.dalsiPoznamky.value(sloupec).isEmpty();
    case Qt::TextAlignmentRole: {
        if (!m_poNacteni)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        const Qt::Alignment h = format ? vodorovne(format->zarovnani) : Qt::AlignHCenter;
        return QVariant::fromValue(h | Qt::AlignBottom);
    }
    case Qt::FontRole: {
        if (!format)
            return {};
        QFont pismo(format->pismo);
        pismo.setPointSize(std::max(1, format->velikost));
        pismo.setBold(format->tucne);
        pismo.setItalic(format->kurziva);
        pismo.setUnderline(format->podtrzene);
        pismo.setStrikeOut(format->preskrtnute);
        return pismo;
    }
    case Qt::ForegroundRole:
        if (!format)
            return {};
        return barvaZ(format->barva);
    case Qt::BackgroundRole:
        if (!format || format->vypln == 0xFFFFFF)
            return {};
        return barvaZ(format->vypln);
    default:
        return {};
    }
}

void PoznamkaDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    if (!index.data(JizdniRadModel::PoznamkaRole).toBool())
        return;
    const QRect r = option.rect;
    const QPolygon trojuhelnik{QPoint(r.right() - kZnacka + 1, r.top()), QPoint(r.right() + 1, r.top()),
                               QPoint(r.right() + 1, r.top() + kZnacka)};
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::red);
    painter->drawPolygon(trojuhelnik);
    painter->restore();
}
