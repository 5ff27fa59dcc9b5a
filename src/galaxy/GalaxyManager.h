#pragma once

#include <vector>

#include "engine/Component.h"

// The conquest map's galaxies, as far as the victory flow reaches them: it records the galaxies whose
// occupation was played.
class GalaxyManager : public engine::Component {
public:
    static GalaxyManager* _instance;

    std::vector<int> occupied;

    ~GalaxyManager() override;
    void created() override;

    void OccupyGalaxy(int galaxy, bool anim);
};
