#pragma once
// The date and time a report is made, as the user's clock shows it, and the
// two ways the report writes it.

#include <string>

namespace report {

// A moment in the user's local time.
struct Time {
    int year = 0, month = 0, day = 0; // month and day from 1
    int hour = 0, minute = 0;
};

// "dd.mm.yyyy, hh:mm", as the report's heading and running head give it.
std::string StampText(const Time& when);
// "yyyy-mm-dd hh-mm": in a file's name, where "." and ":" would get in the way.
std::string FileStampText(const Time& when);

} // namespace report
