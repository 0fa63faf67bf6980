// Arbitrary bytes as veltaron-calc's input, under options and block sizes
// taken from the first two bytes. It must never crash, and every input line
// must give exactly one output line with the table's number of fields (the
// curve of --sweep aside), one message per failing row.

#include "calc/LineReader.h"
#include "cli/RowProcessor.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

std::size_t Count(std::string_view text, char c)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::uint8_t flags = data[0];
    const std::size_t block = 1 + data[1] % 64; // small blocks: long lines and cut line ends
    const std::string_view input(reinterpret_cast<const char*>(data + 2), size - 2);

    Options options;
    options.decimalSeparator = (flags & 1) ? ',' : '.';
    switch ((flags >> 1) & 3) {
    case 1: options.delimiter = '\t'; break;
    case 2: options.delimiter = ';'; break;
    case 3: options.delimiter = options.decimalSeparator == ',' ? ';' : ','; break;
    default: break;
    }
    options.optimum = flags & 8;
    if (flags & 16)
        options.sweep = SweepRange{(flags & 32) ? -1.0L : 0.0L, 300, 3};

    MemorySource source(input, 1 + data[1] / 64);
    StringSink output, errors;
    RowProcessor rows(options, output, errors);
    LineReader reader(source, block);
    InputLine line;
    std::size_t lines = 0;
    while (reader.Next(line)) {
        rows.Process(line);
        ++lines;
    }

    const std::size_t lastEnd = input.rfind('\n');
    const bool unterminatedTail =
        lastEnd == std::string_view::npos ? !input.empty() : lastEnd + 1 < input.size();
    if (lines != Count(input, '\n') + (unterminatedTail ? 1 : 0))
        Fail("the reader's lines are not the input's lines");
    if (Count(errors.text, '\n') != rows.FailedRows())
        Fail("not one message per failing row");
    if (options.sweep)
        return 0;

    if (Count(output.text, '\n') != lines)
        Fail("not one output line per input line");
    const char delimiter = rows.Delimiter();
    const std::size_t fields = options.optimum ? 10 : 8;
    std::string_view rest = output.text;
    while (!rest.empty()) {
        const std::string_view out = rest.substr(0, rest.find('\n'));
        rest.remove_prefix(out.size() + 1);
        if (!out.empty() && out != "\r" && Count(out, delimiter) != fields - 1)
            Fail("an output line without the table's number of fields");
    }
    return 0;
}
