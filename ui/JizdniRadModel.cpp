// The table model over the timetable in memory, the merged ranges put on the table, and the
// delegate that turns rotated text and draws the note mark.
#include "JizdniRadModel.h"

#include "DnyProvozu.h"
#include "Pismo.h"
#include "SloupecZnacek.h"
#include "TJizdniRad.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <QTableView>
#include <QTransform>
#include <algorithm>
#include <cmath>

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

constexpr int kZnacka = 6;                // side of the note mark in pixels
constexpr double kNejmensiKontrast = 4.5; // of the text of a row that runs against its background
constexpr double kKontrastTlumene = 3;    // of a dimmed row's text: less, but still to be read

// The theme's colour of disabled text, where it still reads against the background and stands
// out less than the text; else the colour halfway between the text and the background.
QColor tlumenaBarva(const QPalette &paleta)
{
    const QColor text = paleta.color(QPalette::Text);
    const QColor pozadi = paleta.color(QPalette::Base);
    const QColor vypnuty = paleta.color(QPalette::Disabled, QPalette::Text);
    const double k = kontrast(vypnuty, pozadi);
    if (k >= kKontrastTlumene && k < kontrast(text, pozadi))
        return vypnuty;
    return QColor((text.red() + pozadi.red()) / 2, (text.green() + pozadi.green()) / 2,
                  (text.blue() + pozadi.blue()) / 2);
}
constexpr int kNaStojato = 255; // rotation code of stacked letters

// Where the centre of turned text goes: its bounding box is placed in the cell as the cell's
// alignment says, as for text that is not turned; what reaches beyond the cell is cut off.
QPointF stredOtoceneho(const QRectF &bunka, const QSizeF &obal, Qt::Alignment a)
{
    qreal x = bunka.center().x();
    if (a & Qt::AlignLeft)
        x = bunka.left() + obal.width() / 2;
    else if (a & Qt::AlignRight)
        x = bunka.right() - obal.width() / 2;
    qreal y = bunka.center().y();
    if (a & Qt::AlignTop)
        y = bunka.top() + obal.height() / 2;
    else if (a & Qt::AlignBottom)
        y = bunka.bottom() - obal.height() / 2;
    return {x, y};
}

// One character per line; a surrogate pair stays one character.
QString poPismenech(const QString &text)
{
    QString svisle;
    svisle.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar z = text[i];
        if (z == u'\n')
            continue;
        svisle += z;
        if (z.isHighSurrogate() && i + 1 < text.size())
            svisle += text[++i];
        svisle += u'\n';
    }
    svisle.chop(1);
    return svisle;
}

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

void JizdniRadModel::nastavitDnes(QDate dnes)
{
    if (m_dnes == dnes)
        return;
    m_dnes = dnes;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::ForegroundRole});
}

bool JizdniRadModel::jedeDnes(int radek) const
{
    if (!m_dnes.isValid() || radek < 0 || radek >= m_rad.spoje.size())
        return true;
    return DnyProvozu::zeSloupce(znackySpoje(m_rad.spoje[radek])).jedeV(m_dnes);
}

QString JizdniRadModel::napovedaDnu(int radek) const
{
    if (radek < 0 || radek >= m_rad.spoje.size())
        return QString();
    // Dates make the column too narrow for the whole text: the hint says it in words.
    const DnyProvozu dny = DnyProvozu::zeSloupce(znackySpoje(m_rad.spoje[radek]));
    if (jedeDnes(radek) && !dny.maKlauzule())
        return QString();
    return dny.popis();
}

bool JizdniRadModel::lzeOdpocitat(int radek) const
{
    if (radek < 0 || radek >= m_rad.spoje.size())
        return false;
    const TSpoj &spoj = m_rad.spoje[radek];
    return (spoj.odjezd.isEmpty() && spoj.prijezd.isEmpty()) || TJizdniRad::precist_cas(spoj.odjezd).has_value();
}

const FormatBunky *JizdniRadModel::formatSouseda(int radek, int sloupec) const
{
    if (m_rad.formaty.prazdne())
        return nullptr;
    const auto cteny = [this, sloupec](int r) {
        const int radekSesitu = m_rad.spoje[r].radekSesitu;
        return radekSesitu >= 0 ? m_rad.formaty.format(radekSesitu, sloupec) : nullptr;
    };
    // The nearest row above, as a spreadsheet shapes an inserted row, else the nearest below.
    for (int r = radek - 1; r >= 0; --r)
        if (const FormatBunky *f = cteny(r))
            return f;
    for (int r = radek + 1; r < m_rad.spoje.size(); ++r)
        if (const FormatBunky *f = cteny(r))
            return f;
    return nullptr;
}

QString JizdniRadModel::napovedaCasu(int radek) const
{
    if (radek < 0 || radek >= m_rad.spoje.size() || TJizdniRad::citelny(m_rad.spoje[radek]))
        return QString();
    return QStringLiteral("Čas nelze přečíst");
}

QString JizdniRadModel::napovedaRadku(int radek) const
{
    if (radek < 0 || radek >= m_rad.spoje.size())
        return QString();
    QStringList radky{m_rad.poznamka(radek), napovedaCasu(radek), napovedaDnu(radek)};
    radky.removeAll(QString());
    return radky.join(u'\n');
}

QVariant JizdniRadModel::headerData(int sekce, Qt::Orientation smer, int role) const
{
    if (smer == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)) {
        static const QStringList nazvy{QStringLiteral("Odjezd"), QStringLiteral("Příjezd"), QStringLiteral("Jede")};
        if (sekce >= 0 && sekce < nazvy.size())
            return nazvy[sekce];
    }
    return QAbstractTableModel::headerData(sekce, smer, role);
}

QVariant JizdniRadModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rad.spoje.size())
        return {};
    const TSpoj &spoj = m_rad.spoje[index.row()];
    const int sloupec = index.column();
    // Row 0 of the workbook's table is the route row, so a connection's cells start at 1.
    const FormatBunky *format = spoj.radekSesitu >= 0 ? m_rad.formaty.format(spoj.radekSesitu, sloupec) : nullptr;
    // A row added here is shaped as the rows read around it: their font and alignment.
    const FormatBunky *tvar = spoj.radekSesitu >= 0 ? format : formatSouseda(index.row(), sloupec);

    switch (role) {
    case Qt::DisplayRole:
        return spoj.textSloupce(sloupec);
    case PoznamkaRole:
        if (sloupec == 1)
            return !spoj.poznamka.isEmpty();
        return !spoj.dalsiPoznamky.value(sloupec).isEmpty();
    case Qt::TextAlignmentRole: {
        if (!m_poNacteni)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        const Qt::Alignment h = tvar ? vodorovne(tvar->zarovnani) : Qt::AlignHCenter;
        return QVariant::fromValue(h | Qt::AlignBottom);
    }
    case Qt::FontRole: {
        if (!tvar)
            return {};
        QFont pismo;
        pismo.setFamilies(Pismo::sNahradou(tvar->pismo));
        pismo.setPointSizeF(std::max(1, tvar->velikost) * Pismo::meritko());
        if (!format)
            return pismo;
        pismo.setBold(format->tucne);
        pismo.setItalic(format->kurziva);
        pismo.setUnderline(format->podtrzene);
        pismo.setStrikeOut(format->preskrtnute);
        return pismo;
    }
    case OtoceniRole:
        return format ? format->otoceni : 0;
    case TlumenyRole:
        return !jedeDnes(index.row()) || !lzeOdpocitat(index.row());
    case Qt::ForegroundRole:
        if (!jedeDnes(index.row()) || !lzeOdpocitat(index.row()))
            return tlumenaBarva(QGuiApplication::palette());
        // The workbook's default, black, on the workbook's own white is the theme's text colour.
        if (!format || (format->barva == 0 && format->vypln == 0xFFFFFF))
            return {};
        return barvaZ(format->barva);
    case Qt::AccessibleDescriptionRole:
        return napovedaRadku(index.row());
    case Qt::BackgroundRole:
        if (!format || format->vypln == 0xFFFFFF)
            return {};
        return barvaZ(format->vypln);
    default:
        return {};
    }
}

void pouzitSloucene(QTableView *tabulka, const TJizdniRad &rad)
{
    tabulka->clearSpans();
    const QAbstractItemModel *model = tabulka->model();
    const QList<SloucenaOblast> &oblasti = rad.formaty.sloucene;
    if (!model || oblasti.isEmpty())
        return;
    const int radkuVidu = model->rowCount();
    const int sloupcuVidu = model->columnCount();
    const int radkuSesitu = rad.formaty.radku;
    const int n = std::min(radkuVidu, int(rad.spoje.size()));

    // Where each row as read stands now, and how many rows from each row on follow it in
    // read order: one pass, so checking a range costs the same whatever its height.
    QList<int> pozice(std::max(radkuSesitu, 0), -1);
    QList<int> souvisle(n, 1);
    for (int v = n - 1; v >= 0; --v) {
        const int radek = rad.spoje[v].radekSesitu;
        if (radek < 0 || radek >= radkuSesitu)
            continue;
        pozice[radek] = v;
        if (v + 1 < n && rad.spoje[v + 1].radekSesitu == radek + 1)
            souvisle[v] = souvisle[v + 1] + 1;
    }

    // A damaged workbook may overlap its ranges, which the view cannot draw: a range that
    // overlaps an earlier one is never shown, wherever the rows have gone since.
    QList<QRect> drivejsi;
    for (const SloucenaOblast &o : oblasti) {
        // The route row is not a row of the view, and a range may reach beyond the rows read.
        const int r1 = std::max(o.radek1, 1);
        const int r2 = std::min(o.radek2, radkuSesitu - 1);
        const int c1 = std::max(o.sloupec1, 0);
        const int c2 = std::min(o.sloupec2, sloupcuVidu - 1);
        if (r1 > r2 || c1 > c2 || (r1 == r2 && c1 == c2))
            continue;
        const QRect oblast(c1, r1, c2 - c1 + 1, r2 - r1 + 1);
        const bool prekryva =
            std::any_of(drivejsi.cbegin(), drivejsi.cend(), [&oblast](const QRect &d) { return d.intersects(oblast); });
        drivejsi.append(oblast);
        const int v = pozice[r1];
        if (prekryva || v < 0 || souvisle[v] < oblast.height())
            continue;
        tabulka->setSpan(v, c1, oblast.height(), oblast.width());
    }
}

double kontrast(const QColor &a, const QColor &b)
{
    const auto jas = [](const QColor &c) {
        const auto slozka = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * slozka(c.redF()) + 0.7152 * slozka(c.greenF()) + 0.0722 * slozka(c.blueF());
    };
    const double ja = jas(a);
    const double jb = jas(b);
    return (std::max(ja, jb) + 0.05) / (std::min(ja, jb) + 0.05);
}

void PoznamkaDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant barva = index.data(Qt::ForegroundRole);
    if (!barva.isValid() || index.data(JizdniRadModel::TlumenyRole).toBool())
        return;
    // A cell with a fill of its own keeps its workbook's colours together.
    if (index.data(Qt::BackgroundRole).isValid())
        return;
    const QPalette &vychozi = option->widget ? option->widget->palette() : QGuiApplication::palette();
    if (kontrast(barva.value<QColor>(), vychozi.color(QPalette::Base)) >= kNejmensiKontrast)
        return;
    for (auto skupina : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        option->palette.setColor(skupina, QPalette::Text, vychozi.color(skupina, QPalette::Text));
}

void PoznamkaDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int otoceni = index.data(JizdniRadModel::OtoceniRole).toInt();
    if (otoceni == 0) {
        QStyledItemDelegate::paint(painter, option, index);
    } else {
        // The style draws the cell without its text (fill, selection, focus), then the text
        // is drawn turned, placed in the cell by the cell's alignment and cut off at its edges.
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        const QWidget *widget = opt.widget;
        QStyle *styl = widget ? widget->style() : QApplication::style();
        styl->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        if (!text.isEmpty()) {
            const int okraj = styl->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
            const QRect r = opt.rect.adjusted(okraj, 0, -okraj, 0);
            const QPalette::ColorGroup skupina = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                                 : (opt.state & QStyle::State_Active) ? QPalette::Normal
                                                                                      : QPalette::Inactive;
            painter->save();
            painter->setClipRect(opt.rect, Qt::IntersectClip);
            painter->setFont(opt.font);
            painter->setPen(opt.palette.color(skupina, opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                          : QPalette::Text));
            if (otoceni == kNaStojato) {
                painter->drawText(r, int(opt.displayAlignment), poPismenech(text));
            } else {
                const QSizeF velikost = QFontMetricsF(opt.font).size(0, text);
                const QRectF textovy(QPointF(-velikost.width() / 2, -velikost.height() / 2), velikost);
                QTransform otoc;
                otoc.rotate(-otoceni); // Qt turns clockwise on screen
                painter->translate(stredOtoceneho(QRectF(r), otoc.mapRect(textovy).size(), opt.displayAlignment));
                painter->rotate(-otoceni);
                const int zarovnani = int(opt.displayAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
                painter->drawText(textovy, zarovnani | Qt::TextDontClip, text);
            }
            painter->restore();
        }
    }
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
