#include "cli/RowProcessor.h"

#include "calc/Delimiter.h"
#include "calc/HeaderLine.h"
#include "calc/NumberText.h"
#include "calc/OptimalSpan.h"
#include "calc/SpanCurve.h"
#include "calc/Stiffness.h"
#include "cli/MessageText.h"

#include <cstring>

namespace {

constexpr std::string_view kOptimumHeaders[] = {"оптимальное a", "jшп при оптимальном a"};
constexpr std::string_view kSweepHeaders[] = {"a", "jшп", "T1", "T2", "T3"};

std::string_view LineEndOf(const InputLine& line) { return line.crlf ? "\r\n" : line.cr ? "\r" : "\n"; }

} // namespace

TableStart StartOf(const Options& options, const InputLine& firstNonEmptyLine)
{
    TableStart start;
    start.delimiter = options.delimiter ? *options.delimiter
                                        : DetectDelimiter(firstNonEmptyLine.text, options.decimalSeparator);
    start.lineEnd = LineEndOf(firstNonEmptyLine);
    return start;
}

std::string MessageLine(std::uint64_t line, std::string_view text)
{
    std::string message(kProgramName);
    message += ": line ";
    message += std::to_string(line);
    message += ": ";
    message += text;
    message += '\n';
    return message;
}

RowProcessor::RowProcessor(const Options& options, ByteSink& output, ByteSink& errors)
    : options_(options), output_(output), errors_(&errors), separator_(options.decimalSeparator)
{
    out_.reserve(256);
}

RowProcessor::RowProcessor(const Options& options, ByteSink& output, std::vector<RowMessage>& messages,
                           const TableStart& start, bool firstRowPending)
    : options_(options), output_(output), messages_(&messages), start_(start),
      separator_(options.decimalSeparator), startKnown_(true), firstRowSeen_(!firstRowPending)
{
    out_.reserve(256);
}

void RowProcessor::Split(std::string_view text)
{
    const char delimiter = start_.delimiter;
    fields_.fill({});
    fieldCount_ = 0;
    std::size_t begin = 0;
    for (;;) {
        const auto* hit =
            static_cast<const char*>(std::memchr(text.data() + begin, delimiter, text.size() - begin));
        const std::size_t end = hit ? static_cast<std::size_t>(hit - text.data()) : text.size();
        fields_[fieldCount_++] = text.substr(begin, end - begin);
        textsEnd_ = end;
        if (!hit || fieldCount_ == kColumns)
            return;
        begin = end + 1;
    }
}

void RowProcessor::Process(const InputLine& line)
{
    ++lineNumber_;
    if (line.text.empty()) {
        if (!options_.sweep) {
            out_.clear();
            EndLine(line);
        }
        return;
    }
    if (!startKnown_) {
        start_ = StartOf(options_, line);
        startKnown_ = true;
    }
    Split(line.text);
    const bool first = !firstRowSeen_;
    firstRowSeen_ = true;
    if (first && IsHeaderLine(fields_, separator_))
        WriteHeader(line);
    else if (options_.sweep)
        WriteSweep();
    else
        WriteRow(line);
    FinishRow();
}

void RowProcessor::AppendTexts(std::string_view text)
{
    out_.append(text.substr(0, textsEnd_));
    for (int i = fieldCount_; i < kColumns; ++i)
        out_ += start_.delimiter;
}

void RowProcessor::AppendField(const std::string& text)
{
    out_ += start_.delimiter;
    out_ += text;
}

void RowProcessor::EndLine(const InputLine& line)
{
    out_ += options_.sweep ? start_.lineEnd : LineEndOf(line);
    output_.Write(out_);
    blockOutput_ += out_.size();
}

void RowProcessor::Report(std::string_view message)
{
    if (pending_.empty())
        ++failedRows_;
    pending_ = ReadableMessage(message);
}

void RowProcessor::FinishRow()
{
    if (pending_.empty())
        return;
    if (messages_) {
        messages_->push_back({blockOutput_, lineNumber_, std::move(pending_)});
    } else {
        output_.Flush();
        errors_->Write(MessageLine(lineNumber_, pending_));
        errors_->Flush();
    }
    pending_.clear();
}

void RowProcessor::WriteHeader(const InputLine& line)
{
    out_.clear();
    const char delimiter = start_.delimiter;
    if (options_.sweep) {
        for (std::string_view name : kSweepHeaders) {
            if (!out_.empty())
                out_ += delimiter;
            out_ += name;
        }
    } else {
        AppendTexts(line.text);
        out_ += delimiter;
        out_ += kResultName;
        if (options_.optimum)
            for (std::string_view name : kOptimumHeaders) {
                out_ += delimiter;
                out_ += name;
            }
    }
    EndLine(line);
}

void RowProcessor::WriteRow(const InputLine& line)
{
    out_.clear();
    AppendTexts(line.text);
    const std::size_t resultsBegin = out_.size();
    try {
        const VariantValues variant = ComputeVariant(fields_, separator_);
        AppendField(FormatNumberText(variant.value, separator_));
        if (options_.optimum) {
            // jшп stands whatever becomes of the optimum: only its two fields can fail now.
            const std::size_t optimumBegin = out_.size();
            const SpindleParameters& p = variant.parameters;
            try {
                out_ += start_.delimiter;
                if (const auto span = OptimalSpan(p.b, p.j1, p.j2, p.d1, p.do_)) {
                    out_ += FormatNumberText(*span, separator_);
                    out_ += start_.delimiter;
                    out_ +=
                        FormatNumberText(SpindleStiffness(*span, p.b, p.j1, p.j2, p.d1, p.do_), separator_);
                } else {
                    out_ += start_.delimiter;
                }
            } catch (const Exception& failure) {
                out_.resize(optimumBegin);
                out_.append(2, start_.delimiter);
                Report("оптимальное a не вычисляется: " + failure.Message());
            }
        }
    } catch (const Exception& failure) {
        // The row keeps its texts; what was appended of its results goes.
        out_.resize(resultsBegin);
        out_.append(options_.optimum ? 3 : 1, start_.delimiter);
        Report(failure.Message());
    }
    EndLine(line);
}

// Every row gets its block of N lines, a failing one with the spans and empty
// fields, so that the blocks and the rows stay aligned.
void RowProcessor::WriteSweep()
{
    const SweepRange& range = *options_.sweep;
    SpindleParameters p{};
    bool converted = true;
    try {
        p = ParseParameters(fields_, separator_, range.column);
    } catch (const EConvertError& failure) {
        converted = false;
        Report(failure.Message());
    }
    if (blockWritten_) {
        out_.assign(start_.lineEnd); // one curve per row: gnuplot draws them apart
        output_.Write(out_);
        blockOutput_ += out_.size();
    }
    blockWritten_ = true;

    bool failed = false;
    for (unsigned long i = 0; i < range.count; ++i) {
        const long double a = EvenlySpacedSpan(range.from, range.to, i, range.count);
        out_.assign(FormatNumberText(a, separator_));
        const std::size_t aEnd = out_.size();
        if (!converted) {
            out_.append(4, start_.delimiter);
        } else {
            try {
                const StiffnessTerms t = SpindleStiffnessTerms(a, p.b, p.j1, p.j2, p.d1, p.do_);
                AppendField(FormatNumberText(t.S, separator_));
                AppendField(FormatNumberText(t.T1, separator_));
                AppendField(FormatNumberText(t.T2, separator_));
                AppendField(FormatNumberText(t.T3, separator_));
            } catch (const Exception& failure) {
                out_.resize(aEnd);
                out_.append(4, start_.delimiter);
                if (!failed) {
                    failed = true;
                    Report("a = " + out_.substr(0, aEnd) + ": " + failure.Message());
                }
            }
        }
        out_ += start_.lineEnd;
        output_.Write(out_);
        blockOutput_ += out_.size();
    }
}
