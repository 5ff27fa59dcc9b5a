#pragma once

class PlanentDataMaganer;

// The planet to attack after `lastPlanetID`, as the conquest map would offer it: the first of the last
// planet's successors not yet passed; else the first planet of the table open for conquest (reached from
// a passed planet or opening its galaxy, and no unpassed predecessor); else the first planet of the game.
// -1 when the table has no first planet.
int NextPlanetToConquer(const PlanentDataMaganer& planets, int lastPlanetID);
