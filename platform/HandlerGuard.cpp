#include "platform/HandlerGuard.h"

#include "platform/Application.h"

#include <cstdio>
#include <stdexcept>

void ReportFailure(const std::exception& failure) noexcept
{
    if (Application)
        Application->HandleException(failure);
    else
        std::fprintf(stderr, "%s\n", failure.what());
}

void ReportUnknownFailure() noexcept { ReportFailure(std::runtime_error("Unknown failure")); }
