#pragma once
// ClassPropertyReader: a development tool that mirrors the fields of a record, recursively,
// into the stored settings and back, field by field. A press of the primary pointer button
// loads `outPut` from the settings, a press of the secondary button saves it.
//
// A record stored under the name N has the key prefix N + "___" + its type name; its field F
// is stored under prefix + "_" + F, and a nested record under that key as its own name. So the
// save record's currentLevelNumber lives under "___GameplayData_currentLevelNumber". Lists and
// enumerations have no stored form.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/storage.h"
#include "game/framework/gameplay_data.h"
#include "game/framework/record_json.h"
#include "game/framework/stored_settings.h"

namespace game {

// How 3D vectors and rotations are stored: as these nested records.
struct KV_Vector {
    static constexpr const char* kTypeName = "KV_Vector";
    float x = 0.0f, y = 0.0f, z = 0.0f;
    template <class Self, class Visit>
    static void Fields(Self& s, Visit&& v) {
        v("x", s.x);
        v("y", s.y);
        v("z", s.z);
    }
};

struct KV_Quaternion {
    static constexpr const char* kTypeName = "KV_Quaternion";
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
    template <class Self, class Visit>
    static void Fields(Self& s, Visit&& v) {
        v("x", s.x);
        v("y", s.y);
        v("z", s.z);
        v("w", s.w);
    }
};

class ClassPropertyReader : public engine::Behaviour {
public:
    GameplayData outPut;

    void Update() override;

    template <class T>
    static void SaveData(const T* object, const std::string& objectName);
    template <class T>
    static void LoadData(T* object, const std::string& objectName);

private:
    template <class T>
    static void SaveField(const std::string& key, const T& field);
    template <class T>
    static void LoadField(const std::string& key, T& field);
    template <class T>
    static std::string Prefix(const std::string& objectName) {
        return objectName + "___" + T::kTypeName;
    }
};

template <class T>
void ClassPropertyReader::SaveData(const T* object, const std::string& objectName) {
    if (object == nullptr) {
        engine::Log::Error("Object is null");
        return;
    }
    const std::string prefix = Prefix<T>(objectName);
    T::Fields(*object, [&prefix](const char* name, const auto& field) {
        SaveField(prefix + "_" + name, field);
    });
}

template <class T>
void ClassPropertyReader::LoadData(T* object, const std::string& objectName) {
    if (object == nullptr) {
        engine::Log::Error("Object is null");
        return;
    }
    const std::string prefix = Prefix<T>(objectName);
    T::Fields(*object,
              [&prefix](const char* name, auto& field) { LoadField(prefix + "_" + name, field); });
}

template <class T>
void ClassPropertyReader::SaveField(const std::string& key, const T& field) {
    if constexpr (SaveRecord<T>) {
        SaveData(&field, key);
    } else if constexpr (std::is_same_v<T, engine::Vec3>) {
        const KV_Vector v{field.x, field.y, field.z};
        SaveData(&v, key);
    } else if constexpr (std::is_same_v<T, engine::Quat>) {
        const KV_Quaternion q{field.x, field.y, field.z, field.w};
        SaveData(&q, key);
    } else if constexpr (std::is_same_v<T, bool>) {
        StoredSettings::SetBool(key, field);
    } else if constexpr (std::is_same_v<T, int>) {
        engine::Settings::SetInt(key, field);
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        StoredSettings::SetInt64(key, field);
    } else if constexpr (std::is_same_v<T, std::uint64_t>) {
        StoredSettings::SetUInt64(key, field);
    } else if constexpr (std::is_same_v<T, float>) {
        engine::Settings::SetFloat(key, field);
    } else if constexpr (std::is_same_v<T, std::string>) {
        engine::Settings::SetString(key, field);
    }
    // Lists and enumerations store nothing.
}

template <class T>
void ClassPropertyReader::LoadField(const std::string& key, T& field) {
    if constexpr (SaveRecord<T>) {
        LoadData(&field, key);
    } else if constexpr (std::is_same_v<T, engine::Vec3>) {
        KV_Vector v{field.x, field.y, field.z};
        LoadData(&v, key);
        field = engine::Vec3{v.x, v.y, v.z};
    } else if constexpr (std::is_same_v<T, engine::Quat>) {
        KV_Quaternion q{field.x, field.y, field.z, field.w};
        LoadData(&q, key);
        field = engine::Quat{q.w, q.x, q.y, q.z};
    } else if constexpr (std::is_same_v<T, bool>) {
        field = StoredSettings::GetBool(key, false);
    } else if constexpr (std::is_same_v<T, int>) {
        field = engine::Settings::GetInt(key, field);
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        field = StoredSettings::GetInt64(key, field);
    } else if constexpr (std::is_same_v<T, std::uint64_t>) {
        field = StoredSettings::GetUInt64(key, field);
    } else if constexpr (std::is_same_v<T, float>) {
        field = engine::Settings::GetFloat(key, field);
    } else if constexpr (std::is_same_v<T, std::string>) {
        field = engine::Settings::GetString(key, field);
    }
}

}  // namespace game
