#pragma once

#include <functional>
#include <string>

// The headless player's spending on the upgrade screen, as a sensible player spends: it opens the screen,
// buys the cheapest affordable title-rank project level with gold until none is affordable, then the
// cheapest affordable skill, airship or counselor level (fragments and diamonds), opens a locked slot for
// diamonds when an owned item waits for one, equips what it owns into the free slots, and closes the
// screen. Every purchase is said.
class UpgradeShopper {
public:
    explicit UpgradeShopper(std::function<void(const std::string&)> say) : say_(std::move(say)) {}

    // One visit to the upgrade screen; false when it could not be opened. Counts the purchases.
    bool Visit();
    int purchases() const { return purchases_; }

private:
    void BuyRanks();
    void BuyItems();
    void UnlockSlots();
    void EquipItems();

    std::function<void(const std::string&)> say_;
    int purchases_ = 0;
};
