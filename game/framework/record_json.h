#pragma once
// The JSON form of the save records: keys in field order (ordered_json), nested records as
// objects, lists as arrays, enumerations as their numbers.
//
// Reading is strict about types and lenient about keys: a key the record does not know is
// ignored, a missing key keeps the field's default, and a value of the wrong type (or an
// enumeration number outside its members) throws RecordFormatError naming the JSON path.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"
#include "game/framework/gameplay_data.h"

namespace game {

struct RecordFormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class T>
concept SaveRecord = requires {
    T::kTypeName;
};

namespace record_json_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

[[noreturn]] inline void Fail(const std::string& path, const char* expected,
                              const nlohmann::ordered_json& found) {
    throw RecordFormatError(path + ": expected " + expected + ", found " +
                            std::string(found.type_name()) + " " + engine::JsonExcerpt(found));
}

// The enumerations a save may hold, with how many members each has.
inline bool IsMember(FishType v) {
    const int n = static_cast<int>(v);
    return n >= 0 && n < kFishTypeCount;
}

}  // namespace record_json_detail

template <class T>
nlohmann::ordered_json RecordToJson(const T& value) {
    using namespace record_json_detail;
    if constexpr (SaveRecord<T>) {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        T::Fields(value,
                  [&j](const char* key, const auto& field) { j[key] = RecordToJson(field); });
        return j;
    } else if constexpr (IsVector<T>::value) {
        nlohmann::ordered_json j = nlohmann::ordered_json::array();
        for (const auto& element : value) j.push_back(RecordToJson(element));
        return j;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        // JSON has no infinity: it would be written as null, which no reader takes back.
        if (std::isnan(value)) return T{0};
        return std::clamp(value, std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max());
    } else {
        return value;
    }
}

namespace record_json_detail {

inline void Indent(std::string& out, int depth) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

// Escaped as the JSON library writes strings; a text beyond ASCII goes through the library
// itself, so its checks of UTF-8 hold as before.
inline void WriteString(std::string& out, std::string_view s) {
    if (std::any_of(s.begin(), s.end(),
                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        out += nlohmann::ordered_json(std::string(s)).dump();
        return;
    }
    out += '"';
    for (const char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    static constexpr char kHex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += kHex[(c >> 4) & 0xf];
                    out += kHex[c & 0xf];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

template <class T>
void WriteJson(const T& value, std::string& out, int depth) {
    if constexpr (SaveRecord<T>) {
        bool first = true;
        out += '{';
        T::Fields(value, [&](const char* key, const auto& field) {
            out += first ? "\n" : ",\n";
            first = false;
            Indent(out, depth + 1);
            WriteString(out, key);
            out += ": ";
            WriteJson(field, out, depth + 1);
        });
        if (!first) {
            out += '\n';
            Indent(out, depth);
        }
        out += '}';
    } else if constexpr (IsVector<T>::value) {
        if (value.empty()) {
            out += "[]";
            return;
        }
        out += '[';
        for (std::size_t i = 0; i < value.size(); ++i) {
            out += i == 0 ? "\n" : ",\n";
            Indent(out, depth + 1);
            WriteJson(value[i], out, depth + 1);
        }
        out += '\n';
        Indent(out, depth);
        out += ']';
    } else if constexpr (std::is_enum_v<T>) {
        WriteJson(static_cast<std::underlying_type_t<T>>(value), out, depth);
    } else if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_same_v<T, std::string>) {
        WriteString(out, value);
    } else if constexpr (std::is_floating_point_v<T>) {
        // The library's own shortest form of the double, as its dump writes numbers.
        const double d =
            std::isnan(value)
                ? 0.0
                : static_cast<double>(std::clamp(value, std::numeric_limits<T>::lowest(),
                                                 std::numeric_limits<T>::max()));
        char digits[64];
        const char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, d);
        out.append(digits, static_cast<std::size_t>(end - digits));
    } else if constexpr (std::is_integral_v<T>) {
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        out.append(digits, static_cast<std::size_t>(result.ptr - digits));
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this field type");
    }
}

}  // namespace record_json_detail

// Writes the JSON text of `value` into `out` (emptied first; its room is kept), the same
// characters as RecordToJson(value).dump(2), without building the tree: the save is written
// after every change of progress, and a reused text allocates nothing once it has grown.
template <class T>
void WriteRecordJson(const T& value, std::string& out) {
    out.clear();
    record_json_detail::WriteJson(value, out, 0);
}

// Fills `out` from `j`; `path` names `j` in error messages ("$" for the root).
template <class T>
void RecordFromJson(const nlohmann::ordered_json& j, T& out, const std::string& path = "$") {
    using namespace record_json_detail;
    if constexpr (SaveRecord<T>) {
        if (!j.is_object()) Fail(path, "an object", j);
        T::Fields(out, [&j, &path](const char* key, auto& field) {
            if (auto it = j.find(key); it != j.end()) RecordFromJson(*it, field, path + "." + key);
        });
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) Fail(path, "an array", j);
        T list;
        list.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            list.emplace_back();
            RecordFromJson(j[i], list.back(), path + "[" + std::to_string(i) + "]");
        }
        out = std::move(list);
    } else if constexpr (std::is_enum_v<T>) {
        if (!j.is_number_integer()) Fail(path, "an enumeration number", j);
        const auto n = j.get<std::int64_t>();
        const T v = static_cast<T>(n);
        if (n < 0 || n > std::numeric_limits<int>::max() || !IsMember(v)) {
            Fail(path, "a member of the enumeration", j);
        }
        out = v;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) Fail(path, "true or false", j);
        out = j.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) Fail(path, "a string", j);
        out = j.get<std::string>();
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) Fail(path, "a number", j);
        // A number beyond the field's range is read as the nearest one it holds, not infinity.
        const double d = j.get<double>();
        out = static_cast<T>(std::clamp(d, static_cast<double>(std::numeric_limits<T>::lowest()),
                                        static_cast<double>(std::numeric_limits<T>::max())));
    } else if constexpr (std::is_integral_v<T>) {
        // Whole numbers only, and in the field's range: a float or an overflow is not a count.
        if (!j.is_number_integer()) Fail(path, "a whole number", j);
        if (j.is_number_unsigned()) {
            const auto u = j.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
                Fail(path, "a whole number in range", j);
            }
            out = static_cast<T>(u);
        } else {
            const auto s = j.get<std::int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (s < 0) Fail(path, "a whole number not below 0", j);
            } else if (s < std::numeric_limits<T>::min() || s > std::numeric_limits<T>::max()) {
                Fail(path, "a whole number in range", j);
            }
            out = static_cast<T>(s);
        }
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this field type");
    }
}

}  // namespace game
