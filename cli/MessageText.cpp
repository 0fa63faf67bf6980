#include "cli/MessageText.h"

namespace {

void AppendEscaped(std::string& out, std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            out += c;
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
}

// The length of the longest start of `text` of at most `limit` bytes that
// does not end inside a UTF-8 character.
std::size_t WholeCharactersIn(std::string_view text, std::size_t limit)
{
    if (text.size() <= limit)
        return text.size();
    std::size_t n = limit;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

} // namespace

std::string ReadableMessage(std::string_view message)
{
    std::string out;
    const std::size_t open = message.find('\'');
    const std::size_t close = message.rfind('\'');
    if (open == std::string_view::npos || close == open) {
        out.reserve(message.size());
        AppendEscaped(out, message);
        return out;
    }
    const std::string_view quoted = message.substr(open + 1, close - open - 1);
    const std::size_t shown = WholeCharactersIn(quoted, kQuotedBytes);
    AppendEscaped(out, message.substr(0, open + 1));
    AppendEscaped(out, quoted.substr(0, shown));
    if (shown < quoted.size())
        out += "…";
    AppendEscaped(out, message.substr(close));
    if (shown < quoted.size())
        out += " (в поле " + std::to_string(quoted.size()) + " байт)";
    return out;
}
