// "导入数据" of the goods editor on a file of 20,000 new goods, driven through the real form, with the progress
// the program shows (its dialog opens once the work has run half a second and is repainted, with the
// windows, as the rows go by) and with no progress at all, side by side in one run: the progress must cost
// the import nothing.
//   Import  the file read, each row checked against the stored codes and inserted, one commit, the editor's
//           table read again and its first record shown, the report box answered
// The goods the last run imported are taken out again, unmeasured, before each run. Each case ends by
// checking that every row of the file is stored, or it fails. After the table, the time with the progress
// over the time without it.
// Run: build-rel/bench/bench_import
#include "history.h"
#include "ground.h"
#include "timings.h"

#include "masters/twzdmform.h"
#include "platform/db/database.h"
#include "platform/ui/qtprogress.h"

#include <QApplication>
#include <QFile>
#include <QStringEncoder>
#include <benchmark/benchmark.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRows = 20000;
const history::Shape kGoods{.notes = 500};

// The operator picks the file and reads the report; any other box stops the run.
class ImportBoxes : public bench::NoBoxes {
public:
    QString file;
    void message(const QString& caption, const QString& text, ui::BoxIcon icon) override {
        if (text != u"共导入%1行数据"_s.arg(kRows)) NoBoxes::message(caption, text, icon);
    }

protected:
    std::optional<QString> chooseFile(ui::FileDialogKind kind, const ui::FileRequest& request) override {
        if (kind != ui::FileDialogKind::OpenFile) return NoBoxes::chooseFile(kind, request);
        return file;
    }
};

struct Ground {
    ImportBoxes dialogs;
    bench::ProgramGround base{u"bench_import"_s};
    ui::QtProgress progress;
    std::unique_ptr<TWzdmform> form;
    history::Made made;
};
Ground* g = nullptr;

void setUpGround() {
    g->base.start(g->dialogs, QDateTime(QDate(2025, 12, 31), QTime(9, 30)), [&](db::Database& fresh, QString* error) {
        return history::generate(fresh, bench::scaledShape(kGoods), &g->made, error);
    });
    // The goods file as a spreadsheet keeps it: every column of the goods file, codes the history has none of.
    QString text = TWzdmform::fileFormat().titleLine() + u"\r\n"_s;
    for (int i = 1; i <= kRows; ++i)
        text += u"导入-%1,导入商品%1,五金,DR%1,规格%1,个,温州,12.5,,18,,95,13,,,20,,每周供货,,69%1,,,,,温州五金厂,900,,0.5\r\n"_s
                    .arg(i, 5, 10, QLatin1Char('0'));
    g->dialogs.file = g->base.database().folder() + u"/../goods.csv"_s;
    QFile file(g->dialogs.file);
    mustSucceed(file.open(QIODevice::WriteOnly) && file.write(QStringEncoder("GBK").encode(text)) > 0,
                "the goods file");
    file.close();
    g->form = std::make_unique<TWzdmform>();
    g->form->show();
}

void removeImported() { bench::run(g->base.database(), "DELETE FROM wzdm WHERE code LIKE '导入-%'"); }

void importRuns(benchmark::State& state, ui::Progress* shown) {
    ui::Progress* previous = ui::Progress::install(shown);
    {
        CommitsPerRun counted(state);
        for (auto _ : state) {
            counted.unmeasured(removeImported);
            g->form->in_dataBitBtnClick();
        }
    }
    ui::Progress::install(previous);
    if (bench::count(g->base.database(), u"SELECT count(*) FROM wzdm WHERE code LIKE '导入-%'"_s) != kRows)
        state.SkipWithError("the import did not store every row");
}

void BM_GoodsImport_WithProgress(benchmark::State& state) { importRuns(state, &g->progress); }
void BM_GoodsImport_NoProgress(benchmark::State& state) { importRuns(state, nullptr); }

const RatioRow kRatios[] = {
    {"Goods import, its progress", "BM_GoodsImport_WithProgress", "BM_GoodsImport_NoProgress", RatioRow::Ratio, 1.05},
};

}  // namespace

BENCHMARK(BM_GoodsImport_WithProgress)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GoodsImport_NoProgress)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    return bench::runFormBenchmarks(argc, argv, {.makeGround = [] { g = new Ground; },
                                                 .setUp = setUpGround,
                                                 .ratios = kRatios,
                                                 .tearDown = [] { delete std::exchange(g, nullptr); }});
}
