// The lead-time sentence under the "na příští vlak" check box and the lead-time field: its
// first word, a run of spaces that those two controls lie over, and its last words after the
// field. The spaces carry the last words past the field only in a face as wide as the one the
// window was laid out for; in a narrower face (Wine's stand-in for Tahoma) the field would
// cover them, in a wider one the window's edge would cut them off.
#pragma once

#include <QLabel>
#include <QPointer>

class VetaPredstihu : public QLabel {
public:
    explicit VetaPredstihu(QWidget *rodic);

    // The field lying over the gap: the last words never start under it.
    void setPole(QWidget *pole);

    // Where the last words are drawn, in the parent's coordinates.
    QRect mistoKonce() const;

    // As wide as the sentence is drawn.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Casti {
        QString zacatek; // up to the gap
        QString konec;   // after it
        int xKonce = 0;  // in the label's coordinates
        bool posunuto = false;
    };
    Casti casti(const QString &text) const;
    // Wide enough for the longest word form, up to the window's edge.
    void prizpusobitSirku();

    QPointer<QWidget> m_pole;
    int m_sirka;
};
