// A whole-number field with arrow buttons, as the main window's time and lead-time fields
// behave: the value is the text read as a number (empty reads 0, anything else that is not
// a number reads as the minimum), and the range is applied only when the program sets a
// value, on a step and when the field loses the focus, so a value typed outside the range
// can be read until then.
#pragma once

#include <QAbstractSpinBox>

#include <optional>

class SpinEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    SpinEdit(int minimum, int maximum, int hodnota, QWidget *parent = nullptr);

    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    int value() const;
    // Sets the value, limited to the range.
    void setValue(int hodnota);
    // The value as a handler may use it: a text typed out of range is limited first, as
    // leaving the field does (an empty field stays empty and reads 0).
    int hodnotaVRozsahu();

    // A step made while nothing is selected and the text cursor is not at the start changes
    // the value by the place value of the digit left of the cursor.
    void setChytryKrok(bool zapnuto) { m_chytryKrok = zapnuto; }
    bool chytryKrok() const { return m_chytryKrok; }

    // A field of a time: no more digits than its maximum has, a value out of range stays as
    // typed for the handler to refuse (never limited into another time), and ":" or "." says
    // oddelovacStisknut, as a person types "9:30" into the hour field.
    void setCas(bool zapnuto) { m_cas = zapnuto; }
    // The value when the text is a number within the range (an empty field reads 0); nothing else.
    std::optional<int> platnaHodnota() const;
    // A field that must hold a value: left empty, it takes back the last value it had in range.
    void setPovinny(bool zapnuto) { m_povinny = zapnuto; }
    bool prazdne() const;

    QLineEdit *pole() const { return lineEdit(); }

    void stepBy(int steps) override;
    QValidator::State validate(QString &input, int &pos) const override;

signals:
    void valueChanged(int hodnota);
    // Enter or Return was pressed; the field does nothing else with the key.
    void enterStisknut();
    // ":" or "." was typed into a field of a time.
    void oddelovacStisknut();

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void textZmenen();
    int omezit(int hodnota) const;

    int m_min;
    int m_max;
    bool m_chytryKrok = false;
    bool m_cas = false;
    bool m_povinny = false;
    int m_posledni = 0;
    int m_posledniPlatna = 0; // the last value in range, for a field that must hold one
};
