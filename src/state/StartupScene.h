#pragma once

namespace engine {
class Engine;
}

// The first scene, "StartScene": the object that holds the design-table readers, the save service and the
// player-state managers for the whole run, and the platform-services object.
//
// Components start in the order they were created, so the order below is also the order of their loads,
// and it is the one place where the dependencies between the loads are written down:
//   1. the save service: every manager loads its file through it
//   2. the readers that load when created: buffs, skills, counselors, enemy airships, title ranks, projects,
//      chests, event actions and triggers, the handbook's constellations
//   3. the readers that load when they start: the text table, the ship equipment, the planet table, which
//      needs the enemy airships of step 2, the achievements and the login rewards
//   4. the progress record, which needs the galaxies of the planet table
//   5. the state managers: the achievements first, since the airships' load checks them; the title rank;
//      the airships, whose first slots come from step 3's slot rules; the skills and the counselors, whose
//      records and first slots come from step 2's tables; the owned chests, the random events, the event
//      buffs and the handbook record
//   6. the hub, last: when it starts it takes the managers' singletons and restores the player's state;
//      2 s after it is created it loads "MainScene"
// The platform-services object comes before the start-up object, so analytics are up when the hub starts;
// the loading screen comes after it, so the text table is loaded when the screen starts.
void BuildStartupScene(engine::Engine& engine);

// Registers "StartScene" and "MainScene" with the engine.
void RegisterGameScenes(engine::Engine& engine);
