/*
 * Builds a row of four buttons that move a grid's current row: each button carries a small
 * function from current row and row count to target row, and the grid's model is asked at the
 * click, so rows added or removed since then are counted.
 */
#include "frames/grid_navigator.h"

#include "platform/ui/widgets.h"

#include <QAbstractItemModel>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <functional>

using namespace Qt::StringLiterals;

namespace frames {

QWidget* makeGridNavigator(QWidget* parent, const QString& objectName, QTableView* grid) {
    auto* bar = new QWidget(parent);
    bar->setObjectName(objectName);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    struct Move {
        const char* name;
        QString caption;
        std::function<int(int current, int count)> row;
    };
    // With 5 rows, next on row 4 stays on 4 and prior on row 0 stays on 0: the ends hold, they do
    // not wrap.
    const Move moves[] = {
        {"firstButton", u"第一条"_s, [](int, int) { return 0; }},
        {"priorButton", u"上一条"_s, [](int current, int) { return current > 0 ? current - 1 : 0; }},
        {"nextButton", u"下一条"_s, [](int current, int count) { return current + 1 < count ? current + 1 : count - 1; }},
        {"lastButton", u"最后一条"_s, [](int, int count) { return count - 1; }},
    };
    for (const Move& move : moves) {
        QPushButton* button = ui::makeButton(bar, QString::fromLatin1(move.name), move.caption);
        button->setAutoDefault(false);
        layout->addWidget(button);
        // The grid is the connection's context, so destroying it also ends the connection.
        QObject::connect(button, &QPushButton::clicked, grid, [grid, row = move.row] {
            QAbstractItemModel* model = grid->model();
            const int count = model ? model->rowCount() : 0;
            // Next and last would give row -1 here.
            if (count == 0) return;
            const QModelIndex current = grid->currentIndex();
            const int to = row(current.isValid() ? current.row() : 0, count);
            grid->setCurrentIndex(model->index(to, current.isValid() ? current.column() : 0));
        });
    }
    layout->addStretch();
    return bar;
}

}  // namespace frames
