// The two number-text conversions against the C library's, on the same mixed
// set of texts a designer produces: field inputs, results, exponents.
// Ours use "." here so that strtold and snprintf read and write the same texts.

#include "calc/NumberText.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::vector<std::string>& Texts()
{
    static const std::vector<std::string> texts = {"300",
                                                   "100",
                                                   "50",
                                                   "90",
                                                   "250",
                                                   "80",
                                                   "40",
                                                   "200",
                                                   "7",
                                                   "12", // field inputs
                                                   "12.5",
                                                   "0.5",
                                                   "123.456",
                                                   "1234567.5",
                                                   "0.0001",
                                                   "17.25",
                                                   "3.2", // decimals
                                                   "0.0200144866365979",
                                                   "0.00975467417998945",
                                                   "0.0377922644143757", // results
                                                   "0.333333333333333",
                                                   "3.33333333333333",
                                                   "999999999999999",
                                                   "1.5E20",
                                                   "1E-5",
                                                   "1.2345E-5",
                                                   "-2.5E-7",
                                                   "1E100",
                                                   "1.23456789012346E19", // exponents
                                                   "1.18973149535723E4932"};
    return texts;
}

std::vector<long double> Values()
{
    std::vector<long double> values;
    for (const auto& t : Texts())
        values.push_back(ParseNumberText(t, '.'));
    return values;
}

void Parse_Ours(benchmark::State& state)
{
    const auto& texts = Texts();
    for (auto _ : state)
        for (const auto& t : texts)
            benchmark::DoNotOptimize(ParseNumberText(t, '.'));
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(Parse_Ours);

void Parse_strtold(benchmark::State& state)
{
    const auto& texts = Texts();
    for (auto _ : state)
        for (const auto& t : texts)
            benchmark::DoNotOptimize(std::strtold(t.c_str(), nullptr));
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(Parse_strtold);

void Format_Ours(benchmark::State& state)
{
    const auto values = Values();
    for (auto _ : state)
        for (long double v : values)
            benchmark::DoNotOptimize(FormatNumberText(v, '.'));
    state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK(Format_Ours);

void Format_snprintf(benchmark::State& state)
{
    const auto values = Values();
    for (auto _ : state)
        for (long double v : values) {
            // Into a std::string as well, so both produce the same kind of result.
            char buffer[40];
            const int n = std::snprintf(buffer, sizeof buffer, "%.15Lg", v);
            benchmark::DoNotOptimize(std::string(buffer, n));
        }
    state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK(Format_snprintf);

} // namespace

BENCHMARK_MAIN();
