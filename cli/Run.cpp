#include "cli/Run.h"

#include "calc/LineReader.h"
#include "cli/Options.h"
#include "cli/RowProcessor.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Before the program waits for more input, what it has written so far goes
// out: typed or piped rows get their results at once, while a file is still
// written in large blocks.
class FlushBeforeRead : public ByteSource {
public:
    FlushBeforeRead(ByteSource& input, ByteSink& output, ByteSink& errors)
        : input_(input), output_(output), errors_(errors)
    {}
    std::size_t Read(char* buffer, std::size_t size) override
    {
        try {
            output_.Flush();
        } catch (const StreamError& error) {
            throw OutputError{error.what()};
        }
        errors_.Flush(); // after the rows they are about, on a terminal
        return input_.Read(buffer, size);
    }
    struct OutputError {
        std::string reason;
    };

private:
    ByteSource& input_;
    ByteSink& output_;
    ByteSink& errors_;
};

std::string Message(std::string_view what, std::string_view reason)
{
    std::string text(kProgramName);
    text += ": ";
    text += what;
    if (!reason.empty()) {
        text += ": ";
        text += reason;
    }
    text += '\n';
    return text;
}

// Everything after the options: help or version, or the rows. Throws
// StreamError when a write fails.
int ComputeRows(const Options& options, ByteSource& standardInput, ByteSink& standardOutput,
                ByteSink& standardError)
{
    if (options.help || options.version) {
        standardOutput.Write(options.help ? HelpText() : VersionText());
        standardOutput.Flush();
        return kAllRowsComputed;
    }

    const bool namedFile = !options.file.empty() && options.file != "-";
    const std::string inputName = namedFile ? options.file : "стандартный ввод";
    std::unique_ptr<std::FILE, FileCloser> file;
    std::unique_ptr<ByteSource> fileSource;
    ByteSource* input = &standardInput;
    if (namedFile) {
        errno = 0;
        file.reset(std::fopen(options.file.c_str(), "rb"));
        if (!file) {
            standardError.Write(Message(options.file, SystemReason(errno)));
            return kCannotRun;
        }
        fileSource = std::make_unique<FileSource>(file.get());
        input = fileSource.get();
    }

    RowProcessor rows(options, standardOutput, standardError);
    FlushBeforeRead flushingInput(*input, standardOutput, standardError);
    LineReader reader(flushingInput);
    InputLine line;
    for (;;) {
        try {
            if (!reader.Next(line))
                break;
        } catch (const StreamError& error) {
            standardError.Write(Message(inputName, error.what()));
            return kCannotRun;
        }
        rows.Process(line);
    }
    standardOutput.Flush();
    return rows.AnyRowFailed() ? kSomeRowFailed : kAllRowsComputed;
}

} // namespace

int RunCalc(const std::vector<std::string>& arguments, ByteSource& standardInput, ByteSink& standardOutput,
            ByteSink& standardError)
{
    Options options;
    try {
        options = ParseOptions(arguments);
    } catch (const UsageError& error) {
        standardError.Write(Message(error.message, {}));
        standardError.Write(TryHelpText());
        return kCannotRun;
    }
    // A write that fails, wherever it happens, ends the program with its reason;
    // reading has its own message, and a flush before a read comes back as
    // FlushBeforeRead::OutputError so that it is not taken for one.
    try {
        return ComputeRows(options, standardInput, standardOutput, standardError);
    } catch (const StreamError& error) {
        standardError.Write(Message("ошибка записи", error.what()));
        return kCannotRun;
    } catch (const FlushBeforeRead::OutputError& error) {
        standardError.Write(Message("ошибка записи", error.reason));
        return kCannotRun;
    }
}
