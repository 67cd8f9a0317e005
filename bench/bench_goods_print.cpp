// The goods list printout of 20,000 goods (the goods editor's "打印": the goods read, laid out and drawn into
// the preview as it opens), with the progress dialog the program shows for long work and without it, side by
// side in one run: showing the progress must not slow the work it shows.
//   GoodsList_WithProgress  the program's path with the progress service the entry installs
//   GoodsList_NoProgress    the same path with no progress service
// Each run checks that the preview drew every page of the printout. BENCH_GOODS names another count of goods.
// Run: build/bench/bench_goods_print; to see the dialog, QT_QPA_PLATFORM=xcb DISPLAY=:<n> build/bench/...
#include "ground.h"

#include "masters/twzdmprintform.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/progress.h"
#include "platform/ui/qtprogress.h"

#include <QDialog>
#include <QPrintPreviewWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

int goodsCount() {
    const int goods = qEnvironmentVariableIntValue("BENCH_GOODS");
    return goods > 0 ? goods : 20000;
}

// The operator opens the preview and closes it once its pages are drawn.
class PreviewDialogs : public bench::NoBoxes {
public:
    int pagesDrawn = 0;
    int execModal(QDialog& dialog) override {
        dialog.show();  // the preview draws its pages as it is shown
        auto* preview = dialog.findChild<QPrintPreviewWidget*>();
        pagesDrawn = preview ? preview->pageCount() : 0;
        dialog.close();
        return QDialog::Rejected;
    }
};

struct Ground {
    PreviewDialogs dialogs;
    bench::ProgramGround base{u"bench_goods_print"_s};
    ui::QtProgress progress;
    int pages = 0;
};
Ground* g = nullptr;

void setUpGround() {
    g->base.start(g->dialogs, QDateTime(QDate(2025, 12, 31), QTime(9, 30)), [](db::Database& fresh, QString* error) {
        db::Query goods(fresh, u"with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                               u"insert into wzdm(code, name, type, shape, units, ck_inprice, ck_show) "
                               u"select printf('五金-%05d', i), '十字螺丝钉', '五金', 'M3x10', '盒', 12.5, 18 from n"_s
                                   .arg(goodsCount()));
        if (goods.exec()) return true;
        *error = goods.errorText();
        return false;
    });
    TwzdmprintForm printout;
    if (!printout.open()) qFatal("the goods cannot be read");
    g->pages = printout.pageCount();
    std::printf("goods list: %d goods on %d pages\n", printout.rowCount(), g->pages);
}

void printGoodsList(benchmark::State& state, ui::Progress* progress) {
    ui::Progress* before = ui::Progress::install(progress);
    for (auto _ : state) {
        TwzdmprintForm printout;
        if (!printout.open()) state.SkipWithError("the goods cannot be read");
        printout.preview();
    }
    ui::Progress::install(before);
    if (g->dialogs.pagesDrawn != g->pages) state.SkipWithError("the preview did not draw every page");
}

void BM_GoodsList_WithProgress(benchmark::State& state) { printGoodsList(state, &g->progress); }
void BM_GoodsList_NoProgress(benchmark::State& state) { printGoodsList(state, nullptr); }

const RatioRow kRatios[] = {
    {"Goods list, progress shown", "BM_GoodsList_WithProgress", "BM_GoodsList_NoProgress", RatioRow::Ratio, 1.05},
};

}  // namespace

BENCHMARK(BM_GoodsList_WithProgress)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);
BENCHMARK(BM_GoodsList_NoProgress)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);

int main(int argc, char** argv) {
    return bench::runFormBenchmarks(argc, argv, {.makeGround = [] { g = new Ground; },
                                                 .setUp = setUpGround,
                                                 .ratios = kRatios,
                                                 .tearDown = [] { delete std::exchange(g, nullptr); }});
}
