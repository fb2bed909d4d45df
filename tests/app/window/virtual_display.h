#pragma once
// A display server for window tests: the one in $DISPLAY if it answers, else a private Xvfb
// started for the test program and stopped when it ends.
#include <string>

namespace test {

class VirtualDisplay {
public:
    // Makes sure a display is usable; false with the reason when none can be had.
    static bool Ensure(std::string* reason);
    static void Stop();
};

}  // namespace test
