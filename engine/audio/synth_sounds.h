#pragma once
// The game's sound effects, synthesized on first use and shared afterwards. The same samples
// every run: the noise comes from a fixed seed of its own, never from the game's random stream.
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine::sounds {

AudioClipPtr Click();    // a short tick for buttons
AudioClipPtr Coin();     // two bright rising notes
AudioClipPtr Splash();   // a falling wash of noise with droplets
AudioClipPtr Cooking();  // a steady sizzle with crackles, made to loop
AudioClipPtr Whoosh();   // a swell of air, for panels and throws

// "click", "coin", "splash", "cooking", "whoosh"; nullptr for any other name.
AudioClipPtr ByName(std::string_view name);

}  // namespace engine::sounds
