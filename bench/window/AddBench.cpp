// The Add command through the real main window (offscreen), with the table
// already holding N rows: fields filled, AddBBtn clicked (Add, then Clear), and
// the window's repaint. Each Add must cost the same at any N, and stay well
// below one frame (16 ms) at 100,000 rows.

#include "app/Startup.h"
#include "platform/Application.h"
#include "ui/AboutUnit.h"
#include "ui/MainUnit.h"

#include <QTest>

#include <benchmark/benchmark.h>

namespace {
const QStringList kVariant{"100", "50", "100", "90", "300", "100", "50"};

void FillAndAdd()
{
    const QList<TEdit*> fields{Form1->J1Ed, Form1->J2Ed, Form1->d1Ed, Form1->d2Ed,
                               Form1->aEd,  Form1->bEd,  Form1->doEd};
    for (int i = 0; i < fields.size(); ++i)
        fields[i]->setText(kVariant[i]);
    Form1->AddBBtn->click();
}

void BM_AddCommand(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    Form1->ClearAllBBtn->click();
    while (Form1->RowCounter() < rows)
        FillAndAdd();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        FillAndAdd();
        QCoreApplication::processEvents(); // the grid's and fields' repaint
    }
    state.SetComplexityN(rows);
    state.counters["rows_at_end"] = Form1->RowCounter();
}
BENCHMARK(BM_AddCommand)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    application.CreateForm(Form1);
    application.CreateForm(AboutBox);
    Form1->show();
    Form1->activateWindow();
    if (!QTest::qWaitForWindowExposed(Form1))
        return 1;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
