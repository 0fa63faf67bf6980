#include "document/RecoveryJournal.h"

#include <algorithm>
#include <chrono>

namespace {
std::int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

RecoveryJournal::RecoveryJournal(JournalStorage& storage, std::int64_t startMs, std::int64_t pid)
    : storage_(storage), startMs_(startMs), pid_(pid)
{}

std::string RecoveryJournal::JournalName(std::int64_t startMs, std::int64_t pid)
{
    return "table-" + std::to_string(startMs) + "-" + std::to_string(pid) + ".tsv";
}

void RecoveryJournal::Create()
{
    storage_.Prepare();
    const std::string name = JournalName(startMs_, pid_);
    if (!storage_.Lock(name))
        throw StreamError("файл блокировки занят");
    name_ = name;
    RemoveExpired();
}

void RecoveryJournal::RemoveExpired()
{
    const std::int64_t expiry = NowMs() - std::int64_t(kKeptDays) * 24 * 3600 * 1000;
    for (const JournalStorage::Entry& entry : storage_.Journals())
        if (entry.name != name_ && entry.writtenMs < expiry && !storage_.Held(entry.name))
            storage_.Remove(entry.name);
    // Looking at a stale lock takes it and lets it go, which removes it.
    for (const std::string& name : storage_.LocksAlone())
        if (name != name_)
            storage_.Held(name);
}

void RecoveryJournal::Append(const ResultsTable& table, int first, int count)
{
    if (name_.empty() || !whole_) {
        Rewrite(table);
        return;
    }
    std::string lines;
    for (int row = first; row < first + count; ++row)
        lines += TableRowLine(table, row);
    try {
        // One write: what a kill can cut is the last line only.
        storage_.Append(lines);
    } catch (...) {
        whole_ = false;
        throw;
    }
    rows_ = table.RowCounter();
}

void RecoveryJournal::Rewrite(const ResultsTable& table)
{
    if (name_.empty())
        Create();
    // Until the new table is in, the journal holds another one: no row may
    // be appended to that.
    whole_ = false;
    storage_.Replace(name_, [&](ByteSink& sink) { WriteTable(table, sink); });
    whole_ = true;
    rows_ = table.RowCounter();
}

void RecoveryJournal::End()
{
    if (name_.empty())
        return;
    if (rows_ == 0 && whole_)
        storage_.Remove(name_);
    else
        storage_.Stamp();
}

std::vector<RecoveryJournal::Ended> RecoveryJournal::EndedTables()
{
    std::vector<Ended> ended;
    for (const JournalStorage::Entry& entry : storage_.Journals()) {
        if (entry.name == name_ || storage_.Held(entry.name))
            continue;
        try {
            const std::unique_ptr<ByteSource> source = storage_.Read(entry.name);
            char buffer[64 * 1024];
            std::int64_t lines = 0;
            while (const std::size_t got = source->Read(buffer, sizeof buffer))
                lines += std::count(buffer, buffer + got, '\n');
            if (lines > 1)
                ended.push_back({entry.name, entry.writtenMs, lines - 1});
        } catch (const std::exception&) {
            // Unreadable: not offered.
        }
    }
    std::stable_sort(ended.begin(), ended.end(),
                     [](const Ended& x, const Ended& y) { return x.writtenMs > y.writtenMs; });
    return ended;
}

RecoveryJournal::Restored RecoveryJournal::Read(const std::string& name, char currentSeparator)
{
    const std::unique_ptr<ByteSource> source = storage_.Read(name);
    Restored restored;
    restored.table.Start();
    restored.report = ReadJournalRows(*source, currentSeparator, [&](TableFileRow&& row) {
        restored.table.AppendRow(std::move(row.variant), row.separator);
    });
    return restored;
}

void RecoveryJournal::Forget(const std::string& name)
{
    if (name != name_ && !storage_.Held(name))
        storage_.Remove(name);
}
