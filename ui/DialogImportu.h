// The dialog "Import z celostátního jízdního řádu": the sources of the official timetable,
// two stations with completion, the period, the return direction too, a preview of what was
// found, and the import itself. Reading runs on a thread of its own with a progress bar and
// "Zrušit", so the window's countdown, tray and alert go on meanwhile.
#pragma once

#include "ImportCzptt.h"

#include <QDialog>

#include <atomic>
#include <functional>
#include <memory>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QThread;

class DialogImportu : public QDialog {
    Q_OBJECT
public:
    // Saves one imported timetable under a name; false when it was not saved (the user kept
    // the timetable of that name, or the write failed).
    using Ulozit = std::function<bool(const ObsahRadu &obsah, const QString &nazev)>;

    // `souborNastaveni`: Pendlovka.ini, where the last sources are remembered.
    DialogImportu(QString souborNastaveni, Ulozit ulozit, QWidget *parent = nullptr);
    ~DialogImportu() override;

    // Sets the sources (a dropped archive, or the remembered ones) and reads their stations.
    void nastavitZdroje(const QStringList &zdroje);
    // Whether a reading runs now.
    bool cte() const { return m_vlakno != nullptr; }

    QLineEdit *editZdroje = nullptr;
    QPushButton *tlacitkoSoubor = nullptr;
    QPushButton *tlacitkoSlozka = nullptr;
    QLineEdit *editOdkud = nullptr;
    QLineEdit *editKam = nullptr;
    QPushButton *tlacitkoProhodit = nullptr;
    QDateEdit *datumOd = nullptr;
    QDateEdit *datumDo = nullptr;
    QCheckBox *zpatecni = nullptr;
    QPushButton *tlacitkoVyhledat = nullptr;
    QLabel *stav = nullptr;
    QListWidget *nahled = nullptr;
    QProgressBar *prubeh = nullptr;
    QPushButton *tlacitkoZrusit = nullptr;
    QPushButton *tlacitkoImportovat = nullptr;

protected:
    void reject() override;

private:
    // One reading on the worker thread: what it was asked and what it brought.
    struct Uloha {
        QStringList zdroje;
        QList<QPair<QString, QString>> dvojice;
        QDate od, doKdy;
        std::atomic<bool> zrusit{false};
        std::atomic<int> promile{0};
        QString chyba;
        QStringList stanice;
        QList<VysledekImportu> vysledky;
        QString necitelne;
    };

    void spustit(std::shared_ptr<Uloha> uloha);
    void opustitCteni();
    void skoncitCteni();
    void zrusitCteni();
    void dokonceno(const std::shared_ptr<Uloha> &uloha);
    void vyhledat();
    void importovat();
    void vybratSoubor();
    void vybratSlozku();
    void nastavitStanice(const QStringList &stanice);
    QStringList zdroje() const;
    void ukazatChybu(const QString &text);

    QString m_souborNastaveni;
    Ulozit m_ulozit;
    QThread *m_vlakno = nullptr;
    std::shared_ptr<Uloha> m_uloha;
    QList<VysledekImportu> m_vysledky;
    QTimer *m_casovac = nullptr;
};
