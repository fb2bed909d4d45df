#pragma once
// The forms built on the stored integer settings: booleans and 64-bit numbers.
//
// A 64-bit value under key K is two integer keys: K + "_lowBits" holds the low 32 bits and
// K + "_highBits" the high 32 bits, so amounts of 2^32 and more survive a restart.
#include <cstdint>
#include <string>

namespace game {

class StoredSettings {
public:
    // 1 for true, 0 for false; reads true exactly when the stored integer is 1.
    static bool GetBool(const std::string& key, bool defaultValue = false);
    static void SetBool(const std::string& key, bool value);

    static std::uint64_t GetUInt64(const std::string& key, std::uint64_t defaultValue = 0);
    static void SetUInt64(const std::string& key, std::uint64_t value);

    // The low word is read unsigned and the high word carries the sign.
    static std::int64_t GetInt64(const std::string& key, std::int64_t defaultValue = 0);
    static void SetInt64(const std::string& key, std::int64_t value);

    static constexpr const char* kLowBitsSuffix = "_lowBits";
    static constexpr const char* kHighBitsSuffix = "_highBits";
    static std::string LowBitsKey(const std::string& key) { return key + kLowBitsSuffix; }
    static std::string HighBitsKey(const std::string& key) { return key + kHighBitsSuffix; }
};

}  // namespace game
