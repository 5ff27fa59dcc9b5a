#pragma once

#include <vector>

#include "engine/Component.h"

// The conquest map, as far as the victory flow reaches it: it opens on a galaxy and records each opening.
// A conquer press on a planet starts that planet's fight.
class Galaxy3D : public engine::Component {
public:
    static Galaxy3D* _instance;

    struct Opening {
        int galaxy = 0;
        int planetID = 0;  // the conquered planet to centre on; 0 for none
        bool pass = false;
        bool operator==(const Opening&) const = default;
    };
    std::vector<Opening> openings;

    ~Galaxy3D() override;
    void created() override;

    // Shows the map over the main screen on the galaxy.
    void ShowLayer(int galaxy, int planetID, bool pass);
    // The conquer button: closes the map and starts the fight on the planet.
    void ConquerPlanet(int planetID);
    bool isShowing() const;
};
