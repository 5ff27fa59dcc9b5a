#include "battle/PlanetShip.h"

void PlanetShip::InitAirship(const AirShipDataStruct& indata, engine::GameObject* user) {
    data = indata;
    Atkmodle = indata.Atkmodle;
    if (user) gameObject().layer = user->layer;
}
