// A program of someone else's that uses the core through its public headers only.
#include "calc/NumberText.h"
#include "calc/Stiffness.h"

#include <cstdio>

int main()
{
    const long double s = SpindleStiffness(ParseNumberText("300", '.'), 100, 100, 50, 100, 50);
    try {
        SpindleStiffness(0, 0, 1, 1, 1, 0);
        return 1;
    } catch (const EInvalidOp& e) {
        std::printf("%s / %s\n", FormatNumberText(s, ',').c_str(), e.what());
    }
    return FormatNumberText(s, ',') == "0,0200144866365979" ? 0 : 1;
}
