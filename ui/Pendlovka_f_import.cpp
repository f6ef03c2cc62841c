// The main window's side of the official timetable's import: the button, the tray entry and
// a drop open the dialog; an imported timetable is saved into the store and shown.
#include "DialogImportu.h"
#include "Nastaveni.h"
#include "Pendlovka_f.h"

#include "Pismo.h"
#include "Sesit.h"
#include "Sklad.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

namespace {

// The local files a drag carries that can be sources of the import.
QStringList zdrojeVTazeni(const QMimeData *data)
{
    QStringList v;
    if (!data || !data->hasUrls())
        return v;
    for (const QUrl &url : data->urls()) {
        const QFileInfo info(url.toLocalFile());
        if (url.isLocalFile() &&
            (info.isDir() || info.suffix().compare(QLatin1String("zip"), Qt::CaseInsensitive) == 0 ||
             info.suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0))
            v << info.filePath();
    }
    return v;
}

} // namespace

void TForm1::rozlozitHorniRadu(bool editace)
{
    if (editace) {
        Button8->hide();
        Button4->setGeometry(Pismo::px(QRect(8, 8, 80, 25)));
        Button5->setGeometry(Pismo::px(QRect(95, 8, 80, 25)));
        Button6->setGeometry(Pismo::px(QRect(182, 8, 80, 25)));
    } else {
        Button4->setGeometry(Pismo::px(QRect(8, 8, 58, 25)));
        Button8->setGeometry(Pismo::px(QRect(69, 8, 70, 25)));
        Button5->setGeometry(Pismo::px(QRect(142, 8, 58, 25)));
        Button6->setGeometry(Pismo::px(QRect(203, 8, 59, 25)));
        Button8->show();
    }
}

void TForm1::importovat(const QStringList &zdroje)
{
    if (!m_dialogImportu) {
        m_dialogImportu = new DialogImportu(
            Nastaveni::souborVeSlozce(m_umisteni.nastaveni),
            [this](const ObsahRadu &obsah, const QString &nazev) { return ulozitImport(obsah, nazev); }, this);
        m_dialogImportu->setWindowIcon(windowIcon());
    }
    if (!zdroje.isEmpty())
        m_dialogImportu->nastavitZdroje(zdroje);
    m_dialogImportu->show();
    m_dialogImportu->raise();
    m_dialogImportu->activateWindow();
}

bool TForm1::ulozitImport(const ObsahRadu &obsah, const QString &nazev)
{
    QWidget *vlastnik = m_dialogImportu ? static_cast<QWidget *>(m_dialogImportu) : this;
    if (const auto duvod = Sklad::chybaNazvu(nazev)) {
        Dialogy::informace(vlastnik, *duvod);
        return false;
    }
    if (QFileInfo(Sklad::cesta(m_slozka, nazev)).isFile() &&
        !Dialogy::otazka(vlastnik, QStringLiteral("Jízdní řád „%1“ již existuje. Nahradit ho?").arg(nazev)))
        return false;
    return Dialogy::chranene(vlastnik, [&] {
        TJizdniRad rad;
        static_cast<ObsahRadu &>(rad) = obsah;
        Zapsat_sesit(Sklad::cesta(m_slozka, nazev), rad);
        Obnovit_seznam();
        // Shown as a pick in the list would show it: unsaved edits on screen are asked about.
        vybratPolozku(nazev);
        vybratZeSeznamu();
    });
}

void TForm1::dragEnterEvent(QDragEnterEvent *event)
{
    if (!zdrojeVTazeni(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent *event)
{
    const QStringList zdroje = zdrojeVTazeni(event->mimeData());
    if (zdroje.isEmpty())
        return;
    event->acceptProposedAction();
    importovat(zdroje);
}
