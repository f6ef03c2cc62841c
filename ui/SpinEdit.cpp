// The numeric field of the main window.
#include "SpinEdit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

SpinEdit::SpinEdit(int minimum, int maximum, int hodnota, QWidget *parent)
    : QAbstractSpinBox(parent), m_min(minimum), m_max(maximum)
{
    setKeyboardTracking(true);
    setAccelerated(false);
    lineEdit()->setText(QString::number(omezit(hodnota)));
    m_posledni = value();
    m_posledniPlatna = m_posledni;
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] { textZmenen(); });
}

int SpinEdit::value() const
{
    const QString text = lineEdit()->text().trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int hodnota = text.toInt(&ok);
    return ok ? hodnota : m_min;
}

void SpinEdit::setValue(int hodnota)
{
    const QString text = QString::number(omezit(hodnota));
    if (lineEdit()->text() != text)
        lineEdit()->setText(text);
}

int SpinEdit::omezit(int hodnota) const
{
    return std::clamp(hodnota, m_min, m_max);
}

bool SpinEdit::prazdne() const
{
    return lineEdit()->text().trimmed().isEmpty();
}

std::optional<int> SpinEdit::platnaHodnota() const
{
    const int hodnota = value();
    if (hodnota < m_min || hodnota > m_max)
        return std::nullopt;
    return hodnota;
}

void SpinEdit::textZmenen()
{
    const int hodnota = value();
    if (!prazdne() && platnaHodnota())
        m_posledniPlatna = hodnota;
    if (hodnota == m_posledni)
        return;
    m_posledni = hodnota;
    emit valueChanged(hodnota);
}

void SpinEdit::stepBy(int steps)
{
    QLineEdit *edit = lineEdit();
    const QString text = edit->text();
    const int kurzor = edit->cursorPosition();
    int krok = steps;
    int odKonce = -1; // the cursor's distance from the end, kept across a smart step
    if (m_chytryKrok && std::abs(steps) == 1 && !edit->hasSelectedText() && kurzor > 0 && !text.isEmpty()) {
        odKonce = int(text.size()) - kurzor;
        int rad = 1;
        for (int i = 0; i < odKonce && rad < 1000000000 / 10; ++i)
            rad *= 10;
        krok = steps * rad;
    }
    const long long nova = static_cast<long long>(value()) + krok;
    setValue(int(std::clamp<long long>(nova, m_min, m_max)));
    if (odKonce >= 0)
        edit->setCursorPosition(std::max(0, int(edit->text().size()) - odKonce));
}

QValidator::State SpinEdit::validate(QString &input, int &) const
{
    // Digits only (and a minus sign where the range goes below zero), at most nine of them;
    // in a field of a time no more than its maximum has.
    const QString text = input.trimmed();
    const int nejvic = m_cas ? int(QString::number(m_max).size()) : 9;
    int cislic = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar znak = text.at(i);
        if (znak == QLatin1Char('-') && i == 0 && m_min < 0)
            continue;
        if (!znak.isDigit() || znak.unicode() > 0x7F)
            return QValidator::Invalid;
        ++cislic;
    }
    return cislic <= nejvic ? QValidator::Acceptable : QValidator::Invalid;
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    return StepUpEnabled | StepDownEnabled;
}

void SpinEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        emit enterStisknut();
        return;
    }
    if (m_cas && (event->text() == QStringLiteral(":") || event->text() == QStringLiteral("."))) {
        event->accept();
        emit oddelovacStisknut();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

int SpinEdit::hodnotaVRozsahu()
{
    // An empty field may stay empty, unless it must hold a value; a text out of range or not
    // a number takes the range.
    if (prazdne()) {
        if (m_povinny)
            setValue(m_posledniPlatna);
    } else {
        setValue(value());
    }
    return value();
}

void SpinEdit::focusInEvent(QFocusEvent *event)
{
    QAbstractSpinBox::focusInEvent(event);
    // Wherever the focus comes from (Tab, Enter, a button that hands it on), what is typed
    // next replaces the value; only a click places the cursor, and a closing menu restores
    // the selection it found.
    if (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason)
        lineEdit()->selectAll();
}

void SpinEdit::focusOutEvent(QFocusEvent *event)
{
    // A time out of range stays for the button to refuse, where the person can see it.
    if (!m_cas)
        hodnotaVRozsahu();
    QAbstractSpinBox::focusOutEvent(event);
}
