/*
 * Looks up a kind's designer data and the saved catch records, checking bounds first so that a bad
 * kind gives a default and a bad index gives nullptr.
 */
#include "game/diving/fish_data.h"

namespace game {

namespace {
bool IsKind(FishType type) {
    const int n = static_cast<int>(type);
    return n >= 0 && n < kFishTypeCount;
}
}  // namespace

// Health and icon are not saved; the icon can be looked up again by kind.
FishData FishDataLocal::ExtractFishDataFromFishDataLocal() const {
    FishData d;
    d.fishType = fishType;
    d.weight = weight;
    d.sellingPrice = sellingPrice;
    d.quantity = 1;
    return d;
}

FishDataLocal FishDataPredefinedSO::Get_Fish_PreAssignedDataForThisType(FishType type) const {
    if (!IsKind(type)) return FishDataLocal{};
    return fishDataLocal[static_cast<std::size_t>(type)];
}

FishAiValue FishDataPredefinedSO::Get_Fish_PreAssignedAiValuesForThisType(FishType type) const {
    if (!IsKind(type)) return FishAiValue{};
    return fishAiValues[static_cast<std::size_t>(type)];
}

const FishData* CaughtRecordAt(const GameplayData& data, int index) {
    const auto& caught = data.underwaterPlayerData.totalFishCapturedList;
    if (index < 0 || static_cast<std::size_t>(index) >= caught.size()) return nullptr;
    // Points into the list itself, so it is valid only until the list is changed.
    return &caught[static_cast<std::size_t>(index)];
}

}  // namespace game
