#pragma once
// The guard around every event handler of ours. Debian's Qt libraries are built
// without exception support, so a C++ exception must never unwind through a Qt
// frame: each handler runs inside RunGuarded, which stops a failure right there
// and hands it to the application's error box.

#include <exception>
#include <utility>

// Shows the failure in the application's error box (or on stderr when there is
// no application object yet). Never throws.
void ReportFailure(const std::exception& failure) noexcept;
void ReportUnknownFailure() noexcept;

// Runs handler(); returns false when it failed (the failure has been reported).
template <class Handler>
bool RunGuarded(Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (const std::exception& failure) { // Exception and every standard one
        ReportFailure(failure);
    } catch (...) {
        ReportUnknownFailure();
    }
    return false;
}
