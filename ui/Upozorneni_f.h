// The full-screen alert window: two lines of very large text across the screen's available area
// ("Vlak jede" and "za N minut"), shown for five seconds when a departure alert fires.
#pragma once

#include <QDateTime>
#include <QSize>
#include <QWidget>
#include <functional>

class QLabel;
class QScreen;
class QTimer;

class TForm3 : public QWidget {
    Q_OBJECT
public:
    // hlavniOkno is the main window, brought back when the alert window closes itself.
    explicit TForm3(QWidget *hlavniOkno, QWidget *parent = nullptr);

    // Form3.Show for the departure at `odjezd`: when hidden, runs FormShow with the text
    // colour (0xBBGGRR) and comes up in front; when already shown (or waiting to be), only
    // comes to the front. The five seconds count from when the window is first on screen,
    // and its text gives the whole minutes left then; a window that cannot come on screen
    // before the train leaves is withdrawn unseen.
    void ukazat(const QDateTime &odjezd, quint32 barva);

    // The size of the available area of the screen the main window is on, in pixels; tests
    // put in a screen of their own.
    void nastavitVelikostObrazovky(std::function<QSize()> velikost);
    // The clock the time left is read from; tests put in a clock of their own.
    void nastavitHodiny(std::function<QDateTime()> hodiny);

    void FormShow(const QDateTime &odjezd, quint32 barva);
    void Timer1Timer();

    // Shown but not on screen yet: the window manager has not mapped it.
    bool ceka() const { return m_ceka; }

    // The character height the design asks for; smaller screens get a smaller one.
    static constexpr int vyskaPisma = 231;
    // The distance between the tops of the two lines at that height.
    static constexpr int odstupRadku = 220;

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QTimer *Timer1 = nullptr;

signals:
    // The window is on screen with this second line; its five seconds start.
    void naObrazovce(const QString &text);

protected:
    bool eventFilter(QObject *objekt, QEvent *udalost) override;

private:
    int velikostPismaProObrazovku(QSize obrazovka) const;
    void rozvrhnout();
    void zobrazeno();
    void poOdjezdu();
    QScreen *obrazovkaUpozorneni() const;

    QWidget *m_hlavniOkno = nullptr;
    std::function<QSize()> m_velikostObrazovky;
    std::function<QDateTime()> m_hodiny;
    QDateTime m_odjezd;
    bool m_ceka = false;
    QTimer *m_doOdjezdu = nullptr;
};
