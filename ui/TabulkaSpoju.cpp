// The table of connections whose keys step over rows that cannot be picked.
#include "TabulkaSpoju.h"

QModelIndex TabulkaSpoju::moveCursor(CursorAction kam, Qt::KeyboardModifiers modifikatory)
{
    // Rows are picked whole: Home and End go to the first and the last row, not column.
    if (selectionBehavior() == SelectRows && (kam == MoveHome || kam == MoveEnd))
        modifikatory |= Qt::ControlModifier;
    const QModelIndex cil = QTableView::moveCursor(kam, modifikatory);
    if (!m_lzeVybrat || !cil.isValid() || !model() || m_lzeVybrat(cil.row()))
        return cil;
    const int od = currentIndex().isValid() ? currentIndex().row() : -1;
    const int radku = model()->rowCount(rootIndex());
    const int smer = cil.row() >= od ? 1 : -1;
    for (int r = cil.row() + smer; r >= 0 && r < radku; r += smer)
        if (m_lzeVybrat(r))
            return model()->index(r, cil.column(), rootIndex());
    for (int r = cil.row() - smer; r != od && r >= 0 && r < radku; r -= smer)
        if (m_lzeVybrat(r))
            return model()->index(r, cil.column(), rootIndex());
    return currentIndex();
}
