/*
 * Lays booleans and 64-bit numbers over a settings store that takes plain ints. The signed and
 * unsigned 64-bit accessors share ReadWords and WriteWords and differ only in a cast, so both see
 * the same bits under a key.
 */
#include "game/framework/stored_settings.h"

#include "engine/core/storage.h"

namespace game {

namespace {
// The settings keep signed 32-bit integers; a word is stored by its bit pattern.
int AsStoredWord(std::uint32_t word) {
    return static_cast<int>(word);
}
// Going back to unsigned before widening matters: a negative low word would otherwise sign-extend
// and fill the high half with ones.
std::uint32_t AsWord(int stored) {
    return static_cast<std::uint32_t>(stored);
}

std::uint64_t ReadWords(const std::string& key, std::uint64_t defaultBits) {
    // Each half is read with the matching half of the default.
    const std::uint32_t low = AsWord(engine::Settings::GetInt(
        StoredSettings::LowBitsKey(key), AsStoredWord(static_cast<std::uint32_t>(defaultBits))));
    const std::uint32_t high = AsWord(
        engine::Settings::GetInt(StoredSettings::HighBitsKey(key),
                                 AsStoredWord(static_cast<std::uint32_t>(defaultBits >> 32))));
    // Widened first, because a 32-bit value cannot be shifted by 32. For 5000000000 the words are
    // high 1 and low 705032704.
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

void WriteWords(const std::string& key, std::uint64_t bits) {
    // The keys are put together in a text that keeps its room: the money is written this way
    // at every payment.
    static std::string word;
    word.assign(key).append(StoredSettings::kLowBitsSuffix);
    engine::Settings::SetInt(word, AsStoredWord(static_cast<std::uint32_t>(bits)));
    // assign starts from the bare key again, which drops the low suffix.
    word.assign(key).append(StoredSettings::kHighBitsSuffix);
    engine::Settings::SetInt(word, AsStoredWord(static_cast<std::uint32_t>(bits >> 32)));
}
}  // namespace

bool StoredSettings::GetBool(const std::string& key, bool defaultValue) {
    return engine::Settings::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void StoredSettings::SetBool(const std::string& key, bool value) {
    engine::Settings::SetInt(key, value ? 1 : 0);
}

std::uint64_t StoredSettings::GetUInt64(const std::string& key, std::uint64_t defaultValue) {
    return ReadWords(key, defaultValue);
}

void StoredSettings::SetUInt64(const std::string& key, std::uint64_t value) {
    WriteWords(key, value);
}

std::int64_t StoredSettings::GetInt64(const std::string& key, std::int64_t defaultValue) {
    // A stored -1 is two words of all ones and comes back as -1.
    return static_cast<std::int64_t>(ReadWords(key, static_cast<std::uint64_t>(defaultValue)));
}

void StoredSettings::SetInt64(const std::string& key, std::int64_t value) {
    WriteWords(key, static_cast<std::uint64_t>(value));
}

}  // namespace game
