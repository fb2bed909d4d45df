/*
 * Turns amounts and durations into short label texts and animates labels towards a new value. The
 * counting routines work out a whole step per frame with StepOf, add it each frame until the
 * duration has passed, and write intermediate values through Show. The exact end value is written
 * after the loop, so rounding in the step never reaches the final text. The completion callback,
 * if there is one, runs last.
 */
#include "game/restaurant/floor/currency_formatter.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "engine/core/time.h"
#include "engine/ui/text.h"

namespace game {
namespace {

std::string Fixed(double value, int decimalPlaces, const char* unit) {
    char buffer[64];
    // A negative precision would make printf fall back to six decimals, so it is raised to zero.
    std::snprintf(buffer, sizeof buffer, "%.*f%s", decimalPlaces < 0 ? 0 : decimalPlaces, value,
                  unit);
    return buffer;
}

// Whole part of a quotient the way the counter needs it: an infinite or out-of-range value
// counts as the most negative step, which the caller turns into one unit per frame.
long long StepOf(double span, float duration, float deltaTime) {
    // The fraction is dropped: a span of 1000 over 0.5 s at 1/64 s per frame gives 31.25, so the
    // step is 31.
    const double step = span / duration * deltaTime;
    // Casting a double outside the range of long long is undefined, and a zero duration gives
    // infinity or NaN, so both are caught before the cast.
    if (!std::isfinite(step) || step >= 9.2e18 || step <= -9.2e18) return LLONG_MIN;
    return static_cast<long long>(step);
}

void Show(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}

}  // namespace

// The unit is chosen from the whole number and the value is then rounded to the requested places:
// 2345678 with two places gives 2.35M. Amounts below 1000 ignore decimalPlaces.
std::string CurrencyFormatter::FormattedRNACount(std::uint64_t rnaCount, int decimalPlaces) {
    if (rnaCount < 1000ULL) return std::to_string(rnaCount);
    const double value = static_cast<double>(rnaCount);
    if (rnaCount < 1000000ULL) return Fixed(value / 1e3, decimalPlaces, "K");
    if (rnaCount < 1000000000ULL) return Fixed(value / 1e6, decimalPlaces, "M");
    if (rnaCount < 1000000000000ULL) return Fixed(value / 1e9, decimalPlaces, "B");
    if (rnaCount < 1000000000000000ULL) return Fixed(value / 1e12, decimalPlaces, "T");
    return Fixed(value / 1e15, decimalPlaces, "Q");
}

std::string CurrencyFormatter::FormattedRNACount(int rnaCount, int decimalPlaces) {
    const double value = static_cast<double>(rnaCount);
    if (rnaCount > 999999999) return Fixed(value / 1e9, decimalPlaces, "B");
    if (rnaCount > 999999) return Fixed(value / 1e6, decimalPlaces, "M");
    // Negative amounts also end here and come out as plain digits.
    if (rnaCount < 1000) return std::to_string(rnaCount);
    return Fixed(value / 1e3, decimalPlaces, "K");
}

std::string CurrencyFormatter::FormattedTime(int seconds) {
    const int hours = seconds / 3600;
    // Whole minutes less those already counted as hours: 7384 s is 123 minutes, less 120, which
    // leaves 3, with 4 seconds over.
    const int minutes = seconds / 60 - hours * 60;
    const int secs = seconds % 60;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%02dhrs : %02dmins : %02dsecs", hours, minutes, secs);
    return buffer;
}

engine::Routine CurrencyFormatter::CountUpAnimation(std::uint64_t startVal, std::uint64_t endVal,
                                                    engine::Ref<engine::Text> textComponent,
                                                    float duration,
                                                    std::function<void()> OnComplete) {
    // The difference is unsigned, so endVal must not be below startVal.
    const double span = static_cast<double>(endVal - startVal);
    long long step = StepOf(span, duration, engine::Time::DeltaTime());
    // A step below one unit would never move the label, so the count goes up by one per frame and
    // the duration is changed to fit. A span of 10 at 1/64 s per frame then takes about ten
    // frames, whatever duration was asked for.
    if (step <= 0) {
        step = 1;
        duration = engine::Time::DeltaTime() * static_cast<float>(span);
    }
    std::uint64_t current = startVal;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::DeltaTime();
        current += static_cast<std::uint64_t>(step);
        // A step can overshoot the end, so values at or past it are left to the final write.
        if (current < endVal) Show(textComponent, FormattedRNACount(current, 2));
    }
    Show(textComponent, FormattedRNACount(endVal, 2));
    if (OnComplete) OnComplete();
}

engine::Routine CurrencyFormatter::CountUpAnimation(int startVal, int endVal,
                                                    engine::Ref<engine::Text> textComponent,
                                                    float duration,
                                                    std::function<void()> OnComplete) {
    const double span = static_cast<double>(endVal) - static_cast<double>(startVal);
    long long step = StepOf(span, duration, engine::Time::DeltaTime());
    // An end below the start also lands here: the duration turns negative, the loop is skipped and
    // the end value shows at once.
    if (step <= 0) {
        step = 1;
        duration = engine::Time::DeltaTime() * static_cast<float>(span);
    }
    // Wider than int, so adding a step past the end cannot overflow; the cast below is reached
    // only for values under endVal.
    long long current = startVal;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::DeltaTime();
        current += step;
        if (current < endVal) Show(textComponent, FormattedRNACount(static_cast<int>(current), 2));
    }
    Show(textComponent, FormattedRNACount(endVal, 2));
    if (OnComplete) OnComplete();
}

engine::Routine CurrencyFormatter::CountUpTimeAnimation(int timeInSeconds,
                                                        engine::Ref<engine::Text> textComponent,
                                                        float duration,
                                                        std::function<void()> OnComplete) {
    long long step =
        StepOf(static_cast<double>(timeInSeconds), duration, engine::Time::DeltaTime());
    // The duration is not adjusted here, so a small count reaches its last intermediate value
    // early and shows the end value when the time is up.
    if (step < 1) step = 1;
    long long current = 0;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::DeltaTime();
        current += step;
        if (current < timeInSeconds) Show(textComponent, FormattedTime(static_cast<int>(current)));
    }
    Show(textComponent, FormattedTime(timeInSeconds));
    if (OnComplete) OnComplete();
}

}  // namespace game
