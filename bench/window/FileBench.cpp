// Files and paste through the real main window (offscreen), beside the core
// doing the same without the window: open a 100,000-row file and show it, save
// it, paste 1,000 rows. The peak memory of the process is reported with each.

#include "MainWindowBench.h"
#include "calc/NumberText.h"
#include "calc/TableFile.h"
#include "platform/DecimalSeparator.h"
#include "ui/files/FileCommands.h"
#include "ui/files/RecoveryFile.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <array>

#include <sys/resource.h>

namespace {
QTemporaryDir* folder = nullptr;

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Rows of typical texts, each a little different, as the table writes them;
// made line by line, so that no table of them stays in memory.
std::string TableText(int rows)
{
    std::string text = TableHeaderLine();
    for (int i = 0; i < rows; ++i) {
        const std::string n = std::to_string(i % 997);
        const std::array<std::string, kParameterColumns> fields{
            "1" + n, "50", "100", "90", "30" + n + ".5", std::to_string(i % 200), "50"};
        const VariantValues values = ComputeVariant(
            {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]}, '.');
        for (const std::string& field : fields)
            text += field + '\t';
        text += FormatNumberText(values.value, '.') + '\n';
    }
    return text;
}

QString FileOf(int rows)
{
    const QString path = folder->filePath(QStringLiteral("rows-%1.tsv").arg(rows));
    if (!QFile::exists(path)) {
        // In blocks, so that the file's text never adds to the peak memory measured.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        std::string text = TableText(std::min(rows, 10000));
        file.write(text.data(), qint64(text.size()));
        for (int written = 10000; written < rows; written += 10000) {
            text = TableText(std::min(rows - written, 10000));
            const std::size_t header = TableHeaderLine().size();
            file.write(text.data() + header, qint64(text.size() - header));
        }
    }
    return path;
}

// The first open, into the empty window of a fresh process: its peak memory
// is the figure for "open a 100,000-row file".
void BM_FirstOpenPeakMemory(benchmark::State& state)
{
    const QString path = FileOf(int(state.range(0)));
    for (auto _ : state) {
        Form1->Files().Open(path);
        QCoreApplication::processEvents();
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_FirstOpenPeakMemory)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// "Восстановить последнюю таблицу" of an ended program's table, into the empty
// window of a fresh process (run it alone, with --benchmark_filter, for its
// peak memory): the journal read strictly, every jшп computed and compared,
// the table shown and written anew as this program's own recovery file.
void BM_FirstRestorePeakMemory(benchmark::State& state)
{
    const QString source = FileOf(int(state.range(0)));
    QDir().mkpath(RecoveryFile::DefaultFolder());
    for (auto _ : state) {
        state.PauseTiming();
        const QString ended = RecoveryFile::DefaultFolder() + QStringLiteral("/table-1-1.tsv");
        QFile::remove(ended);
        QFile::copy(source, ended);
        state.ResumeTiming();
        Form1->Files().Restore();
        QCoreApplication::processEvents();
    }
    state.counters["rows"] = Form1->RowCounter();
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_FirstRestorePeakMemory)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Open again and again: each time the shown table stays until the new one is
// whole, so two tables are in memory for a moment.
void BM_OpenAndShow(benchmark::State& state)
{
    const QString path = FileOf(int(state.range(0)));
    for (auto _ : state) {
        Form1->Files().Open(path);
        QCoreApplication::processEvents(); // the grid's repaint
    }
    state.counters["rows"] = Form1->RowCounter();
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_OpenAndShow)->Arg(100000)->Iterations(5)->Unit(benchmark::kMillisecond);

// The same file through the core alone: read, convert, compute, into a table.
void BM_CoreReadTable(benchmark::State& state)
{
    const std::string text = TableText(int(state.range(0)));
    for (auto _ : state) {
        ResultsTable table;
        table.Start();
        MemorySource source(text);
        ReadTableRows(source, '.',
                      [&](TableFileRow&& row) { table.AppendRow(std::move(row.variant), row.separator); });
        benchmark::DoNotOptimize(table.RowCounter());
    }
}
BENCHMARK(BM_CoreReadTable)->Arg(100000)->Arg(1000000)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state)
{
    Form1->Files().Open(FileOf(int(state.range(0))));
    const QString path = folder->filePath(QStringLiteral("saved.tsv"));
    for (auto _ : state)
        Form1->Files().SaveTo(path);
    state.counters["bytes_per_row"] = double(QFile(path).size()) / double(state.range(0));
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_Save)->Arg(100000)->Iterations(5)->Unit(benchmark::kMillisecond);

// The core writing the same table to memory: what the file itself adds.
void BM_CoreWriteTable(benchmark::State& state)
{
    for (auto _ : state) {
        StringSink sink;
        WriteTable(Form1->Results(), sink);
        benchmark::DoNotOptimize(sink.text.size());
    }
}
BENCHMARK(BM_CoreWriteTable)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_Paste(benchmark::State& state)
{
    const std::string text = TableText(int(state.range(0)));
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    for (auto _ : state) {
        state.PauseTiming();
        Form1->ClearAllBBtn->click();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        Form1->miPasteClick();
        QCoreApplication::processEvents();
    }
    state.counters["rows"] = Form1->RowCounter();
}
BENCHMARK(BM_Paste)->Arg(1000)->Iterations(20)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return RunMainWindowBenchmarks(argc, argv, [](QTemporaryDir& home) {
        folder = &home;
        SetDecimalSeparator('.');
    });
}
