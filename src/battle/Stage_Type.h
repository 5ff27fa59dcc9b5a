#pragma once

// The stage of the fight against a planet, as the stage display shows it and the stage record saves it.
enum class Stage_Type : int {
    Null = 0,
    Distance = 1,  // the approach flight
    Shield = 2,
    Soldier = 3,
    Over = 4,  // the conquest of the hull
};
