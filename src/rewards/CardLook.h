#pragma once

#include <string>

// How a card of a card chest shows: its quality and pictures, from the level-1 row of the card's item
// (airship key for type 3, skill kind for type 8, counselor key for type 9).
struct CardLook {
    bool found = false;      // a card chest type with a row for the id
    int quality = 0;         // 0 when not found
    std::string background;  // the quality's card background
    std::string picture;
    int atkType = 0;        // the attack-type badge; 0: none
    bool hasBadge = false;  // counselors have no badge

    static CardLook Of(int chestType, int id);
    // The badge's picture for an attack type.
    static std::string BadgeSprite(int atkType);
};
