#pragma once
// CurrencyFormatter: the short texts of money and durations (1.50K, 2.00M, 01hrs : 02mins :
// 05secs) and the routines that count a label up to a new value.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Text;
}

namespace game {

class CurrencyFormatter {
public:
    static std::string FormattedRNACount(std::uint64_t rnaCount, int decimalPlaces);
    static std::string FormattedRNACount(int rnaCount, int decimalPlaces);
    static std::string FormattedTime(int seconds);

    // Routines that count `textComponent` up from startVal to endVal over `duration` seconds;
    // the step is fixed from the first frame's time, so a short count runs one unit per frame.
    static engine::Routine CountUpAnimation(std::uint64_t startVal, std::uint64_t endVal,
                                            engine::Ref<engine::Text> textComponent, float duration,
                                            std::function<void()> OnComplete);
    static engine::Routine CountUpAnimation(int startVal, int endVal,
                                            engine::Ref<engine::Text> textComponent, float duration,
                                            std::function<void()> OnComplete);
    static engine::Routine CountUpTimeAnimation(int timeInSeconds,
                                                engine::Ref<engine::Text> textComponent,
                                                float duration, std::function<void()> OnComplete);
};

}  // namespace game
