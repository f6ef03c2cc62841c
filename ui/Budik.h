// The departure alert's actions: the sound, the main window brought back from the tray,
// the flash, then the full-screen window or the tray balloon.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include <functional>

class OznameniPlochy;
class Prehravac;
class QSystemTrayIcon;
class QWidget;
class TForm3;

class Budik : public QObject {
    Q_OBJECT
public:
    // The steps as they are taken, for whoever wants to follow them (the tests do).
    enum class Krok { Zvuk, Pipnuti, Obnoveni, Bliknuti, CelaObrazovka, Bublina, Oznameni };
    Q_ENUM(Krok)
    // How an alert without the full-screen option reaches the user: the balloon at the tray
    // icon; a desktop notification where no balloon can show (no tray, or Wayland, where a
    // balloon is a window the desktop never shows); with neither, the full-screen window.
    enum class Cesta { Bublina, Oznameni, CelaObrazovka };
    Q_ENUM(Cesta)

    // slozkyZvuku: the folders where the sound is looked for after the current directory,
    // in turn (the program's folder, or the user's data folder and then the installed one).
    Budik(QWidget *hlavniOkno, TForm3 *form3, QSystemTrayIcon *tray, QStringList slozkyZvuku,
          QObject *parent = nullptr);

    // Loads the sound player's module, once; an alert before it loads it then.
    void pripravitZvuk();

    // The tray icon for the balloon, when it comes after the alert's making.
    void nastavitIkonu(QSystemTrayIcon *tray) { m_tray = tray; }
    // The desktop notification, for where there is no balloon.
    void nastavitOznameni(OznameniPlochy *oznameni) { m_oznameni = oznameni; }
    // Whether a balloon at the tray icon shows here; tests put in a desktop of their own.
    void nastavitBublinu(std::function<bool()> ukazeSe) { m_bublinaUkazeSe = std::move(ukazeSe); }
    // The way the alert goes now when the full-screen option is off.
    Cesta cestaBezCeleObrazovky() const;

    // The clock the time left is read from, the full-screen window's too; tests set their own.
    void nastavitHodiny(std::function<QDateTime()> hodiny);

    // Performs the alert for the departure at `odjezd`: its text gives the whole minutes left
    // when it comes on screen. barva is the text colour of the full-screen window (0xBBGGRR).
    void spustit_upozorneni(bool zvuk, bool celaObrazovka, const QDateTime &odjezd, quint32 barva);

    // The sound file's path: "Budík.wav" in the current directory, else in the first of
    // the sound folders that holds it, else the alarm built into the program (vestavenyZvuk);
    // empty when the build carries none.
    QString najitZvuk() const;

    static const QString jmenoZvuku;
    static const QString vestavenyZvuk;

signals:
    // Emitted once each step is done; podrobnost is the sound file, the reason for a beep
    // or the balloon's text.
    void krok(Budik::Krok krok, const QString &podrobnost);

private:
    void prehratZvuk();
    void pipnout(const QString &duvod);
    void obnovitHlavniOkno();
    void dopreduAplikaci();
    // The visible window kept above the main window (the save-as dialog), if any.
    QWidget *dialogNadHlavnimOknem() const;

    QWidget *m_hlavniOkno = nullptr;
    TForm3 *m_form3 = nullptr;
    QSystemTrayIcon *m_tray = nullptr;
    OznameniPlochy *m_oznameni = nullptr;
    std::function<bool()> m_bublinaUkazeSe;
    QStringList m_slozkyZvuku;
    Prehravac *m_prehravac = nullptr; // none when its module is not found
    bool m_prehravacHledan = false;
    std::function<QDateTime()> m_hodiny;
};
