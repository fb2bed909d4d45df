#include "app/autopilot/savings.h"

#include <algorithm>

namespace app {

namespace {

// A level earns on after the goal is bought, towards the goals after it: it is weighed against
// this many times the money still missing for the goal.
constexpr double kGoalsAhead = 128.0;

}  // namespace

void Savings::SeeGear(const std::vector<long long>& prices) {
    if (prices.empty()) {
        gear_price_.reset();
        return;
    }
    gear_price_ = *std::min_element(prices.begin(), prices.end());
}

std::optional<long long> Savings::Goal(std::optional<long long> cheapestSite) const {
    if (cheapestSite && gear_price_) return std::min(*cheapestSite, *gear_price_);
    return cheapestSite ? cheapestSite : gear_price_;
}

bool Savings::LevelWorthBuying(const LevelOffer& offer, long long money,
                               std::optional<long long> cheapestSite) const {
    if (offer.price > money) return false;
    const std::optional<long long> goal = Goal(cheapestSite);
    if (!goal || money - offer.price >= *goal) return true;
    // With every kind sold alike, the level has paid for itself after L + 1 rounds of the menu.
    const double payback = static_cast<double>(offer.level + 1) * static_cast<double>(offer.round);
    return payback < kGoalsAhead * static_cast<double>(*goal - money);
}

}  // namespace app
