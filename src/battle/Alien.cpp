#include "battle/Alien.h"

void Alien::created() {}
void Alien::fixedUpdate(float) {}
void Alien::destroyed() {}
void Alien::HitFly(glm::vec3) {}
void Alien::CalcMovePoint(float) {}
