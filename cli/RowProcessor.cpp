#include "cli/RowProcessor.h"

#include "calc/Delimiter.h"
#include "calc/HeaderLine.h"
#include "calc/NumberText.h"
#include "calc/OptimalSpan.h"
#include "calc/SpanCurve.h"
#include "calc/Stiffness.h"
#include "calc/Variant.h"

#include <cmath>
#include <cstring>

namespace {

constexpr std::string_view kOptimumHeaders[] = {"оптимальное a", "jшп при оптимальном a"};
constexpr std::string_view kSweepHeaders[] = {"a", "jшп", "T1", "T2", "T3"};

} // namespace

RowProcessor::RowProcessor(const Options& options, ByteSink& output, ByteSink& errors)
    : options_(options), output_(output), errors_(errors), separator_(options.decimalSeparator)
{
    if (options.delimiter) {
        delimiter_ = *options.delimiter;
        delimiterKnown_ = true;
    }
    out_.reserve(256);
}

void RowProcessor::Split(std::string_view text)
{
    fields_.fill({});
    fieldCount_ = 0;
    std::size_t begin = 0;
    for (;;) {
        const auto* hit =
            static_cast<const char*>(std::memchr(text.data() + begin, delimiter_, text.size() - begin));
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
    if (!delimiterKnown_) {
        delimiter_ = DetectDelimiter(line.text, separator_);
        delimiterKnown_ = true;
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
}

void RowProcessor::AppendTexts(std::string_view text)
{
    out_.append(text.substr(0, textsEnd_));
    for (int i = fieldCount_; i < kColumns; ++i)
        out_ += delimiter_;
}

void RowProcessor::AppendField(const std::string& text)
{
    out_ += delimiter_;
    out_ += text;
}

void RowProcessor::EndLine(const InputLine& line)
{
    out_ += line.crlf ? "\r\n" : "\n";
    output_.Write(out_);
}

void RowProcessor::Report(std::string_view message)
{
    message_.assign(kProgramName);
    message_ += ": line ";
    message_ += std::to_string(lineNumber_);
    message_ += ": ";
    message_ += message;
    message_ += '\n';
    errors_.Write(message_);
}

void RowProcessor::WriteHeader(const InputLine& line)
{
    out_.clear();
    if (options_.sweep) {
        for (std::string_view name : kSweepHeaders) {
            if (!out_.empty())
                out_ += delimiter_;
            out_ += name;
        }
    } else {
        AppendTexts(line.text);
        out_ += delimiter_;
        out_ += kResultName;
        if (options_.optimum)
            for (std::string_view name : kOptimumHeaders) {
                out_ += delimiter_;
                out_ += name;
            }
    }
    EndLine(line);
}

void RowProcessor::WriteRow(const InputLine& line)
{
    out_.clear();
    AppendTexts(line.text);
    try {
        const VariantValues variant = ComputeVariant(fields_, separator_);
        const SpindleParameters& p = variant.parameters;
        AppendField(FormatNumberText(variant.value, separator_));
        if (options_.optimum) {
            out_ += delimiter_;
            if (const auto span = OptimalSpan(p.b, p.j1, p.j2, p.d1, p.do_)) {
                out_ += FormatNumberText(*span, separator_);
                out_ += delimiter_;
                out_ += FormatNumberText(SpindleStiffness(*span, p.b, p.j1, p.j2, p.d1, p.do_), separator_);
            } else {
                out_ += delimiter_;
            }
        }
    } catch (const Exception& failure) {
        // The row keeps its texts; what was appended of its results goes.
        out_.resize(textsEnd_ + (kColumns - fieldCount_));
        out_ += delimiter_;
        if (options_.optimum) {
            out_ += delimiter_;
            out_ += delimiter_;
        }
        ++failedRows_;
        Report(failure.Message());
    }
    EndLine(line);
}

void RowProcessor::WriteSweep()
{
    SpindleParameters p;
    try {
        p = ParseParameters(fields_, separator_, kAColumn); // a is swept
    } catch (const EConvertError& failure) {
        ++failedRows_;
        Report(failure.Message());
        return;
    }
    if (blockWritten_)
        output_.Write("\n"); // one curve per row: gnuplot draws them apart
    blockWritten_ = true;

    const SweepRange& range = *options_.sweep;
    bool failed = false;
    for (unsigned long i = 0; i < range.count; ++i) {
        const long double a = EvenlySpacedSpan(range.from, range.to, i, range.count);
        const std::string aText = FormatNumberText(std::isfinite(a) ? a : 0.0L, separator_);
        out_.assign(aText);
        try {
            if (!std::isfinite(a))
                throw EOverflow(); // the step itself left the range
            const StiffnessTerms t = SpindleStiffnessTerms(a, p.b, p.j1, p.j2, p.d1, p.do_);
            AppendField(FormatNumberText(t.S, separator_));
            AppendField(FormatNumberText(t.T1, separator_));
            AppendField(FormatNumberText(t.T2, separator_));
            AppendField(FormatNumberText(t.T3, separator_));
        } catch (const Exception& failure) {
            out_.assign(aText);
            out_.append(4, delimiter_);
            if (!failed) {
                failed = true;
                ++failedRows_;
                Report("a = " + aText + ": " + failure.Message());
            }
        }
        out_ += '\n';
        output_.Write(out_);
    }
}
