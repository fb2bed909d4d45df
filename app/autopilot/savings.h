#pragma once
// Savings: how the autopilot spends, as a careful player would. The next goal is the cheapest
// site open on the floor or the cheapest gear level on the boat. A recipe level adds its base
// price to every dish of its kind, so a level at L pays for itself after L + 1 of them: while
// the restaurant would earn the goal sooner than that, the money is kept for the goal and
// levels are bought only with what is left over after it. With every site built and every gear
// level at the top there is nothing left to save for.
#include <optional>
#include <vector>

namespace app {

// The cheapest recipe level at the station, as its panel shows it.
struct LevelOffer {
    long long price = 0;  // of the next level
    int level = 1;        // the level now
    // What one dish of every kind on the panel sells for now: a round of the menu.
    long long round = 0;
};

class Savings {
public:
    // The gear cards' prices on the boat, maxed-out cards having none: none left means every
    // gear level is bought.
    void SeeGear(const std::vector<long long>& prices);

    // The cheapest gear level, once the boat has shown it and while one is left.
    std::optional<long long> GearPrice() const { return gear_price_; }
    // The cheapest of the open site and the next gear level; nothing while neither is known.
    std::optional<long long> Goal(std::optional<long long> cheapestSite) const;
    // Whether the level is worth buying now with `money`.
    bool LevelWorthBuying(const LevelOffer& offer, long long money,
                          std::optional<long long> cheapestSite) const;

private:
    std::optional<long long> gear_price_;
};

}  // namespace app
