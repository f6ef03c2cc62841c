// The main window's table of connections: a table view whose keys step over the rows that
// cannot be picked, so Up and Down never stop at a row the window would refuse, and whose
// Home and End go to the first and the last row.
#pragma once

#include <QTableView>

#include <functional>

class TabulkaSpoju : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;

    // Whether a row may be picked; without it every row may.
    void setLzeVybrat(std::function<bool(int)> lzeVybrat) { m_lzeVybrat = std::move(lzeVybrat); }

protected:
    // The row a key moves to, past the rows that cannot be picked in the direction of the
    // move; where none is left that way, the nearest one back towards the current row, or
    // the current row itself.
    QModelIndex moveCursor(CursorAction kam, Qt::KeyboardModifiers modifikatory) override;

private:
    std::function<bool(int)> m_lzeVybrat;
};
