#include "app/CommandLine.h"

#include <string_view>

#ifndef VELTARON_VERSION
#error "VELTARON_VERSION is set by the build from the project version"
#endif

std::string WindowProgramVersionText()
{
    return "veltaron (Велтарон) " VELTARON_VERSION "\n"
           "Лицензия не выбрана: все права защищены.\n";
}

std::optional<std::string> InformationAsked(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--")
            break; // what follows is an operand, even "--version"
        if (argument == "--version")
            return WindowProgramVersionText();
    }
    return std::nullopt;
}
