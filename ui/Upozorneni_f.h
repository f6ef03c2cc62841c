// The full-screen alert window: two lines of very large text across the screen's available area
// ("Vlak jede" and "za N minut"), shown for five seconds when a departure alert fires.
#pragma once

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

    // Form3.Show: when hidden, runs FormShow with the lead time and the text colour
    // (0xBBGGRR) and comes up in front; when already shown, only comes to the front.
    void ukazat(int predstih, quint32 barva);

    // The size of the available area of the screen the main window is on, in pixels; tests
    // put in a screen of their own.
    void nastavitVelikostObrazovky(std::function<QSize()> velikost);

    void FormShow(int predstih, quint32 barva);
    void Timer1Timer();

    // The character height the design asks for; smaller screens get a smaller one.
    static constexpr int vyskaPisma = 231;
    // The distance between the tops of the two lines at that height.
    static constexpr int odstupRadku = 220;

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QTimer *Timer1 = nullptr;

private:
    int velikostPismaProObrazovku(QSize obrazovka) const;
    QScreen *obrazovkaUpozorneni() const;

    QWidget *m_hlavniOkno = nullptr;
    std::function<QSize()> m_velikostObrazovky;
};
