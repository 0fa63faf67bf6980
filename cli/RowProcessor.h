#pragma once
// One input line in, its output line(s) out: the table's columns j1, j2, d1,
// d2, a, b, do with the jшп value appended, or with --optimum the optimal span
// and its value too, or with --sweep the curve over a.

#include "calc/LineReader.h"
#include "calc/Variant.h"
#include "cli/ByteStreams.h"
#include "cli/Options.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class RowProcessor {
public:
    static constexpr int kColumns = kParameterColumns; // j1, j2, d1, d2, a, b, do

    RowProcessor(const Options& options, ByteSink& output, ByteSink& errors);

    void Process(const InputLine& line);
    bool AnyRowFailed() const { return failedRows_ != 0; }
    std::uint64_t FailedRows() const { return failedRows_; }
    // The field delimiter: the chosen one, or the one found in the first non-empty line.
    char Delimiter() const { return delimiter_; }

private:
    void Split(std::string_view text);
    void WriteHeader(const InputLine& line);
    void WriteRow(const InputLine& line);
    void WriteSweep();
    // The seven fields as they stood, padded with empty ones to seven.
    void AppendTexts(std::string_view text);
    void AppendField(const std::string& text);
    void EndLine(const InputLine& line);
    void Report(std::string_view message);

    const Options& options_;
    ByteSink& output_;
    ByteSink& errors_;
    char delimiter_ = '\t';
    char separator_ = '.';
    bool delimiterKnown_ = false;
    bool firstRowSeen_ = false; // the first non-empty line has been read
    bool blockWritten_ = false; // a sweep block is out: the next one gets an empty line first
    std::uint64_t lineNumber_ = 0;
    std::uint64_t failedRows_ = 0;
    ParameterTexts fields_;
    int fieldCount_ = 0;       // of the seven, how many the line has
    std::size_t textsEnd_ = 0; // where the seventh field ends in the line
    std::string out_;          // the output line, reused
    std::string message_;      // the error line, reused
};
